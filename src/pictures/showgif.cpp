// showgif: reads the header, the global colour table and the blocks before the first image of
// a GIF file under file number 1, switches to mode 13 only once the image is accepted, loads
// the palette through the DAC ports, fills the screen with the background colour and decodes
// the image into the frame buffer. Nothing after the first image is read.
//   header     6 signature, 2 width, 2 height (all ignored), packed (bit 7 global table,
//              bits 0-2 s: 2^(s+1) entries), background index, aspect (must be 0)
//   table      red, green, blue bytes, 0-255 each; the DAC takes 6 bits, so each is divided by 4
//   blocks     21h label, sub-blocks up to a size 0 (skipped); 2Ch the image; anything else refused
//   image      left, top, width, height, packed (bit 7 local table: refused; bit 6 interlaced),
//              minimum code size, then the data sub-blocks
#include "pictures/showgif.h"

#include "machine/screen_modes.h"
#include "machine/vga_dac.h"
#include "pictures/gif_file_bytes.h"
#include "pictures/gif_image.h"
#include "state/desktop_state.h"

namespace vesk {
namespace {

constexpr int kSignatureBytes = 6;
constexpr uint8_t kGlobalTableFlag = 0x80, kTableSizeBits = 0x07;
constexpr uint8_t kLocalTableFlag = 0x80, kInterlacedFlag = 0x40;
constexpr uint8_t kExtensionIntroducer = 0x21, kImageSeparator = 0x2C;
constexpr int kDacShift = 2;  // 8-bit file colours to the DAC's 6 bits

// The picture cannot be shown: the message goes to the screen as it is (the text screen at
// the boot), and the program ends. A refusal is a failure, so the exit status says so; the
// reason names the file for the user, and says when it is empty, which is also what a
// missing picture becomes (opening it as bytes made it).
[[noreturn]] void refuse(const Bytes& name, const char* message) {
  pc().printline(message);
  const bool empty = pc().filelength(kFileBoot) == 0;
  pc().closefile(kFileBoot);
  throw ProgramEnd{1, "the boot picture " + name + " cannot be shown (" + message + ")" +
                          (empty ? ": the file is empty, or was missing and is now left behind empty" : "")};
}

}  // namespace

void showgif(const Bytes& name) {
  Machine& m = pc();
  m.openbinary(name, kFileBoot);
  GifFileBytes file(kFileBoot);

  file.skip(kSignatureBytes);
  file.word();  // logical screen width
  file.word();  // logical screen height
  const uint8_t packed = file.byte();
  const uint8_t background = file.byte();
  if (file.byte() != 0) refuse(name, "Bad screen descriptor.");
  const bool has_table = (packed & kGlobalTableFlag) != 0;
  const int table_entries = 2 << (packed & kTableSizeBits);
  Bytes table;
  if (has_table)
    for (int i = 0; i < 3 * table_entries; ++i) table.push_back(char(file.byte()));

  for (;;) {
    const uint8_t introducer = file.byte();
    if (introducer == kImageSeparator) break;
    if (introducer != kExtensionIntroducer) refuse(name, "Unknown extension type.");
    file.byte();  // the label: every extension is skipped alike
    while (const uint8_t size = file.byte()) file.skip(size);
  }

  GifImage image;
  image.left = file.word();
  image.top = file.word();
  image.width = file.word();
  image.height = file.word();
  const uint8_t image_packed = file.byte();
  if (image_packed & kLocalTableFlag) refuse(name, "Can't handle local colormaps.");
  image.interlaced = (image_packed & kInterlacedFlag) != 0;
  image.min_code_size = file.byte();
  // Wider first codes than the 12-bit tables can hold: refused before the screen changes.
  if (image.min_code_size > kLargestMinCodeSize) refuse(name, "Bad code size.");

  m.setscreen(kPictureMode);
  if (has_table) {
    m.outport(kDacReadIndex, 0);
    m.outport(kDacWriteIndex, 0);
    for (const char c : table) m.outport(kDacData, uint8_t(c) >> kDacShift);
  }
  m.fillrect(0, 0, kPictureRight, kPictureBottom, background);

  GifDataBytes data(file);
  decode_gif_image(data, image);
  m.closefile(kFileBoot);
}

}  // namespace vesk
