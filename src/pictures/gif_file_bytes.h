#pragma once
// The bytes of a picture file, read forward through the byte-file services a block at a time,
// and the data sub-blocks of its image (a size byte, then that many bytes) taken as one stream.
// Past the end of the file every byte reads as 0, as the byte-file services give it.
#include <cstddef>
#include <cstdint>

#include "machine/bytes.h"

namespace vesk {

class GifFileBytes {
 public:
  explicit GifFileBytes(int file_number) : file_number_(file_number) {}

  uint8_t byte() {
    if (next_ == block_.size()) refill();
    return uint8_t(block_[next_++]);
  }
  // A 16-bit field of the format: low byte first, unsigned.
  uint16_t word() {
    const uint8_t low = byte();
    return uint16_t(low | (byte() << 8));
  }
  void skip(size_t count);
  void read(uint8_t* to, size_t count);

 private:
  void refill();

  int file_number_;
  Bytes block_;
  size_t next_ = 0;
};

// The code stream of an image: the concatenated bytes of its data sub-blocks, a sub-block at a
// time. A data byte asked for when the next sub-block has size 0 (the data has ended, or the
// file has) is error 5.
class GifDataBytes {
 public:
  explicit GifDataBytes(GifFileBytes& file) : file_(file) {}

  uint8_t byte() {
    if (next_ == size_) next_block();
    return block_[next_++];
  }

 private:
  void next_block();

  GifFileBytes& file_;
  uint8_t block_[255] = {};
  int size_ = 0, next_ = 0;
};

}  // namespace vesk
