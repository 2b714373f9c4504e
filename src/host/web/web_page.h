#pragma once
// The page around the web host: its canvas, its Web Audio speaker, its console and the
// desktop directory a person loaded into it. The page's own script (shell.html) keeps the
// state these calls read and change.
#include <cstdint>
#include <string>

namespace vesk::page {

// Shows width x height RGBA pixels on the canvas, at its present size on the page.
void show_pixels(const uint8_t* rgba, int width, int height);
// Blanks the canvas: no machine runs.
void clear_screen();
// Places the view at width x height device pixels, centred in the space for it, drawn from
// the picture enlarged pixel by pixel to drawn_width x drawn_height.
void place_canvas(int width, int height, int drawn_width, int drawn_height);
// The space for the canvas, in device pixels (with the page's "sharp" choice, the largest
// whole multiple of the screen that fits in it, where one does).
void canvas_space(int& width, int& height);
// Fits the canvas to its space for a picture of picture_width x picture_height: the largest
// view the space holds, enlarged from the picture by whole numbers where it can be.
void fit_canvas(int picture_width, int picture_height);
// Whether the canvas's area changed since the last call while no machine ran.
bool take_idle_resize();

// The speaker: a square wave at hertz starting delay_s from now for duration_s (negative: until
// stopped), or silence from delay_s on. Nothing sounds before the page's first click or key.
void tone(double hertz, double delay_s, double duration_s);
void silence(double delay_s);
// Pause: the sound off and on, shown on the page.
bool toggle_mute();

// The canvas saved as vesk-NNN.png through the browser's own PNG encoder.
void save_screenshot();
void log(const std::string& line);  // the browser's console
// How many passes the main loop has made in this run, for whoever watches the page's speed.
void count_passes(uint64_t passes);

// A desktop directory loaded since the last call, or "" when none was.
std::string take_loaded_desk();
// Whether that run was asked to let its waits pass at once (the studio's restarts are).
bool take_quick_start();
// What the page says above the canvas about the run.
void set_status(const std::string& text);
// A message in the page's own words above the canvas; what the desktop printed about it goes
// below it, one click away.
void report(const std::string& text);

// Sleeps up to ms milliseconds; an event for the host ends the sleep sooner.
void sleep_ms(double ms);
// Wakes the sleep, from an event callback.
void wake();

}  // namespace vesk::page
