// Copies between the machine's picture and a picture that owns its pixels.
#include "host/picture_image.h"

namespace vesk {

IndexedImage copy_of(const Picture& picture) {
  IndexedImage image;
  image.width = picture.width;
  image.height = picture.height;
  image.indices.assign(picture.pixels, picture.pixels + size_t(picture.width) * size_t(picture.height));
  image.palette.assign(picture.palette, picture.palette + picture.colours);
  return image;
}

Picture view_of(const IndexedImage& image) {
  Picture p;
  p.width = image.width;
  p.height = image.height;
  p.pixels = image.indices.data();
  p.palette = image.palette.data();
  p.colours = int(image.palette.size());
  return p;
}

}  // namespace vesk
