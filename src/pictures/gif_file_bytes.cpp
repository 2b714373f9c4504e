// Reading the picture file ahead in blocks keeps the number of host reads small; what the
// decoder sees is exactly the byte-file services' stream, zeros past the end included.
#include "pictures/gif_file_bytes.h"

#include <algorithm>
#include <cstring>

#include "state/desktop_state.h"

namespace vesk {
namespace {
constexpr int32_t kReadAhead = 4096;
}

void GifFileBytes::refill() {
  block_ = pc().readbytes(file_number_, kReadAhead);
  next_ = 0;
}

void GifFileBytes::skip(size_t count) {
  while (count > 0) {
    if (next_ == block_.size()) refill();
    const size_t step = std::min(count, block_.size() - next_);
    next_ += step;
    count -= step;
  }
}

void GifFileBytes::read(uint8_t* to, size_t count) {
  while (count > 0) {
    if (next_ == block_.size()) refill();
    const size_t step = std::min(count, block_.size() - next_);
    std::memcpy(to, block_.data() + next_, step);
    to += step;
    next_ += step;
    count -= step;
  }
}

void GifDataBytes::next_block() {
  size_ = file_.byte();
  if (size_ == 0) raise_error(err::kIllegalFunctionCall);
  file_.read(block_, size_t(size_));
  next_ = 0;
}

}  // namespace vesk
