// The web host's events, frames and speaker. The browser calls the event callbacks only while
// the machine sleeps (Asyncify has unwound it then), so they only queue the event and wake the
// sleep; the machine takes them up at its next look round, as the window host does SDL's.
#include "host/web/web_host.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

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
  event.key = pc_key_of_dom_event(e->code, e->key);
  event.repeat = e->repeat != 0;
  host_of(user_data).queue(event);
  // The desktop's keys are the desktop's: F5 must not reload the page, nor Backspace go back.
  // Keys the PC has no key for (the GUI keys and what they combine with) stay the browser's.
  return event.key.scan != 0 || event.usage == usb::kPrintScreen || event.usage == usb::kPause;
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

WebHost::WebHost(int speed) : LiveHost(HostOutputs{}, speed, {}) {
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

void WebHost::consult(Consult what) {
  if (what == Consult::kMouseStatus) ++passes_;
  LiveHost::consult(what);
}

void WebHost::pump() {
  const uint64_t now = now_us();
  if (now - last_yield_us_ >= kYieldIntervalUs) {
    page::count_passes(passes_);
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
  page::count_passes(passes_);
  page::sleep_ms(double(us) / 1000.0);
  last_yield_us_ = now_us();
}

void WebHost::handle(const Event& event) {
  switch (event.kind) {
    case Event::kKeyDown:
      activity();
      if (handle_host_key(event)) return;
      key_pressed(event.usage, event.key);
      return;
    case Event::kKeyUp:
      activity();
      key_released(event.usage);
      return;
    case Event::kMouseMove:
      activity();
      move_pointer(event.client_x, event.client_y);
      return;
    case Event::kMouseDown:
    case Event::kMouseUp: {
      activity();
      move_pointer(event.client_x, event.client_y);
      const bool down = event.kind == Event::kMouseDown;
      if (event.button == 0) button_changed(MouseButton::kLeft, down);
      else if (event.button == 1) button_changed(MouseButton::kMiddle, down);
      else if (event.button == 2) button_changed(MouseButton::kRight, down);
      return;
    }
    case Event::kBlur:
      release_keys();
      return;
    case Event::kResize:
      place_canvas();
      redraw();
      return;
  }
}

bool WebHost::handle_host_key(const Event& event) {
  if (event.usage == usb::kPrintScreen) {
    if (!event.repeat) page::save_screenshot();
    return true;
  }
  if (event.usage == usb::kPause) {
    if (!event.repeat) page::toggle_mute();
    return true;
  }
  return false;
}

void WebHost::place_canvas() {
  int width = 0, height = 0;
  page::canvas_space(width, height);
  view_ = fit_view(width, height);
  // Before the first frame the picture is taken to be the desktop's 640x480.
  const Size drawn = sharp_prescale(frame_.width > 0 ? frame_.width : kViewWidth,
                                    frame_.height > 0 ? frame_.height : kViewHeight, view_);
  page::place_canvas(view_.w, view_.h, drawn.w, drawn.h);
}

void WebHost::move_pointer(double x, double y) {
  if (frame_.width == 0) return;  // nothing shown yet
  // The pixel the point lies in; a point beyond the edge (a captured drag) stays on the edge.
  const int px = std::clamp(int(std::floor(x)), 0, frame_.width - 1);
  const int py = std::clamp(int(std::floor(y)), 0, frame_.height - 1);
  pointer_moved(shown_mode(), px, py);
}

void WebHost::take_frame(const Picture& picture) {
  const int width = frame_.width, height = frame_.height;
  compose_frame(picture, frame_);
  // Another mode: its pixels are enlarged by other whole numbers.
  if (frame_.width != width || frame_.height != height) place_canvas();
  rgba_.resize(frame_.argb.size() * 4);
  uint8_t* out = rgba_.data();
  for (uint32_t argb : frame_.argb) {
    *out++ = uint8_t(argb >> 16);
    *out++ = uint8_t(argb >> 8);
    *out++ = uint8_t(argb);
    *out++ = 0xFF;
  }
}

void WebHost::present() {
  if (frame_.width > 0) page::show_pixels(rgba_.data(), frame_.width, frame_.height);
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
