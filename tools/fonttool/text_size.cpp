// The width comes from drawtext's own measuring pass over the font's records, so that it is the
// desktop's, escapes and all, and not a second reading of the text.
#include "text_size.h"

#include <sstream>

#include "draw/font_format.h"
#include "draw/text_painter.h"
#include "fnt_file.h"
#include "tool_font.h"

namespace fonttool {
namespace {

// The records of a font file held in memory: all that the measuring pass reads.
class FontRecords {
 public:
  explicit FontRecords(const std::string& bytes) : bytes_(bytes) {}
  vesk::GlyphRecord record(int glyph) const {
    const size_t at = size_t(vesk::record_position(glyph) - 1);
    return vesk::decode_record(at < bytes_.size() ? bytes_.substr(at, vesk::kGlyphRecordBytes) : vesk::Bytes());
  }

 private:
  const std::string& bytes_;
};

}  // namespace

TextSize text_size(const std::string& name, const std::string& fnt, const vesk::Bytes& text) {
  std::istringstream in(fnt);
  read_fnt(in, name);  // refuses the fonts that the desktop refuses or stops on, by glyph
  FontRecords records(fnt);
  TextSize size;
  try {
    size.width = vesk::measure_text(records, text);
  } catch (const vesk::RuntimeError& e) {
    throw ToolError(name + ": the text is wider than the pen can go; drawtext stops with run-time error " +
                    std::to_string(e.number()) + " on it");
  }
  size.height = records.record(vesk::kGlyphLineHeight).height;
  return size;
}

}  // namespace fonttool
