// The icon of Vesk's menu entry: the desktop's own logo (desk/icons/logo.ico, drawn as a PNG by
// icontool) on a rounded tile of the desktop's background colour, at one of the sizes that icon
// themes keep. Where the logo fits a whole number of times it is scaled by that number, pixel
// for pixel as the desktop draws it; where it does not fit even once, each pixel of the icon
// averages the logo's pixels it covers.
//   app_icon LOGO.png SIZE OUT.png
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Rgba {
  double r = 0, g = 0, b = 0, a = 0;  // 0-255, not premultiplied
};

struct Picture {
  int width = 0, height = 0;
  std::vector<Rgba> pixels;
  Rgba& at(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// The default desktop's background and its darkest colour (defpal.vpl's entries 2 and 0, from
// 0-63 to 0-255).
constexpr Rgba kTile{40, 120, 144, 255};
constexpr Rgba kEdge{0, 0, 0, 255};

bool read_png(const char* path, Picture& p) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path)) return false;
  image.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return false;
  p.width = int(image.width);
  p.height = int(image.height);
  p.pixels.resize(size_t(p.width) * size_t(p.height));
  for (size_t i = 0; i < p.pixels.size(); ++i)
    p.pixels[i] = {double(bytes[4 * i]), double(bytes[4 * i + 1]), double(bytes[4 * i + 2]), double(bytes[4 * i + 3])};
  return true;
}

bool write_png(const char* path, const Picture& p) {
  std::vector<png_byte> bytes(p.pixels.size() * 4);
  for (size_t i = 0; i < p.pixels.size(); ++i) {
    const Rgba& c = p.pixels[i];
    for (int k = 0; k < 4; ++k) bytes[4 * i + size_t(k)] = png_byte(std::lround(std::clamp((&c.r)[k], 0.0, 255.0)));
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(p.width);
  image.height = png_uint_32(p.height);
  image.format = PNG_FORMAT_RGBA;
  return png_image_write_to_file(&image, path, 0, bytes.data(), 0, nullptr) != 0;
}

// c over under, both not premultiplied.
Rgba over(const Rgba& c, const Rgba& under) {
  const double a = c.a / 255, b = under.a / 255 * (1 - a), out = a + b;
  if (out <= 0) return {};
  return {(c.r * a + under.r * b) / out, (c.g * a + under.g * b) / out, (c.b * a + under.b * b) / out, out * 255};
}

// The logo's colour over the icon's square [x0, x1) x [y0, y1), in logo pixels: the average
// of what it covers, weighted by area and alpha.
Rgba logo_area(Picture& logo, double x0, double y0, double x1, double y1) {
  double r = 0, g = 0, b = 0, a = 0, area = 0;
  for (int y = int(std::floor(y0)); y < int(std::ceil(y1)); ++y)
    for (int x = int(std::floor(x0)); x < int(std::ceil(x1)); ++x) {
      const double w = (std::min(x1, x + 1.0) - std::max(x0, double(x))) * (std::min(y1, y + 1.0) - std::max(y0, double(y)));
      if (w <= 0 || x < 0 || y < 0 || x >= logo.width || y >= logo.height) {
        area += std::max(w, 0.0);
        continue;
      }
      const Rgba& c = logo.at(x, y);
      r += c.r * c.a * w;
      g += c.g * c.a * w;
      b += c.b * c.a * w;
      a += c.a * w;
      area += w;
    }
  if (a <= 0) return {};
  return {r / a, g / a, b / a, a / area};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: app_icon LOGO.png SIZE OUT.png\n");
    return 2;
  }
  Picture logo;
  if (!read_png(argv[1], logo) || logo.width != logo.height) {
    std::fprintf(stderr, "app_icon: %s: cannot read a square PNG\n", argv[1]);
    return 1;
  }
  const int size = std::atoi(argv[2]);
  if (size < 8 || size > 1024) {
    std::fprintf(stderr, "app_icon: size %s: give 8 to 1024\n", argv[2]);
    return 2;
  }
  Picture icon{size, size, std::vector<Rgba>(size_t(size) * size_t(size))};
  // The tile: a square with rounded corners, an edge of one sixteenth of the size (at least a
  // pixel), each pixel covered by the part of it inside, measured on a 4x4 grid.
  const double radius = size * 0.1875, edge = std::max(1.0, std::floor(size / 16.0));
  auto inside = [&](double x, double y, double inset) {
    const double lo = inset + radius, hi = size - inset - radius;
    const double dx = std::max({lo - x, 0.0, x - hi}), dy = std::max({lo - y, 0.0, y - hi});
    return dx * dx + dy * dy <= radius * radius && x >= inset && y >= inset && x <= size - inset && y <= size - inset;
  };
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int outer = 0, inner = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          const double px = x + (sx + 0.5) / 4, py = y + (sy + 0.5) / 4;
          outer += inside(px, py, 0);
          inner += inside(px, py, edge);
        }
      Rgba c = kEdge;
      c.a = 255.0 * outer / 16;
      if (inner) c = over({kTile.r, kTile.g, kTile.b, 255.0 * inner / 16}, c);
      icon.at(x, y) = c;
    }
  // The logo's drawn part (its pixels with any alpha), centred: scaled by the largest whole
  // number that leaves a margin inside the tile's edge, else averaged down to that room.
  int x0 = logo.width, y0 = logo.height, x1 = 0, y1 = 0;
  for (int y = 0; y < logo.height; ++y)
    for (int x = 0; x < logo.width; ++x)
      if (logo.at(x, y).a > 0) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
      }
  if (x1 <= x0) {
    std::fprintf(stderr, "app_icon: %s: the logo is empty\n", argv[1]);
    return 1;
  }
  const double room = size - 4 * edge;
  const int drawn = std::max(x1 - x0, y1 - y0), scale = int(room / drawn);
  const double step = scale >= 1 ? 1.0 / scale : drawn / room;
  const double left = std::round((size - (x1 - x0) / step) / 2), top = std::round((size - (y1 - y0) / step) / 2);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double lx = x0 + (x - left) * step, ly = y0 + (y - top) * step;
      icon.at(x, y) = over(logo_area(logo, lx, ly, lx + step, ly + step), icon.at(x, y));
    }
  if (!write_png(argv[3], icon)) {
    std::fprintf(stderr, "app_icon: %s: cannot be written\n", argv[3]);
    return 1;
  }
  return 0;
}
