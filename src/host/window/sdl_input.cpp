// The window host's events in the form every live host hands on: keys by USB usage, the mouse
// by the picture pixel under it; and the window's own keys. SDL's scancodes are USB usage
// numbers.
#include <SDL.h>

#include <cstdio>
#include <stdexcept>

#include "host/pictures_folder.h"
#include "host/screenshot_name.h"
#include "host/window/sdl_window_host.h"

namespace vesk {
namespace {
// Turns SDL events into HostEvents and passes them to LiveHost::handle, and carries out the
// window's own keys: fullscreen, screenshot and mute. Scancodes go through as usage numbers
// without a table, so these checks stop the build if a sampled one differs. Mouse positions are
// turned into picture pixels on the way. Keys reach LiveHost first, and host_key says by its
// result which ones belong to the window.
static_assert(SDL_SCANCODE_A == 4 && SDL_SCANCODE_0 == 39 && SDL_SCANCODE_RETURN == usb::kEnter &&
              SDL_SCANCODE_F12 == 69 && SDL_SCANCODE_PRINTSCREEN == usb::kPrintScreen &&
              SDL_SCANCODE_PAUSE == usb::kPause && SDL_SCANCODE_KP_ENTER == usb::kKeypadEnter &&
              SDL_SCANCODE_NONUSBACKSLASH == 100 && SDL_SCANCODE_LCTRL == 224 && SDL_SCANCODE_RGUI == 231,
              "SDL's scancodes follow the USB usage numbers");

// The same text the window is opened with in SdlScreen; if the two differed, the title would
// change after the first mute and unmute.
constexpr const char* kTitle = "Vesk";
constexpr const char* kMutedTitle = "Vesk (sound off)";

bool is_enter(int usage) { return usage == usb::kEnter || usage == usb::kKeypadEnter; }
}  // namespace

// The calls name LiveHost:: because this overload hides the base class's handle. Event types not
// listed are dropped.
void SdlWindowHost::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      LiveHost::handle(HostEvent(HostEvent::kClose));
      return;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          LiveHost::handle(HostEvent(HostEvent::kClose));
          return;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          LiveHost::handle(HostEvent(HostEvent::kFocusLost));
          return;
        // The window may have lost or resized its contents, so the picture is drawn again even if
        // the PC has changed nothing.
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          LiveHost::handle(HostEvent(HostEvent::kRedraw));
          return;
        default:
          return;
      }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      HostEvent key(event.type == SDL_KEYDOWN ? HostEvent::kKeyDown : HostEvent::kKeyUp);
      key.usage = event.key.keysym.scancode;
      key.num_lock = (event.key.keysym.mod & KMOD_NUM) != 0;
      // KMOD_ALT covers the left and right Alt keys, so either works with Enter in host_key.
      key.alt = (event.key.keysym.mod & KMOD_ALT) != 0;
      key.repeat = event.key.repeat != 0;
      LiveHost::handle(key);
      return;
    }
    case SDL_MOUSEMOTION:
      LiveHost::handle(pointer_event(HostEvent::kPointer, event.motion.x, event.motion.y));
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      HostEvent press = pointer_event(event.type == SDL_MOUSEBUTTONDOWN ? HostEvent::kButtonDown : HostEvent::kButtonUp,
                                      event.button.x, event.button.y);
      // For any further button both press and release become plain pointer events, so the position
      // still arrives but no button changes.
      if (event.button.button == SDL_BUTTON_LEFT) press.button = MouseButton::kLeft;
      else if (event.button.button == SDL_BUTTON_RIGHT) press.button = MouseButton::kRight;
      else if (event.button.button == SDL_BUTTON_MIDDLE) press.button = MouseButton::kMiddle;
      else press.kind = HostEvent::kPointer;  // a button the PC's mouse does not have
      LiveHost::handle(press);
      return;
    }
    default:
      return;
  }
}

// The picture's size travels with the position, since the PC can change its picture size between
// events. Before the first picture the size is 0 x 0.
HostEvent SdlWindowHost::pointer_event(HostEvent::Kind kind, int window_x, int window_y) const {
  HostEvent at(kind);
  window_.picture_pixel(window_x, window_y, at.x, at.y);
  window_.picture_size(at.picture_width, at.picture_height);
  return at;
}

// True means the key was the window's own, false that it was not. Enter without Alt gives false.
bool SdlWindowHost::host_key(const HostEvent& key) {
  if (is_enter(key.usage) && key.alt) {
    // Holding the keys down must not flip fullscreen back and forth, so repeats do nothing, yet
    // they still count as taken.
    if (!key.repeat) {
      window_.toggle_fullscreen();
      redraw();
    }
    return true;
  }
  if (key.usage == usb::kPrintScreen) {
    if (!key.repeat) take_screenshot();
    return true;
  }
  if (key.usage == usb::kPause) {
    if (!key.repeat) toggle_mute();
    return true;
  }
  return false;
}

void SdlWindowHost::take_screenshot() {
  // Looked for at each press: a folder made during the run is used from then on.
  const std::string folder = pictures_folder();
  const std::string name = next_screenshot_name(folder);
  // An empty name means no free number is left, so nothing is overwritten.
  if (name.empty()) {
    std::fprintf(stderr, "vesk: no screenshot taken: vesk-001.png to vesk-999.png are all there already in %s\n",
                 folder.c_str());
    return;
  }
  // A failed save is reported on standard error and the run goes on; only std::runtime_error and
  // its subclasses are caught.
  try {
    save_shot(name);
    std::fprintf(stderr, "vesk: screenshot written to %s\n", name.c_str());
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "vesk: no screenshot taken: %s\n", e.what());
  }
}

// The title is chosen from the speaker's state after the change, so it follows the sound. From
// sound on, one press gives "Vesk (sound off)" and the next gives "Vesk" again.
void SdlWindowHost::toggle_mute() {
  speaker_.set_muted(!speaker_.muted());
  window_.set_title(speaker_.muted() ? kMutedTitle : kTitle);
}

}  // namespace vesk
