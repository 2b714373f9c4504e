// Telling a PNG picture or a BDF font by its first bytes, for the hints of deskcheck's findings.
#include "file_kind.h"

#include <fstream>
#include <string_view>

namespace deskcheck {
namespace {
constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);
constexpr std::string_view kBdfStart = "STARTFONT";
}  // namespace

std::string maker_hint(const std::string& head, Wanted wanted) {
  if (head.starts_with(kPngSignature)) {
    if (wanted == Wanted::kIcon) return "; the file is a PNG picture: icontool from-png turns it into an icon bitmap";
    if (wanted == Wanted::kBootPicture)
      return "; the file is a PNG picture: picturetool make turns it into a boot picture";
  }
  if (wanted == Wanted::kFont && head.starts_with(kBdfStart))
    return "; the file is a BDF font: fonttool import-bdf, then fonttool compile, turn it into a font file";
  return "";
}

std::string file_head(const std::string& host_path) {
  std::ifstream in(host_path, std::ios::binary);
  std::string head(16, '\0');
  in.read(head.data(), std::streamsize(head.size()));
  head.resize(size_t(in.gcount()));
  return head;
}

}  // namespace deskcheck
