// The window host's events: keys to PC scan codes, the mouse to driver coordinates, the host's
// own keys, and the window closing. SDL's scancodes are USB usage numbers, which the key map
// reads.
#include <SDL.h>

#include <cstdio>
#include <stdexcept>

#include "host/screenshot_name.h"
#include "host/window/sdl_window_host.h"
#include "host/display_layout.h"

namespace vesk {
namespace {
// handle_key passes SDL's scancode on as a usage number without any translation, so a mismatch has
// to stop the build here rather than mix up keys at run time.
static_assert(SDL_SCANCODE_A == 4 && SDL_SCANCODE_0 == 39 && SDL_SCANCODE_RETURN == usb::kEnter &&
              SDL_SCANCODE_F12 == 69 && SDL_SCANCODE_PRINTSCREEN == usb::kPrintScreen &&
              SDL_SCANCODE_PAUSE == usb::kPause && SDL_SCANCODE_KP_ENTER == usb::kKeypadEnter &&
              SDL_SCANCODE_NONUSBACKSLASH == 100 && SDL_SCANCODE_LCTRL == 224 && SDL_SCANCODE_RGUI == 231,
              "SDL's scancodes follow the USB usage numbers");

constexpr const char* kTitle = "Vesk";
constexpr const char* kMutedTitle = "Vesk (sound off)";

bool is_enter(int usage) { return usage == usb::kEnter || usage == usb::kKeypadEnter; }
}  // namespace

// Called by pump for each queued event. HostEnd leaves through pump, so events still queued behind
// a quit or close are not handled.
void SdlWindowHost::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      throw HostEnd{};
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          throw HostEnd{};
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // The key-up of a key held now goes to whichever window has the focus next; without this
          // the PC would go on seeing the key as down.
          release_keys();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          redraw();
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      activity();
      handle_key(event.key);
      break;
    case SDL_MOUSEMOTION:
      activity();
      move_pointer(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      activity();
      // The pointer goes to the click's own position before the button changes, so that the press
      // or release counts there even when no motion event came first.
      move_pointer(event.button.x, event.button.y);
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      if (event.button.button == SDL_BUTTON_LEFT) button_changed(MouseButton::kLeft, down);
      else if (event.button.button == SDL_BUTTON_RIGHT) button_changed(MouseButton::kRight, down);
      else if (event.button.button == SDL_BUTTON_MIDDLE) button_changed(MouseButton::kMiddle, down);
      break;
    }
    default:
      break;
  }
}

void SdlWindowHost::handle_key(const SDL_KeyboardEvent& key) {
  const int usage = key.keysym.scancode;
  // SDL's scancodes run on past the usage table; those beyond it are dropped before any lookup.
  if (usage < 0 || usage >= usb::kUsageCount) return;
  // Releases skip handle_host_key, so key_released also hears of keys whose press the host kept
  // for itself.
  if (key.type == SDL_KEYUP) {
    key_released(usage);
    return;
  }
  if (handle_host_key(key)) return;
  key_pressed(usage, pc_key_of_usage(usage, (key.keysym.mod & KMOD_NUM) != 0));
}

// True means the press is the host's and handle_key does not pass it to the PC. Repeats return
// true as well: holding Alt+Enter toggles once, and its repeats do not reach the desktop as Enter.
bool SdlWindowHost::handle_host_key(const SDL_KeyboardEvent& key) {
  const int usage = key.keysym.scancode;
  const bool first = key.repeat == 0;  // a held host key acts once
  if (is_enter(usage) && (key.keysym.mod & KMOD_ALT)) {
    if (first) {
      window_.toggle_fullscreen();
      redraw();
    }
    return true;
  }
  if (usage == usb::kPrintScreen) {
    if (first) take_screenshot();
    return true;
  }
  if (usage == usb::kPause) {
    if (first) toggle_mute();
    return true;
  }
  return false;
}

// The mode goes along with the position because px and py count pixels of the picture last taken,
// whose size and mode SdlScreen::take sets together.
void SdlWindowHost::move_pointer(int window_x, int window_y) {
  int px = 0, py = 0;
  window_.picture_pixel(window_x, window_y, px, py);
  pointer_moved(window_.picture_mode(), px, py);
}

void SdlWindowHost::take_screenshot() {
  const std::string name = next_screenshot_name(".");
  // An empty name means that no number is free; existing pictures are not overwritten.
  if (name.empty()) {
    std::fprintf(stderr, "vesk: no screenshot taken: vesk-001.png to vesk-999.png are all there already\n");
    return;
  }
  // A failed save costs only the picture: the error is reported and the run goes on.
  try {
    save_shot(name);
    std::fprintf(stderr, "vesk: screenshot written to %s\n", name.c_str());
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "vesk: no screenshot taken: %s\n", e.what());
  }
}

void SdlWindowHost::toggle_mute() {
  speaker_.set_muted(!speaker_.muted());
  window_.set_title(speaker_.muted() ? kMutedTitle : kTitle);
}

}  // namespace vesk
