// drawtext of a 40-character line in mssans, which opens the font file and reads every record and
// row from it on each call, against the same drawing from the font's bytes already in memory;
// BM_FileOverMemory runs both in turn and reports the ratio, which is what the file work costs.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "state/desktop_state.h"
#include "draw/drawtext.h"
#include "draw/text_painter.h"
#include "host/headless_host.h"
#include "common/scratch_desk.h"

namespace {
namespace fs = std::filesystem;

const vesk::Bytes kLine = "The quick brown fox jumps over a lazy do";  // 40 characters

// The glyphs from a copy of the file's bytes, with the file's rules: zeros past the end.
class MemoryFont {
 public:
  explicit MemoryFont(const std::string& bytes) : bytes_(bytes) {}
  vesk::GlyphRecord record(int glyph) {
    return vesk::decode_record(bytes_.substr(size_t(vesk::record_position(glyph) - 1), vesk::kGlyphRecordBytes));
  }
  void seek(int32_t datapos) {
    if (datapos < 1) vesk::raise_error(vesk::err::kBadRecordNumber);
    position_ = size_t(datapos);
  }
  void read_rows(int16_t height, std::vector<uint16_t>& rows) {
    rows.resize(size_t(height));
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = uint16_t(byte(position_ - 1 + 2 * i) | byte(position_ + 2 * i) << 8);
  }

 private:
  unsigned byte(size_t at) const { return at < bytes_.size() ? uint8_t(bytes_[at]) : 0u; }
  const std::string& bytes_;
  size_t position_ = 1;
};

struct Bench : tools::ScratchDesk {
  std::string font_bytes;

  Bench() : ScratchDesk({"fonts"}) {
    const fs::path font = fs::path(__FILE__).parent_path().parent_path() / "desk" / "fonts" / "mssans.fnt";
    std::ifstream in(font, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    font_bytes = s.str();
    if (font_bytes.size() < 2 + 8 * 128) throw std::runtime_error(font.string() + ": build the fonts first");
    write("fonts/mssans.fnt", font_bytes);
    machine->setscreen(12);
  }
  void from_file() { vesk::drawtext(kLine, 10, 10, 0, "mssans"); }
  void from_memory() {
    MemoryFont font(font_bytes);
    int16_t colour = 0, style = 0;
    vesk::paint_text(font, kLine, 10, 10, colour, style);
  }
};

void BM_DrawtextFromFile(benchmark::State& state) {
  Bench b;
  for (auto _ : state) b.from_file();
}
BENCHMARK(BM_DrawtextFromFile);

void BM_DrawtextFromMemory(benchmark::State& state) {
  Bench b;
  for (auto _ : state) b.from_memory();
}
BENCHMARK(BM_DrawtextFromMemory);

void BM_FileOverMemory(benchmark::State& state) {
  Bench b;
  using Clock = std::chrono::steady_clock;
  Clock::duration file{}, memory{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    b.from_file();
    const auto t1 = Clock::now();
    b.from_memory();
    file += t1 - t0;
    memory += Clock::now() - t1;
  }
  const double n = double(state.iterations());
  state.counters["file_us"] = std::chrono::duration<double, std::micro>(file).count() / n;
  state.counters["memory_us"] = std::chrono::duration<double, std::micro>(memory).count() / n;
  state.counters["ratio"] = double(file.count()) / double(memory.count() ? memory.count() : 1);
}
BENCHMARK(BM_FileOverMemory);

}  // namespace
