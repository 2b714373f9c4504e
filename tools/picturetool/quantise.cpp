// Median cut: the picture's distinct colours, weighted by how often they occur, are split box
// by box along the widest channel at the weighted median until there are 256 boxes; each box's
// average is a table colour. Pixels then take the nearest table colour.
#include "quantise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <map>
#include <numeric>

namespace picturetool {
namespace {

struct Weighted {
  Rgb colour;
  uint32_t count;
};

struct Box {
  size_t begin, end;  // into the colour list
  int channel = 0;
  int range = 0;
  uint64_t weight = 0;
};

void measure(Box& box, const std::vector<Weighted>& colours) {
  std::array<int, 3> lo{255, 255, 255}, hi{0, 0, 0};
  box.weight = 0;
  for (size_t i = box.begin; i < box.end; ++i) {
    for (size_t k = 0; k < 3; ++k) {
      lo[k] = std::min<int>(lo[k], colours[i].colour[k]);
      hi[k] = std::max<int>(hi[k], colours[i].colour[k]);
    }
    box.weight += colours[i].count;
  }
  box.range = -1;
  for (int k = 0; k < 3; ++k)
    if (hi[size_t(k)] - lo[size_t(k)] > box.range) box.range = hi[size_t(k)] - lo[size_t(k)], box.channel = k;
}

std::vector<Rgb> median_cut(std::vector<Weighted> colours, int wanted) {
  std::vector<Box> boxes{{0, colours.size()}};
  measure(boxes[0], colours);
  while (int(boxes.size()) < wanted) {
    // The box whose colours are spread widest, counted by the pixels that use them.
    size_t pick = boxes.size();
    double best = 0;
    for (size_t b = 0; b < boxes.size(); ++b) {
      if (boxes[b].end - boxes[b].begin < 2) continue;
      const double score = double(boxes[b].range) * std::sqrt(double(boxes[b].weight));
      if (score > best) best = score, pick = b;
    }
    if (pick == boxes.size()) break;
    Box& box = boxes[pick];
    const size_t k = size_t(box.channel);
    // The colours are distinct, so ordering equal channel values by the whole colour makes the
    // order total: every standard library then cuts the box at the same place.
    std::sort(colours.begin() + std::ptrdiff_t(box.begin), colours.begin() + std::ptrdiff_t(box.end),
              [k](const Weighted& a, const Weighted& b) {
                if (a.colour[k] != b.colour[k]) return a.colour[k] < b.colour[k];
                return a.colour < b.colour;
              });
    uint64_t half = box.weight / 2, run = 0;
    size_t cut = box.begin + 1;
    for (size_t i = box.begin; i < box.end - 1; ++i) {
      run += colours[i].count;
      cut = i + 1;
      if (run >= half) break;
    }
    Box upper{cut, box.end};
    box.end = cut;
    measure(box, colours);
    measure(upper, colours);
    boxes.push_back(upper);
  }
  std::vector<Rgb> table;
  for (const Box& box : boxes) {
    std::array<double, 3> sum{0, 0, 0};
    for (size_t i = box.begin; i < box.end; ++i)
      for (size_t k = 0; k < 3; ++k) sum[k] += double(colours[i].colour[k]) * colours[i].count;
    Rgb c{};
    for (size_t k = 0; k < 3; ++k) c[k] = uint8_t(std::lround(sum[k] / double(box.weight)));
    table.push_back(c);
  }
  return table;
}

double luminance(const Rgb& c) { return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]; }

int nearest(const std::vector<Rgb>& table, double r, double g, double b) {
  int best = 0;
  double best_d = 1e30;
  for (size_t i = 0; i < table.size(); ++i) {
    // Green counts most and blue least, as the eye sees them.
    const double dr = r - table[i][0], dg = g - table[i][1], db = b - table[i][2];
    const double d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
    if (d < best_d) best_d = d, best = int(i);
  }
  return best;
}

uint32_t key(const Rgb& c) { return uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2]; }

}  // namespace

IndexedPicture quantise(const RgbImage& image, Dither dither) {
  std::map<uint32_t, uint32_t> histogram;
  for (const Rgb& c : image.pixels) ++histogram[key(c)];
  std::vector<Weighted> colours;
  for (const auto& [k, n] : histogram) colours.push_back({Rgb{uint8_t(k >> 16), uint8_t(k >> 8), uint8_t(k)}, n});
  const bool exact = colours.size() <= size_t(kTableEntries);
  std::vector<Rgb> colour_list;
  if (exact) {
    for (const Weighted& w : colours) colour_list.push_back(w.colour);
  } else {
    colour_list = median_cut(colours, kTableEntries);
  }

  // Arrange: the darkest colour at entry 0, the lightest at 248, the others in between.
  std::vector<size_t> order(colour_list.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return luminance(colour_list[a]) < luminance(colour_list[b]); });
  std::vector<int> slots;
  for (int e = 0; e < kTableEntries; ++e)
    if (e != kProgressBarEntry) slots.push_back(e);
  IndexedPicture out;
  out.width = image.width;
  out.height = image.height;
  out.colours_used = int(colour_list.size());
  out.table.assign(kTableEntries, Rgb{0, 0, 0});
  std::vector<Rgb> table_in_use;  // the table restricted to the entries in use, for matching
  std::vector<uint8_t> entry_of;  // index into table_in_use -> table entry
  for (size_t rank = 0; rank < order.size(); ++rank) {
    const bool lightest = rank + 1 == order.size() && order.size() > 1;
    const int entry = lightest ? kProgressBarEntry : slots[rank];
    out.table[size_t(entry)] = colour_list[order[rank]];
    table_in_use.push_back(colour_list[order[rank]]);
    entry_of.push_back(uint8_t(entry));
  }

  out.indices.resize(image.pixels.size());
  if (exact) {
    std::map<uint32_t, uint8_t> entry_by_colour;
    for (size_t i = 0; i < table_in_use.size(); ++i) entry_by_colour[key(table_in_use[i])] = entry_of[i];
    for (size_t i = 0; i < image.pixels.size(); ++i) out.indices[i] = entry_by_colour.at(key(image.pixels[i]));
    return out;
  }
  // Error diffusion: what a pixel's colour misses is handed on to the pixels right and below.
  const int w = image.width, h = image.height;
  std::vector<std::array<double, 3>> error(size_t(w + 2) * 2, {0, 0, 0});
  auto err = [&](int row, int x) -> std::array<double, 3>& { return error[size_t(row & 1) * size_t(w + 2) + size_t(x + 1)]; };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) err(y + 1, x) = {0, 0, 0};
    for (int x = 0; x < w; ++x) {
      const Rgb& c = image.at(x, y);
      std::array<double, 3> want{};
      for (size_t k = 0; k < 3; ++k)
        want[k] = std::clamp(c[k] + (dither == Dither::kNone ? 0.0 : err(y, x)[k]), 0.0, 255.0);
      const int i = nearest(table_in_use, want[0], want[1], want[2]);
      out.indices[size_t(y) * size_t(w) + size_t(x)] = entry_of[size_t(i)];
      if (dither == Dither::kNone) continue;
      for (size_t k = 0; k < 3; ++k) {
        const double e = want[k] - table_in_use[size_t(i)][k];
        err(y, x + 1)[k] += e * 7 / 16;
        err(y + 1, x - 1)[k] += e * 3 / 16;
        err(y + 1, x)[k] += e * 5 / 16;
        err(y + 1, x + 1)[k] += e * 1 / 16;
      }
    }
  }
  return out;
}

}  // namespace picturetool
