// Reading the picture file ahead in blocks keeps the number of host reads small; what the
// decoder sees is exactly the byte-file services' stream, zeros past the end included.
#include "pictures/gif_file_bytes.h"

#include <algorithm>

#include "core/desktop_state.h"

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

void GifDataBytes::next_block() {
  left_in_block_ = file_.byte();
  if (left_in_block_ == 0) raise_error(err::kIllegalFunctionCall);
}

}  // namespace vesk
