// The boot picture's source: draws the Vesk logo over an evening scene (a sky from night blue
// to a warm horizon, a striped sun setting behind two mountain ridges, dark still water) as a
// 1280x960 PNG. The picture tool fits it to the 320x200 boot screen, whose pixels are shown
// taller than wide, so the scene is drawn at the screen's shown shape of 4:3 with square
// pixels. The rows where the boot screen writes its progress line (screen rows 180-195, here
// 864-940) are kept a flat dark colour.
//   boot_picture OUT.png
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <vector>

namespace {

constexpr int kWidth = 1280, kHeight = 960;
constexpr double kHorizon = 640;

struct Colour {
  double r, g, b;
};

Colour mix(Colour a, Colour b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour hex(uint32_t v) { return {double(v >> 16 & 255), double(v >> 8 & 255), double(v & 255)}; }

// A gradient through evenly spaced stops, t from 0 to 1.
Colour ramp(const std::vector<Colour>& stops, double t) {
  t = std::clamp(t, 0.0, 1.0) * double(stops.size() - 1);
  const size_t i = std::min(size_t(t), stops.size() - 2);
  return mix(stops[i], stops[i + 1], t - double(i));
}

double smoothstep(double e0, double e1, double x) {
  const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

struct Point {
  double x, y;
};

// The logo's letters as strokes in letter units: baseline y = 0, x-height y = 1, y upwards.
using Stroke = std::vector<Point>;

Stroke arc(Point c, double rx, double ry, double from_deg, double to_deg) {
  Stroke s;
  const int steps = 48;
  for (int i = 0; i <= steps; ++i) {
    const double a = (from_deg + (to_deg - from_deg) * i / steps) * std::numbers::pi / 180;
    s.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
  }
  return s;
}

// A smooth curve through the points (Catmull-Rom).
Stroke spline(const std::vector<Point>& p) {
  Stroke s;
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    const Point p0 = p[i == 0 ? 0 : i - 1], p1 = p[i], p2 = p[i + 1], p3 = p[std::min(i + 2, p.size() - 1)];
    for (int k = 0; k < 16; ++k) {
      const double t = k / 16.0, t2 = t * t, t3 = t2 * t;
      auto f = [&](double a, double b, double c, double d) {
        return 0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
      };
      s.push_back({f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y)});
    }
  }
  s.push_back(p.back());
  return s;
}

struct Glyph {
  double advance;
  std::vector<Stroke> strokes;
};

std::vector<Glyph> logo_glyphs() {
  return {
      {1.30, {{{0.0, 1.42}, {0.65, 0.0}, {1.30, 1.42}}}},
      {1.04, {{{0.0, 0.52}, {1.04, 0.52}}, arc({0.52, 0.52}, 0.52, 0.52, 0, 318)}},
      {0.86, {spline({{0.80, 0.86}, {0.46, 1.02}, {0.08, 0.84}, {0.16, 0.60}, {0.52, 0.46}, {0.84, 0.26}, {0.66, 0.02},
                      {0.30, -0.01}, {0.02, 0.16}})}},
      {0.90, {{{0.0, 0.0}, {0.0, 1.52}}, {{0.86, 1.0}, {0.0, 0.34}}, {{0.30, 0.57}, {0.90, 0.0}}}},
  };
}

double segment_distance(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The logo placed on the canvas: its strokes in canvas pixels, with their width.
struct Logo {
  std::vector<std::pair<Point, Point>> segments;
  double half_width;
  double left, top, right, bottom;  // the box around it, in canvas pixels

  double distance(Point p) const {
    double d = 1e9;
    for (const auto& [a, b] : segments) {
      // Segments far off cannot be the nearest one that matters (within the shadow's reach).
      if (p.x < std::min(a.x, b.x) - kReach || p.x > std::max(a.x, b.x) + kReach ||
          p.y < std::min(a.y, b.y) - kReach || p.y > std::max(a.y, b.y) + kReach)
        continue;
      d = std::min(d, segment_distance(p, a, b));
    }
    return d - half_width;
  }
  static constexpr double kReach = 60;
};

Logo place_logo() {
  const double unit = 150, gap = 0.34, stroke = 0.24;
  const std::vector<Glyph> glyphs = logo_glyphs();
  double width = 0;
  for (const Glyph& g : glyphs) width += g.advance + gap;
  width -= gap;
  const double x0 = (kWidth - width * unit) / 2, baseline = 330;
  Logo logo;
  logo.half_width = stroke * unit / 2;
  double pen = 0;
  for (const Glyph& g : glyphs) {
    for (const Stroke& s : g.strokes)
      for (size_t i = 0; i + 1 < s.size(); ++i)
        logo.segments.push_back({{x0 + (pen + s[i].x) * unit, baseline - s[i].y * unit},
                                 {x0 + (pen + s[i + 1].x) * unit, baseline - s[i + 1].y * unit}});
    pen += g.advance + gap;
  }
  logo.left = x0 - unit;
  logo.right = x0 + width * unit + unit;
  logo.top = baseline - 1.6 * unit - unit * 0.5;
  logo.bottom = baseline + unit * 0.7;
  return logo;
}

// Two ridges of mountains: their height above the horizon at column x.
double ridge(double x, double seed, double height) {
  const double u = x / kWidth;
  double h = 0.55 + 0.25 * std::sin(u * 7.1 + seed) + 0.12 * std::sin(u * 17.3 + 2 * seed) +
             0.06 * std::sin(u * 41.0 + 3 * seed);
  h *= 1.0 - 0.75 * std::exp(-std::pow((u - 0.5) / 0.2, 2));  // a valley where the sun sets
  return height * h;
}

Colour scene(double x, double y) {
  const Colour night = hex(0x0b1033), dusk = hex(0x3b1f66), rose = hex(0xc0447a), glow = hex(0xff9a62);
  Colour c;
  if (y < kHorizon) {
    c = ramp({night, night, dusk, rose, glow}, y / kHorizon);
    // The sun: a disc from yellow to orange, cut by widening gaps towards its lower edge.
    const double sx = kWidth / 2.0, sy = kHorizon - 75, r = 215;
    const double d = std::hypot(x - sx, y - sy);
    if (d < r + 1) {
      const double v = (y - (sy - r)) / (2 * r);  // 0 at the top of the disc
      bool gap = false;
      if (v > 0.5) {
        const double band = std::fmod((v - 0.5) * 12, 1.0);
        gap = band < 0.1 + 0.9 * (v - 0.5);
      }
      if (!gap) c = mix(c, ramp({hex(0xfff3a0), hex(0xffc35a), hex(0xff6b5e)}, v), std::clamp(r + 1 - d, 0.0, 1.0));
    }
    // A soft halo around the sun.
    c = mix(c, glow, 0.25 * std::exp(-std::pow(std::max(0.0, d - r) / 160, 2)));
    // Far ridge, then near ridge.
    if (y > kHorizon - ridge(x, 1.3, 190)) c = mix(hex(0x4a2670), hex(0x2c1848), (y - (kHorizon - 190)) / 190);
    if (y > kHorizon - ridge(x, 4.1, 110)) c = mix(hex(0x24123c), hex(0x170c29), (y - (kHorizon - 110)) / 110);
  } else {
    // Still water: dark, with the sun's reflection in a few streaks that fade downwards.
    c = mix(hex(0x1b1033), hex(0x0d0819), smoothstep(kHorizon, kHorizon + 200, y));
    const double depth = y - kHorizon;
    if (depth < 200) {
      const double width = 230 - depth * 0.9;
      const double streak = std::fmod(depth, 18.0);
      if (std::fabs(x - kWidth / 2.0) < width && streak < 6 - depth / 40)
        c = mix(c, hex(0xff8a66), 0.55 * (1 - depth / 200));
    }
  }
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: boot_picture OUT.png\n");
    return 2;
  }
  std::vector<uint8_t> rgb(size_t(kWidth) * kHeight * 3);
  const Logo logo = place_logo();
  // Stars: a fixed scatter over the upper sky.
  std::vector<std::array<double, 3>> stars;
  uint32_t s = 20260101;
  auto next = [&s] { return (s = s * 1664525u + 1013904223u) >> 8 & 0xFFFF; };
  while (stars.size() < 60) {
    const double x = next() / 65536.0 * kWidth, y = next() / 65536.0 * 400, r = 1.5 + next() % 3 * 0.75;
    const bool behind_logo = x > logo.left + 60 && x < logo.right - 60 && y > logo.top + 40 && y < logo.bottom - 20;
    const bool near_sun = std::hypot(x - kWidth / 2.0, y - (kHorizon - 75)) < 290;
    if (!behind_logo && !near_sun) stars.push_back({x, y, r});
  }

  for (int py = 0; py < kHeight; ++py) {
    for (int px = 0; px < kWidth; ++px) {
      const double x = px + 0.5, y = py + 0.5;
      Colour c = scene(x, y);
      for (const auto& st : stars) {
        if (std::fabs(x - st[0]) > st[2] + 1 || std::fabs(y - st[1]) > st[2] + 1) continue;
        const double d = std::hypot(x - st[0], y - st[1]);
        if (d < st[2] + 1) c = mix(c, hex(0xe8e4ff), std::clamp(st[2] + 1 - d, 0.0, 1.0) * 0.8);
      }
      if (x > logo.left && x < logo.right && y > logo.top && y < logo.bottom) {
        // A soft shadow below and to the right, then the letters, white fading to lavender.
        const double shadow = logo.distance({x - 9, y - 12});
        c = mix(c, hex(0x090616), 0.6 * (1 - smoothstep(-4, 16, shadow)));
        const double d = logo.distance({x, y});
        const double ink = std::clamp(0.5 - d, 0.0, 1.0);
        if (ink > 0) c = mix(c, mix(hex(0xffffff), hex(0xe9c8ff), (y - 100) / 240), ink);
      }
      uint8_t* out = &rgb[(size_t(py) * kWidth + size_t(px)) * 3];
      out[0] = uint8_t(std::lround(std::clamp(c.r, 0.0, 255.0)));
      out[1] = uint8_t(std::lround(std::clamp(c.g, 0.0, 255.0)));
      out[2] = uint8_t(std::lround(std::clamp(c.b, 0.0, 255.0)));
    }
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = kWidth;
  image.height = kHeight;
  image.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&image, argv[1], 0, rgb.data(), 0, nullptr)) {
    std::fprintf(stderr, "boot_picture: %s: %s\n", argv[1], image.message);
    return 1;
  }
  return 0;
}
