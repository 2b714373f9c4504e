// The web host's events, frames and speaker. The browser calls the event callbacks only while
// the machine sleeps (Asyncify has unwound it then), so they only queue the event and wake the
// sleep; the machine takes them up at its next look round, as the window host does SDL's.
#include "host/web/web_host.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "host/shown_pixels.h"
#include "host/web/web_page.h"

namespace vesk {
namespace {

// The page gets the browser's turn at least this often, so that it paints and its events
// come in even while the machine runs flat out.
constexpr uint64_t kYieldIntervalUs = 16000;

WebHost& host_of(void* user_data) { return *static_cast<WebHost*>(user_data); }

EM_BOOL on_key(int type, const EmscriptenKeyboardEvent* e, void* user_data) {
  WebHost::Event event(type == EMSCRIPTEN_EVENT_KEYDOWN ? WebHost::Event::kKeyDown : WebHost::Event::kKeyUp);
  event.usage = usage_of_dom_code(e->code);
  event.num_lock = num_lock_of_dom_key(e->key);
  event.repeat = e->repeat != 0;
  host_of(user_data).queue(event);
  // The desktop's keys are the desktop's: F5 must not reload the page, nor Backspace go back.
  // Keys the PC has no key for (the GUI keys, and codes no keyboard of the PC's has) stay the
  // browser's.
  return event.usage != 0 && event.usage != usb::kLeftGui && event.usage != usb::kRightGui;
}

EM_BOOL on_blur(int, const EmscriptenFocusEvent*, void* user_data) {
  host_of(user_data).queue(WebHost::Event(WebHost::Event::kBlur));
  return false;
}

constexpr const char* kCanvas = "#view";

// The host that runs now: the page's pointer and layout calls go to it.
WebHost* running_host = nullptr;

}  // namespace

// The page's script hands over the pointer through pointer events (mouse, pen and touch
// alike, captured while pressed), as a position in the picture's own pixels that it works out
// from the canvas's place on the page: x, y fractional, kind 0 move, 1 press, 2 release;
// button in DOM numbering.
extern "C" EMSCRIPTEN_KEEPALIVE void vesk_page_pointer(int kind, double x, double y, int button) {
  if (!running_host) return;
  WebHost::Event event(kind == 1 ? WebHost::Event::kMouseDown : kind == 2 ? WebHost::Event::kMouseUp
                                                                          : WebHost::Event::kMouseMove);
  event.client_x = x;
  event.client_y = y;
  event.button = button;
  running_host->queue(event);
}

// The canvas's area changed: the bar, the messages or the window.
extern "C" EMSCRIPTEN_KEEPALIVE void vesk_page_resized() {
  if (running_host) running_host->queue(WebHost::Event(WebHost::Event::kResize));
}

WebHost::WebHost(int speed) : LiveHost(HostOutputs{}, speed, ScriptRunner{}) {
  // The keys go to the desktop while the canvas has the focus, and only then, so that the
  // page's controls and fields keep theirs; leaving the canvas lets go of every held key.
  emscripten_set_keydown_callback(kCanvas, this, true, on_key);
  emscripten_set_keyup_callback(kCanvas, this, true, on_key);
  emscripten_set_blur_callback(kCanvas, this, true, on_blur);
  running_host = this;
  place_canvas();
}

WebHost::~WebHost() {
  if (running_host == this) running_host = nullptr;
  emscripten_set_keydown_callback(kCanvas, nullptr, true, nullptr);
  emscripten_set_keyup_callback(kCanvas, nullptr, true, nullptr);
  emscripten_set_blur_callback(kCanvas, nullptr, true, nullptr);
  page::silence(0);
}

void WebHost::queue(const Event& event) {
  events_.push_back(event);
  page::wake();
}

void WebHost::pump() {
  const uint64_t now = now_us();
  if (now - last_yield_us_ >= kYieldIntervalUs) {
    page::count_passes(passes());
    page::sleep_ms(0);
    last_yield_us_ = now_us();
  }
  // A handler may queue no new events (they come in only while asleep), so the list stays put.
  for (const Event& event : events_) handle(event);
  events_.clear();
  loaded_desk_ = page::take_loaded_desk();
  if (!loaded_desk_.empty()) throw HostEnd{};
}

void WebHost::wait_for_events(uint64_t us) {
  if (!events_.empty()) return;
  page::count_passes(passes());
  page::sleep_ms(double(us) / 1000.0);
  last_yield_us_ = now_us();
}

void WebHost::handle(const Event& event) {
  switch (event.kind) {
    case Event::kKeyDown:
    case Event::kKeyUp: {
      HostEvent key(event.kind == Event::kKeyDown ? HostEvent::kKeyDown : HostEvent::kKeyUp);
      key.usage = event.usage;
      key.num_lock = event.num_lock;
      key.repeat = event.repeat;
      LiveHost::handle(key);
      return;
    }
    case Event::kMouseMove:
      LiveHost::handle(pointer_event(HostEvent::kPointer, event.client_x, event.client_y));
      return;
    case Event::kMouseDown:
    case Event::kMouseUp: {
      HostEvent press = pointer_event(event.kind == Event::kMouseDown ? HostEvent::kButtonDown : HostEvent::kButtonUp,
                                      event.client_x, event.client_y);
      if (event.button == 0) press.button = MouseButton::kLeft;
      else if (event.button == 1) press.button = MouseButton::kMiddle;
      else if (event.button == 2) press.button = MouseButton::kRight;
      else press.kind = HostEvent::kPointer;  // a button the PC's mouse does not have
      LiveHost::handle(press);
      return;
    }
    case Event::kBlur:
      LiveHost::handle(HostEvent(HostEvent::kFocusLost));
      return;
    case Event::kResize:
      place_canvas();
      LiveHost::handle(HostEvent(HostEvent::kRedraw));
      return;
  }
}

bool WebHost::host_key(const HostEvent& key) {
  if (key.usage == usb::kPrintScreen) {
    if (!key.repeat) page::save_screenshot();
    return true;
  }
  if (key.usage == usb::kPause) {
    if (!key.repeat) page::toggle_mute();
    return true;
  }
  return false;
}

void WebHost::place_canvas() {
  // Before the first frame the picture is taken to be the desktop's 640x480.
  page::fit_canvas(shown_width_ > 0 ? shown_width_ : kViewWidth, shown_height_ > 0 ? shown_height_ : kViewHeight);
}

HostEvent WebHost::pointer_event(HostEvent::Kind kind, double x, double y) const {
  HostEvent at(kind);
  if (shown_width_ == 0) return at;  // nothing shown yet: the event carries no picture
  // The pixel the point lies in; a point beyond the edge (a captured drag) stays on the edge.
  at.x = std::clamp(int(std::floor(x)), 0, shown_width_ - 1);
  at.y = std::clamp(int(std::floor(y)), 0, shown_height_ - 1);
  at.picture_width = shown_width_;
  at.picture_height = shown_height_;
  return at;
}

void WebHost::take_frame(const Picture& picture) {
  const bool resized = picture.width != shown_width_ || picture.height != shown_height_;
  shown_width_ = picture.width;
  shown_height_ = picture.height;
  // Another mode: its pixels are enlarged by other whole numbers.
  if (resized) place_canvas();
  rgba_.resize(size_t(shown_width_) * size_t(shown_height_));
  shown_pixels(picture, PixelOrder::kRgbaBytes, rgba_.data(), size_t(shown_width_));
}

void WebHost::present() {
  if (shown_width_ > 0) page::show_pixels(reinterpret_cast<const uint8_t*>(rgba_.data()), shown_width_, shown_height_);
}

void WebHost::tone_start(double hertz, uint64_t start_us, uint64_t end_us) {
  LiveHost::tone_start(hertz, start_us, end_us);
  const uint64_t now = now_us();
  const double delay_s = start_us > now ? double(start_us - now) / 1e6 : 0.0;
  const double duration_s = end_us == kForever ? -1.0 : double(end_us - std::min(end_us, start_us)) / 1e6;
  page::tone(hertz, delay_s, duration_s);
}

void WebHost::tone_stop(uint64_t at_us) {
  LiveHost::tone_stop(at_us);
  const uint64_t now = now_us();
  page::silence(at_us > now ? double(at_us - now) / 1e6 : 0.0);
}

void WebHost::finish() {
  if (screen_) {
    take_frame(screen_->picture());
    present();
  }
  LiveHost::finish();
}

void WebHost::trace(std::string_view event) {
  LiveHost::trace(event);
  page::log(trace_lines().back());
}

}  // namespace vesk
