// The studio's tools in the page: deskcheck, icontool, picturetool and fonttool on the same code
// as the programs, called from the studio's script on bytes it hands over. Each call answers
// with one buffer of parts (see Answer), which the script frees with studio_free.
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <sstream>
#include <string>
#include <vector>

#include "bdf_import.h"
#include "boot_gif_check.h"
#include "desk_checker.h"
#include "fit_screen.h"
#include "fnt_file.h"
#include "glyph_source.h"
#include "icon_picture.h"
#include "over_black.h"
#include "palette.h"
#include "quantise.h"

namespace {

// An answer: a 32-bit count of parts, then each part as a 32-bit length and its bytes. The
// first part is "ok" or "error"; an error's second part is the tool's message.
class Answer {
 public:
  explicit Answer(const std::string& first) { add(first); }
  Answer& add(const std::string& part) {
    parts_.push_back(part);
    return *this;
  }
  uint8_t* release() const {
    size_t size = 4;
    for (const std::string& p : parts_) size += 4 + p.size();
    auto* out = static_cast<uint8_t*>(std::malloc(size));
    uint8_t* at = out;
    auto word = [&](uint32_t v) {
      std::memcpy(at, &v, 4);
      at += 4;
    };
    word(uint32_t(parts_.size()));
    for (const std::string& p : parts_) {
      word(uint32_t(p.size()));
      std::memcpy(at, p.data(), p.size());
      at += p.size();
    }
    return out;
  }

