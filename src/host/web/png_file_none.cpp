// The page has no PNG files to write or read: its screenshots are the canvas, saved by the
// browser. Nothing in the page asks for these; a call says why it cannot be done.
#include <stdexcept>

#include "host/png_file.h"

namespace vesk {

void write_png(const std::string& path, const Picture&) {
  throw std::runtime_error(path + ": the page writes no PNG files; its Screenshot button saves the screen");
}

IndexedImage read_png(const std::string& path) {
  throw std::runtime_error(path + ": the page reads no PNG files");
}

}  // namespace vesk
