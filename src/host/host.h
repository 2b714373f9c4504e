#pragma once
// The real world as the PC sees it: a picture to show, input to hand over, a clock, a speaker
// and a trace. The SDL window and the headless host both implement this interface.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vesk {

// 8-bit red, green and blue.
using Rgb = std::array<uint8_t, 3>;

// The machine's screen at one moment as the machine rendered it, in every mode a plain picture
// of palette indices with their colours: the host shows or saves it as it is.
struct Picture {
  int width = 0, height = 0;
  const uint8_t* pixels = nullptr;  // width * height palette indices, row by row
  const Rgb* palette = nullptr;     // the colour of each index
  int colours = 0;                  // the palette's size: 16 or 256
  // The mouse pointer, for a host that shows it (files leave it out): its pixels take the place
  // of the picture's in a rectangle that lies wholly on the picture; width 0 when none shows.
  struct Overlay {
    int x = 0, y = 0, width = 0, height = 0;
    const uint8_t* pixels = nullptr;  // width * height palette indices, row by row
  } pointer;
  bool text_screen = false;  // the screen shows text: a run that ends on it prints its lines
  uint64_t generation = 0;   // changes whenever the pixels or the palette change
};

class PictureSource {
 public:
  virtual ~PictureSource() = default;
  // Valid until the next call.
  virtual Picture picture() const = 0;
  // The characters of the screen's text grid, one line a row, trailing blanks removed.
  virtual std::string text_lines() const = 0;
};

enum class MouseButton { kLeft, kRight, kMiddle };

// A key of the PC's keyboard as the machine numbers it. A host gets it from the machine (below)
// and hands it back without reading it, so that no host knows the PC's numbers.
struct PcKey {
  uint8_t scan = 0;         // 0: the PC has no such key
  bool with_shift = false;  // typed as with Shift held (the keypad's + is the main row's Shift+=)
  bool operator==(const PcKey&) const = default;
};

// Where the host delivers the user's hands: keys as the PC's keyboard sends them, the pointer
// in the mouse driver's coordinates (the driver keeps it inside its range), the buttons. What
// the host knows in its own terms the machine translates first: a key of a USB keyboard, a
// character of the US layout, a pixel of the picture the host shows.
class InputSink {
 public:
  virtual ~InputSink() = default;
  // The PC key of a USB usage (usb_usages.h), with the keypad's Num Lock on or off.
  virtual PcKey key_of_usage(int usage, bool num_lock) const = 0;
  // The PC key that types a character of the US layout, Shift included; scan 0 for none.
  virtual PcKey key_of_char(char c) const = 0;
  // The mouse driver's position of pixel (x, y) of a picture the machine made, which is
  // picture_width x picture_height.
  virtual void mouse_position_at(int x, int y, int picture_width, int picture_height, int& mouse_x,
                                 int& mouse_y) const = 0;
  // with_shift: the key is typed as with Shift held (a capital letter in a script).
  virtual void key_down(uint8_t scan_code, bool with_shift) = 0;
  virtual void key_up(uint8_t scan_code) = 0;
  virtual void mouse_move(int x, int y) = 0;
  virtual void mouse_button(MouseButton button, bool down) = 0;
  virtual void mouse_position(int& x, int& y) const = 0;
};

// The moments at which the machine consults the host: the headless host runs its script
// there and moves its clock, the window host pumps its events and paces the machine.
enum class Consult { kMouseStatus, kKeyPoll, kTickRead };

enum class WaitEnd { kAtTime, kAtTimeOrKeyPress };

// Thrown by a host to end the run: the script ended, "quit", or the window was closed.
struct HostEnd {};

// There is no display to show the machine on: the message says what to do instead.
class NoDisplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An option the display cannot honour, such as a window scale larger than the screen: the
// message names the option and what would do.
class DisplayOptionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Host {
 public:
  virtual ~Host() = default;
  virtual void connect(const PictureSource& screen, InputSink& input) = 0;
  // The machine clock in microseconds since the start of the run.
  virtual uint64_t now_us() const = 0;
  virtual void consult(Consult what) = 0;
  // Lets the machine wait until the clock reaches until_us. Returns true when a key press
  // ended the wait first (only with kAtTimeOrKeyPress). until_us may be kForever.
  virtual bool wait_until(uint64_t until_us, WaitEnd end) = 0;
  static constexpr uint64_t kForever = UINT64_MAX;
  // The speaker: a square wave from start_us until end_us, or until tone_stop.
  virtual void tone_start(double hertz, uint64_t start_us, uint64_t end_us) = 0;
  virtual void tone_stop(uint64_t at_us) = 0;
  // One machine event for the trace, without its time: "mode 12", "tone 1000 3".
  virtual void trace(std::string_view event) = 0;
};

}  // namespace vesk
