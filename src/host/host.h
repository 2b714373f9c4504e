#pragma once
// The real world as the PC sees it: a picture to show, input to hand over, a clock, a speaker
// and a trace. The SDL window and the headless host both implement this interface.
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace vesk {

// The machine's screen at one moment, as the host needs it to show or save it.
struct Picture {
  int mode = 0;                         // 0 (text), 12 or 13
  int width = 0, height = 0;            // graphics modes: pixels; text mode: 0
  const uint8_t* pixels = nullptr;      // width * height palette indices
  const uint8_t* dac = nullptr;         // 256 entries of red, green, blue, 0-63 each
  const uint8_t* attribute = nullptr;   // 16 attribute registers: colour number -> DAC entry
  int text_cols = 0, text_rows = 0;
  const uint8_t* text_chars = nullptr;  // text_cols * text_rows bytes, row by row
  const uint8_t* text_attrs = nullptr;  // the attribute byte of each cell
  const uint8_t* font8x16 = nullptr;    // 256 glyphs of 16 rows, for showing the text mode
  bool pointer_visible = false;
  int pointer_x = 0, pointer_y = 0;     // in pixels of the picture
  const uint16_t* pointer_screen_mask = nullptr;  // 16 rows, AND mask, bit 15 leftmost
  const uint16_t* pointer_cursor_mask = nullptr;  // 16 rows, XOR mask
  int pointer_hot_x = 0, pointer_hot_y = 0;
  uint64_t generation = 0;              // changes whenever anything visible changes
};

class PictureSource {
 public:
  virtual ~PictureSource() = default;
  virtual Picture picture() const = 0;
};

enum class MouseButton { kLeft, kRight, kMiddle };

// Where the host delivers the user's hands: keys by PC scan code, the pointer in the mouse
// driver's coordinates (the driver keeps it inside its range), the buttons.
class InputSink {
 public:
  virtual ~InputSink() = default;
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
