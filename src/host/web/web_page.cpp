// The calls into the page's script. Each reads or changes Module.vesk, which shell.html sets up
// before the program starts.
#include "host/web/web_page.h"

#include <emscripten.h>

#include <cstdlib>

#include "host/display_layout.h"

namespace vesk::page {
namespace {

// Carries the host's drawing, sound, status and timing requests into the browser. The functions in
// the unnamed namespace hold the JavaScript, and the public ones below wrap them, turning strings
// into C pointers and the script's 1 or 0 into bool. Calls that take something clear nothing here:
// the page's script answers for that. The sleep and its wake work as a pair through one shared
// callback, Module.vesk.wake.
EM_JS(void, js_show_pixels, (const uint8_t* rgba, int width, int height), {
  Module.vesk.showPixels(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});
EM_JS(void, js_clear_screen, (), { Module.vesk.clearScreen(); });
EM_JS(void, js_place_canvas, (int width, int height, int drawn_width, int drawn_height), {
  Module.vesk.placeCanvas(width, height, drawn_width, drawn_height);
});
// Both sides from one look at the page's layout.
EM_JS(void, js_canvas_space, (int* width, int* height), {
  const space = Module.vesk.space();
  HEAP32[width >> 2] = space.width;
  HEAP32[height >> 2] = space.height;
});
EM_JS(int, js_take_idle_resize, (), { return Module.vesk.takeIdleResize() ? 1 : 0; });
EM_JS(void, js_tone, (double hertz, double delay_s, double duration_s), {
  Module.vesk.audio.tone(hertz, delay_s, duration_s);
});
EM_JS(void, js_silence, (double delay_s), { Module.vesk.audio.silence(delay_s); });
EM_JS(int, js_toggle_mute, (), { return Module.vesk.toggleMute() ? 1 : 0; });
EM_JS(void, js_save_screenshot, (), { Module.vesk.saveScreenshot(); });
EM_JS(void, js_log, (const char* line), { console.log(UTF8ToString(line)); });
EM_JS(void, js_count_passes, (double passes), { Module.vesk.passes = passes; });
// The path is copied into memory from _malloc, which the caller must free. The extra byte holds
// the closing zero: a path of 5 UTF-8 bytes takes 6. Null means no directory.
EM_JS(char*, js_take_loaded_desk, (), {
  const dir = Module.vesk.takeLoadedDesk();
  if (!dir) return 0;
  const size = lengthBytesUTF8(dir) + 1;
  const out = _malloc(size);
  stringToUTF8(dir, out, size);
  return out;
});
EM_JS(int, js_take_quick_start, (), { return Module.vesk.takeQuickStart() ? 1 : 0; });
EM_JS(void, js_set_status, (const char* text), { Module.vesk.setStatus(UTF8ToString(text)); });
EM_JS(void, js_report, (const char* text), { Module.vesk.report(UTF8ToString(text)); });
// Suspends the C++ caller until the promise resolves, while the browser goes on running events.
// Whichever comes first, timer or wake, clears the callback, so it is set only during a sleep.
EM_ASYNC_JS(void, js_sleep_ms, (double ms), {
  await new Promise(resume => {
    const timer = setTimeout(() => { Module.vesk.wake = null; resume(); }, ms);
    Module.vesk.wake = () => { clearTimeout(timer); Module.vesk.wake = null; resume(); };
  });
});
// The timeout lets the current event callback return before the sleeper resumes. With no sleep
// under way this does nothing, and the wake is not remembered for the next one.
EM_JS(void, js_wake, (), {
  if (Module.vesk.wake) setTimeout(Module.vesk.wake, 0);
});

}  // namespace

void show_pixels(const uint8_t* rgba, int width, int height) { js_show_pixels(rgba, width, height); }
void clear_screen() { js_clear_screen(); }
void place_canvas(int width, int height, int drawn_width, int drawn_height) {
  js_place_canvas(width, height, drawn_width, drawn_height);
}
void canvas_space(int& width, int& height) {
  js_canvas_space(&width, &height);
}
// The view must come first, since the enlargement is worked out from it. Only its size is passed
// on; the page does the centring.
void fit_canvas(int picture_width, int picture_height) {
  int width = 0, height = 0;
  canvas_space(width, height);
  const ViewRect view = fit_view(width, height);
  const Size drawn = sharp_prescale(picture_width, picture_height, view);
  place_canvas(view.w, view.h, drawn.w, drawn.h);
}
bool take_idle_resize() { return js_take_idle_resize() != 0; }
void tone(double hertz, double delay_s, double duration_s) { js_tone(hertz, delay_s, duration_s); }
void silence(double delay_s) { js_silence(delay_s); }
bool toggle_mute() { return js_toggle_mute() != 0; }
void save_screenshot() { js_save_screenshot(); }
void log(const std::string& line) { js_log(line.c_str()); }
// A double holds whole counts exactly up to 2^53 and arrives in the script as a plain number.
void count_passes(uint64_t passes) { js_count_passes(double(passes)); }

std::string take_loaded_desk() {
  char* dir = js_take_loaded_desk();
  if (!dir) return {};
  // Copied before the free below, which pairs with the script's _malloc.
  std::string out(dir);
  std::free(dir);
  return out;
}

bool take_quick_start() { return js_take_quick_start() != 0; }
void set_status(const std::string& text) { js_set_status(text.c_str()); }
void report(const std::string& text) { js_report(text.c_str()); }
void sleep_ms(double ms) { js_sleep_ms(ms); }
void wake() { js_wake(); }

}  // namespace vesk::page
