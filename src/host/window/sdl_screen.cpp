// The window, its renderer and the texture that holds the PC's picture. The texture has the
// picture's own size. A view that is a whole multiple of it gets it with nearest-pixel scaling,
// pixel-exact; any other view gets it enlarged pixel by pixel into a texture of its own and
// smoothed from there, so that pixel edges stay sharp at any window size.
#include "host/window/sdl_screen.h"

#include <SDL.h>

#include <algorithm>

#include "host/shown_pixels.h"
#include "host/window/window_host.h"

namespace vesk {
namespace {
constexpr int kMinimumWidth = 320, kMinimumHeight = 240;

// The window's scale: the one asked for when its window fits the display, else the largest that
// fits. Throws DisplayOptionError for an asked scale that does not fit.
int window_scale(int asked) {
  SDL_Rect area;
  if (SDL_GetDisplayUsableBounds(0, &area) != 0 && SDL_GetDisplayBounds(0, &area) != 0) return asked > 0 ? asked : 1;
  if (asked <= 0) return default_window_scale(area.w, area.h);
  const std::string refusal = scale_refusal(asked, area.w, area.h);
  if (!refusal.empty()) throw DisplayOptionError(refusal);
  return asked;
}
}  // namespace

SdlScreen::SdlScreen(int scale, bool fullscreen) {
  const char* why = nullptr;
  scale = window_scale(scale);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // A desktop sitting idle is no film: let the screen saver and power saving do their work.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("Vesk", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kViewWidth * scale,
                             kViewHeight * scale, flags);
  if (!window_) why = "the window cannot be opened";
  if (!why) {
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) why = "the window cannot be drawn in";
  }
  if (why) {
    const std::string message = std::string(why) + " (" + SDL_GetError() + "); run with --headless for no window";
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    throw NoDisplayError(message);
  }
  SDL_SetWindowMinimumSize(window_, kMinimumWidth, kMinimumHeight);
  SDL_ShowCursor(SDL_DISABLE);  // over the window only: the PC draws its own pointer
  SDL_StopTextInput();          // the PC reads keys, not composed text: no input method window
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_ShowWindow(window_);
  SDL_RenderPresent(renderer_);
}

SdlScreen::~SdlScreen() {
  if (enlarged_) SDL_DestroyTexture(enlarged_);
  if (texture_) SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

void SdlScreen::take(const Picture& picture) {
  if (picture.width <= 0 || picture.height <= 0) return;
  if (!texture_ || picture.width != width_ || picture.height != height_) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, picture.width,
                                 picture.height);
    if (texture_) SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  }
  width_ = picture.width;
  height_ = picture.height;
  // The colours go straight into the texture's memory: no frame of our own in between.
  void* pixels = nullptr;
  int pitch = 0;
  if (!texture_ || SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
  shown_pixels(picture, PixelOrder::kArgbWord, static_cast<uint32_t*>(pixels), size_t(pitch) / sizeof(uint32_t));
  SDL_UnlockTexture(texture_);
}

ViewRect SdlScreen::view() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return fit_view(w, h);
}

SDL_Texture* SdlScreen::enlarged(const ViewRect& v) {
  const Size size = sharp_prescale(width_, height_, v);
  if (size == Size{v.w, v.h} || !SDL_RenderTargetSupported(renderer_)) return nullptr;
  if (!enlarged_ || size != enlarged_size_) {
    if (enlarged_) SDL_DestroyTexture(enlarged_);
    enlarged_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.w, size.h);
    enlarged_size_ = size;
    if (!enlarged_) return nullptr;
    SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
  }
  if (SDL_SetRenderTarget(renderer_, enlarged_) != 0) return nullptr;
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_SetRenderTarget(renderer_, nullptr);
  return enlarged_;
}

void SdlScreen::present() {
  const ViewRect v = view();
  SDL_Texture* shown = texture_ ? enlarged(v) : nullptr;
  if (!shown) shown = texture_;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (shown) {
    const SDL_Rect dest{v.x, v.y, v.w, v.h};
    SDL_RenderCopy(renderer_, shown, nullptr, &dest);
  }
  SDL_RenderPresent(renderer_);
}

void SdlScreen::toggle_fullscreen() {
  const bool is_full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, is_full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlScreen::set_title(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void SdlScreen::picture_pixel(int window_x, int window_y, int& px, int& py) const {
  // The renderer may have more pixels than the window has points (high density displays).
  int win_w = 1, win_h = 1, out_w = 1, out_h = 1;
  SDL_GetWindowSize(window_, &win_w, &win_h);
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  const int out_x = win_w > 0 ? int((long long)window_x * out_w / win_w) : window_x;
  const int out_y = win_h > 0 ? int((long long)window_y * out_h / win_h) : window_y;
  picture_pixel_at(view(), width_, height_, out_x, out_y, px, py);
}

}  // namespace vesk