 private:
  std::vector<std::string> parts_;
};

template <typename Work>
uint8_t* answer(Work work) {
  try {
    return work().release();
  } catch (const std::exception& e) {
    return Answer("error").add(e.what()).release();
  }
}

std::string text_of(const char* data, int size) { return std::string(data, size_t(size)); }

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void studio_free(uint8_t* answer) { std::free(answer); }

// deskcheck on a desktop directory of this module's file system: "ok", then for each finding
// its file (the DOS name), its line (0: the file as a whole), "error" or "warning", its
// message and the line deskcheck prints for it.
EMSCRIPTEN_KEEPALIVE uint8_t* studio_check(const char* dir) {
  return answer([&] {
    deskcheck::DeskChecker checker(dir);
    Answer a("ok");
    for (const deskcheck::Finding& f : checker.run()) {
      a.add(f.file).add(std::to_string(f.line)).add(f.severity == deskcheck::Severity::kError ? "error" : "warning");
      a.add(f.message).add(deskcheck::to_text(f));
    }
    return a;
  });
}

// icontool from-png on a picture's RGBA pixels: "ok", the icon bitmap's bytes, "WxH".
EMSCRIPTEN_KEEPALIVE uint8_t* studio_icon_from_rgba(const char* name, int width, int height, const uint8_t* rgba) {
  return answer([&] {
    const icontool::Icon icon = icontool::icon_from_rgba(name, width, height, rgba, icontool::default_palette());
    return Answer("ok").add(icontool::icon_text(icon)).add(std::to_string(icon.width) + "x" +
                                                           std::to_string(icon.height));
  });
}

// An icon bitmap as the desktop paints it in the palette file's colours (none: the default
// desktop's): "ok", the width, the height, the RGBA pixels.
EMSCRIPTEN_KEEPALIVE uint8_t* studio_icon_rgba(const char* name, const char* icon, int icon_size, const char* palette,
                                               int palette_size) {
  return answer([&] {
    const icontool::Palette colours =
        palette_size > 0 ? icontool::read_palette("defpal.vpl", text_of(palette, palette_size)) : icontool::default_palette();
    const icontool::Icon read = icontool::read_icon(name, text_of(icon, icon_size));
    const std::vector<uint8_t> pixels = icontool::icon_rgba(read, colours);
    return Answer("ok")
        .add(std::to_string(read.width))
        .add(std::to_string(read.height))
        .add(std::string(pixels.begin(), pixels.end()));
  });
}

// picturetool make on a picture's RGBA pixels (see-through parts over black), fit 0 keep,
// 1 stretch, 2 fill, up to the GIF encoding, which the script does: "ok", the 320x200 colour
// indices, the 256 table entries as RGB, the number of colours used. The boot screen's verdict
// on the GIF comes from studio_check_boot_gif.
EMSCRIPTEN_KEEPALIVE uint8_t* studio_boot_picture(int width, int height, const uint8_t* rgba, int fit, int dither) {
  return answer([&] {
    const picturetool::Fit how =
        fit == 1 ? picturetool::Fit::kStretch : fit == 2 ? picturetool::Fit::kFill : picturetool::Fit::kKeepShape;
    picturetool::ScreenFitter fitter(width, height, how);
    const picturetool::OverBlack over;
    std::vector<picturetool::Rgb> row(static_cast<size_t>(width));
    for (int y = 0; y < height; ++y) {
      const uint8_t* in = rgba + size_t(y) * size_t(width) * 4;
      for (int x = 0; x < width; ++x, in += 4) {
        for (int c = 0; c < 3; ++c) row[size_t(x)][size_t(c)] = over(in[c], in[3]);
      }
      fitter.add_row(y, row.data());
    }
    const picturetool::IndexedPicture picture =
        picturetool::quantise(fitter.result(), dither ? picturetool::Dither::kFloydSteinberg : picturetool::Dither::kNone);
    std::string table;
    for (const picturetool::Rgb& c : picture.table) table.append(reinterpret_cast<const char*>(c.data()), 3);
    return Answer("ok")
        .add(std::string(picture.indices.begin(), picture.indices.end()))
        .add(table)
        .add(std::to_string(picture.colours_used));
  });
}

// picturetool check on a GIF's bytes: "ok", "shown" or "not shown", then the problems and
// notes, each part one line.
EMSCRIPTEN_KEEPALIVE uint8_t* studio_check_boot_gif(const char* gif, int size) {
  return answer([&] {
    const picturetool::BootGifVerdict v = picturetool::check_boot_gif_bytes(text_of(gif, size));
    Answer a("ok");
    a.add(v.shown ? "shown" : "not shown");
    for (const std::string& p : v.problems) a.add(p);
    for (const std::string& n : v.notes) a.add(n);
    return a;
  });
}

// fonttool import-bdf then compile: "ok", the glyph source, the .fnt bytes, what the import
// moved, cut and noted (each part empty when nothing).
EMSCRIPTEN_KEEPALIVE uint8_t* studio_font_from_bdf(const char* name, const char* bdf, int size, int clip) {
  return answer([&] {
    std::istringstream in(text_of(bdf, size));
    const fonttool::BdfImport import = fonttool::import_bdf(in, name, {.clip = clip != 0});
    std::ostringstream source;
    fonttool::write_glyph_source(source, import.font);
    // Compiled from the source as the program compiles it, so that both go the same way.
    std::istringstream again(source.str());
    const std::string fnt = fonttool::write_fnt(fonttool::read_glyph_source(again, name));
    return Answer("ok")
        .add(source.str())
        .add(fnt)
        .add(import.moved.empty() ? "" : fonttool::describe_moves(import.moved))
        .add(import.cut.empty() ? "" : fonttool::describe_cuts(import.cut))
        .add(import.default_char_note);
  });
}

// fonttool compile on a glyph source: "ok", the .fnt bytes.
EMSCRIPTEN_KEEPALIVE uint8_t* studio_compile_font(const char* name, const char* source, int size) {
  return answer([&] {
    std::istringstream in(text_of(source, size));
    return Answer("ok").add(fonttool::write_fnt(fonttool::read_glyph_source(in, name)));
  });
}

}  // extern "C"

// The module is a library for the studio's script: it has nothing to do on its own.
int main() { return 0; }
