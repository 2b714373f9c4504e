#pragma once
// The PC that the desktop runs on: screen, keyboard, timer, speaker, mouse driver and disk,
// reached through the services the desktop calls by name. The machine talks to the world only
// through its Host.
#include <cstdint>
#include <string>

#include "host/host.h"
#include "machine/bytes.h"
#include "machine/disk.h"
#include "machine/file_table.h"
#include "machine/keyboard.h"
#include "machine/mouse_driver.h"
#include "machine/picture_render.h"
#include "machine/runtime_error.h"
#include "machine/screen.h"

namespace vesk {

struct MachineConfig {
  std::string desk_dir = ".";     // the root and current directory of the drive
  bool mouse_installed = true;
  int month = 0, day = 0, year = 0;  // the date the machine reports; 0: the host's date
};

class Machine : public PictureSource, public InputSink {
 public:
  Machine(Host& host, const MachineConfig& config);
  ~Machine() override;
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Host& host() { return host_; }

  // Screen.
  void setscreen(int mode) { screen_.setscreen(mode); }
  void drawline(Coord x1, Coord y1, Coord x2, Coord y2, int colour, int style) { screen_.drawline(x1, y1, x2, y2, colour, style); }
  void glyph_row(int x, int y, int colour, uint16_t row) { screen_.glyph_row(x, y, colour, row); }
  void glyph_rows(int x, int y, int colour, const uint16_t* rows, int count) {
    screen_.glyph_rows(x, y, colour, rows, count);
  }
  void drawrect(Coord x1, Coord y1, Coord x2, Coord y2, int colour, int style) { screen_.drawrect(x1, y1, x2, y2, colour, style); }
  void fillrect(Coord x1, Coord y1, Coord x2, Coord y2, int colour) { screen_.fillrect(x1, y1, x2, y2, colour); }
  void setpixel(Coord x, Coord y, int colour) { screen_.setpixel(x, y, colour); }
  void clearscreen() { screen_.clearscreen(); }
  void videobyte(int32_t offset, int value) { screen_.videobyte(offset, value); }
  void outport(int port, int value) { screen_.outport(port, value); }
  void printline(const Bytes& text) { screen_.printline(text); }
  void printtext(const Bytes& text) { screen_.printtext(text); }
  void printnum(int32_t number) { screen_.printnum(number); }

  // Devices.
  int tickbyte();
  void waitsecs(int32_t seconds);
  void tone(double hertz, double ticks);
  Bytes pollkey();
  Bytes datetext() const;

  // Mouse driver access through the bridge routine in mousecode.
  // The bytes that mousecall runs, owned by the desktop: nullptr when no desktop is installed.
  void set_mouse_bridge(const Bytes* mousecode) { mousecode_ = mousecode; }
  const Bytes* mouse_bridge() const { return mousecode_; }
  void mousecall(int16_t& ax, int16_t& bx, int16_t& cx, int16_t& dx);
  int16_t mousereset();
  void mouseshow();
  void mousehide();
  void mousestatus(int16_t& left, int16_t& right, int16_t& x, int16_t& y);
  void mouselimits(int16_t xmin, int16_t ymin, int16_t xmax, int16_t ymax);

  // Byte files.
  int freefile();
  void openbinary(const Bytes& name, int number);
  Bytes readbytes(int number, int32_t count);
  // The same into the caller's memory, for readers that take a few bytes at a time.
  void readbytes_to(int number, int32_t count, uint8_t* out);
  // seekfile and readbytes_to in one, with their errors in that order: for readers that jump.
  void readbytes_at(int number, int32_t position, int32_t count, uint8_t* out);
  int16_t readword(int number);
  void closefile(int number);
  int32_t filelength(int number);
  void seekfile(int number, int32_t position);
  void deletefile(const Bytes& name);

  // Text items.
  void opentext(const Bytes& name, int number);
  Bytes readstritem(int number);
  // The same into the caller's text, whose storage it reuses.
  void readstritem(int number, Bytes& item);
  // For a reader that looks only for items that begin with lead: readstritem and textend in
  // turn, as that reader would call them, until an item begins with lead (true, the item in
  // item) or the file ends behind one that does not (false). The file moves on exactly as
  // those calls move it; the other items are not copied.
  bool readstritem_seeking(int number, char lead, Bytes& item);
  int16_t readnumitem(int number);
  // Asked behind every item of a window's script: most often the next character is in the
  // buffer and is an ordinary one, which is settled here without a call.
  int16_t textend(int number) {
    note_file(number);
    if (const OpenFile* f = files_.find(number); f && f->kind == OpenFile::Kind::kText && f->more_data &&
                                                 f->next < f->count) {
      const uint8_t c = f->buffer[size_t(f->next)];
      if (c != 0x00 && c != 0x1A) return 0;
    }
    return textend_by_reading(number);
  }
  void closetext(int number);
  void closealltext();
  // For tools that follow a reader: the host file behind an open text file, and the offset
  // in it of the next byte the item reader takes (error 52 when the number is not open).
  const std::string& text_host_path(int number);
  int64_t text_read_offset(int number);

  // The file that the latest file service was about, as the desktop named it: when a run-time
  // error strikes, the file it came from (or was read last), for reports beside the screen.
  const Bytes& last_file() const { return last_file_; }

  // PictureSource.
  Picture picture() const override { return render_.picture(screen_, mouse_); }
  std::string text_lines() const override;
  // InputSink.
  PcKey key_of_usage(int usage, bool num_lock) const override;
  PcKey key_of_char(char c) const override;
  void mouse_position_at(int x, int y, int picture_width, int picture_height, int& mouse_x,
                         int& mouse_y) const override;
  void key_down(uint8_t scan_code, bool with_shift) override { keyboard_.key_down(scan_code, with_shift); }
  void key_up(uint8_t scan_code) override { keyboard_.key_up(scan_code); }
  void mouse_move(int x, int y) override { mouse_.move_to(x, y); }
  void mouse_button(MouseButton button, bool down) override;
  void mouse_position(int& x, int& y) const override { x = mouse_.x(); y = mouse_.y(); }

  // The parts, to look at: tests check pixels and the palette, tools look at open files.
  const Screen& screen() const { return screen_; }
  const MouseDriver& mouse() const { return mouse_; }
  const Disk& disk() const { return disk_; }
  const FileTable& files() const { return files_; }

 private:
  Screen screen_;
  mutable PictureRender render_;  // what it made is only a view of the screen, kept to save work
  Keyboard keyboard_;
  MouseDriver mouse_;
  Disk disk_;
  FileTable files_;
  Host& host_;
  MachineConfig config_;
  const Bytes* mousecode_ = nullptr;
  uint64_t tone_end_us_ = 0;
  std::string open_path_;  // the host path of the file being opened, kept for its storage
  // The file the desktop used last, for the report of a failed run; the number it was used
  // under, so that the many reads of one file note it once.
  Bytes last_file_;
  int last_file_number_ = 0;
  void note_open(const Bytes& name, int number) {
    last_file_ = name;
    last_file_number_ = number;
  }
  // Inline: nearly every read is of the file used last, and items are read by the thousand.
  void note_file(int number) {
    if (number != last_file_number_) note_other_file(number);
  }
  void note_other_file(int number);
  int16_t textend_by_reading(int number);
};

// The number at the start of a text, and its rounding to 16 bits (halfway to even).
double textvalue(const Bytes& text);
int16_t roundint(double value);

}  // namespace vesk
