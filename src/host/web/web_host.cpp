// The web host's events, frames and speaker. The browser calls the event callbacks only while
// the machine sleeps (Asyncify has unwound it then), so they only queue the event and wake the
// sleep; the machine takes them up at its next look round, as the window host does SDL's.
#include "host/web/web_host.h"

#include <emscripten/html5.h>

#include <algorithm>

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

EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* e, void* user_data) {
  WebHost::Event event(type == EMSCRIPTEN_EVENT_MOUSEMOVE   ? WebHost::Event::kMouseMove
                       : type == EMSCRIPTEN_EVENT_MOUSEDOWN ? WebHost::Event::kMouseDown
                                                            : WebHost::Event::kMouseUp);
  event.client_x = double(e->clientX);
  event.client_y = double(e->clientY);
  event.button = e->button;
  host_of(user_data).queue(event);
  return type == EMSCRIPTEN_EVENT_MOUSEDOWN;  // no text selection, no drag of the canvas image
}

EM_BOOL on_blur(int, const EmscriptenFocusEvent*, void* user_data) {
  host_of(user_data).queue(WebHost::Event(WebHost::Event::kBlur));
  return false;
}

EM_BOOL on_resize(int, const EmscriptenUiEvent*, void* user_data) {
  host_of(user_data).queue(WebHost::Event(WebHost::Event::kResize));
  return false;
}

constexpr const char* kCanvas = "#view";

}  // namespace

WebHost::WebHost(int speed) : LiveHost(HostOutputs{}, speed, {}) {
  const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  emscripten_set_keydown_callback(window, this, true, on_key);
  emscripten_set_keyup_callback(window, this, true, on_key);
  // Presses on the canvas only, so that the page's buttons stay the page's; moves and releases
  // anywhere, so that a drag that leaves the canvas goes on and ends.
  emscripten_set_mousedown_callback(kCanvas, this, true, on_mouse);
  emscripten_set_mousemove_callback(window, this, true, on_mouse);
  emscripten_set_mouseup_callback(window, this, true, on_mouse);
  emscripten_set_blur_callback(window, this, true, on_blur);
  emscripten_set_resize_callback(window, this, true, on_resize);
  place_canvas();
}

WebHost::~WebHost() {
  const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  emscripten_set_keydown_callback(window, nullptr, true, nullptr);
  emscripten_set_keyup_callback(window, nullptr, true, nullptr);
  emscripten_set_mousedown_callback(kCanvas, nullptr, true, nullptr);
  emscripten_set_mousemove_callback(window, nullptr, true, nullptr);
  emscripten_set_mouseup_callback(window, nullptr, true, nullptr);
  emscripten_set_blur_callback(window, nullptr, true, nullptr);
  emscripten_set_resize_callback(window, nullptr, true, nullptr);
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

void WebHost::move_pointer(double client_x, double client_y) {
  if (frame_.width == 0) return;  // nothing shown yet
  double left = 0, top = 0, device_pixels = 1;
  page::canvas_origin(left, top, device_pixels);
  const int x = int((client_x - left) * device_pixels), y = int((client_y - top) * device_pixels);
  int px = 0, py = 0;
  picture_pixel_at(ViewRect{0, 0, view_.w, view_.h}, frame_.width, frame_.height, x, y, px, py);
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
