#pragma once
// The SDL window that shows the PC's picture: scaled to the 640x480 shape, letterboxed, with
// the PC's pointer in it and the desktop's own pointer hidden over it.
#include <string>

#include "host/host.h"
#include "host/display_layout.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace vesk {

class SdlScreen {
 public:
  // scale 0: the largest that fits the display. Throws NoDisplayError when no window opens,
  // DisplayOptionError when the scale asked for does not fit the display.
  SdlScreen(int scale, bool fullscreen);
  ~SdlScreen();
  SdlScreen(const SdlScreen&) = delete;
  SdlScreen& operator=(const SdlScreen&) = delete;

  // Takes a new picture into the window's texture; present() then shows it.
  void take(const Picture& picture);
  void present();
  void toggle_fullscreen();
  void set_title(const std::string& title);

  // The picture pixel under a window position (mouse events come in window coordinates).
  void picture_pixel(int window_x, int window_y, int& px, int& py) const;
  // The size of the picture shown, 0 x 0 before the first.
  void picture_size(int& width, int& height) const {
    width = width_;
    height = height_;
  }

 private:
  ViewRect view() const;
  // The picture enlarged pixel by pixel for a view it is no whole multiple of; nullptr when the
  // view takes the picture as it is.
  SDL_Texture* enlarged(const ViewRect& view);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Texture* enlarged_ = nullptr;
  Size enlarged_size_;
  int width_ = 0, height_ = 0;  // the picture's, and the texture's
};

}  // namespace vesk
