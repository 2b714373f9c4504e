// giflib's input function over a string.
#include "common/gif_in_memory.h"

#include <algorithm>
#include <cstring>

namespace tools {

GifInMemory::GifInMemory(const std::string& bytes) : bytes_(bytes) { gif_ = DGifOpen(this, read, &open_error_); }

GifInMemory::~GifInMemory() {
  int error = 0;
  if (gif_) DGifCloseFile(gif_, &error);
}

// Hands giflib the next bytes from next_ on. The count is cut to what is left, so with 10 bytes
// left and 16 asked it returns 10, then 0 on later calls.
int GifInMemory::read(GifFileType* gif, GifByteType* bytes, int length) {
  auto* in = static_cast<GifInMemory*>(gif->UserData);
  const size_t n = std::min(size_t(length), in->bytes_.size() - in->next_);
  std::memcpy(bytes, in->bytes_.data() + in->next_, n);
  in->next_ += n;
  return int(n);
}

}  // namespace tools
