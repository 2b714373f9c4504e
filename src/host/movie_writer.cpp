// Encoding the movie with giflib into memory as the run goes; the file is written at the end.
#include "host/movie_writer.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>


namespace vesk {
namespace {

constexpr uint64_t kCentisecondUs = 10000;
constexpr uint64_t kLongestDelayCs = 65535;  // a frame's delay is 16 bits

int put_bytes(GifFileType* gif, const GifByteType* bytes, int count) {
  static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), size_t(count));
  return count;
}

[[noreturn]] void fail(const char* what, int error) {
  throw std::runtime_error(std::string("the movie cannot be made: ") + what + ": " + GifErrorString(error));
}

bool same_look(const MovieWriter::Canvas& a, const MovieWriter::Canvas& b) {
  if (a.palette == b.palette) return a.indices == b.indices;
  for (size_t i = 0; i < a.indices.size(); ++i)
    if (a.palette[a.indices[i]] != b.palette[b.indices[i]]) return false;
  return true;
}

}  // namespace

MovieWriter::MovieWriter() = default;

MovieWriter::~MovieWriter() {
  if (gif_) EGifCloseFile(gif_, nullptr);
}

MovieWriter::Canvas MovieWriter::canvas_of(const Picture& picture) {
  Canvas c;
  c.palette.assign(picture.palette, picture.palette + picture.colours);
  c.indices.assign(size_t(kWidth) * kHeight, 0);
  if (picture.width <= 0 || picture.height <= 0) return c;
  for (int y = 0; y < kHeight; ++y) {
    const uint8_t* from = picture.pixels + size_t(y * picture.height / kHeight) * size_t(picture.width);
    uint8_t* row = &c.indices[size_t(y) * kWidth];
    for (int x = 0; x < kWidth; ++x) row[x] = from[x * picture.width / kWidth];
  }
  return c;
}

void MovieWriter::input() {
  answer_due_ = true;
  answer_from_ = boundaries_ + 1;  // the first pass that begins after the input
}

void MovieWriter::look(const Picture& picture, uint64_t now_us, bool pass_boundary) {
  // Each picture that ends a pass after an input is kept, until the screen stands still for a
  // whole pass: then the answer is complete.
  bool keep = false;
  if (pass_boundary) {
    ++boundaries_;
    if (answer_due_ && boundaries_ > answer_from_) {
      keep = true;
      if (picture.generation == boundary_generation_) answer_due_ = false;
    }
    boundary_generation_ = picture.generation;
  }
  if (looked_ && picture.generation == looked_generation_) {
    pending_kept_ = pending_kept_ || (keep && has_pending_);
    return;
  }
  looked_ = true;
  looked_generation_ = picture.generation;
  Canvas canvas = canvas_of(picture);
  if (has_pending_ && same_look(canvas, pending_)) {  // the pointer moved, or nothing that shows
    pending_kept_ = pending_kept_ || keep;
    return;
  }
  // A frame shows from the first hundredth at or after the clock that first saw the change, so
  // that no moment before it shows it already.
  const uint64_t at_cs = (now_us + kCentisecondUs - 1) / kCentisecondUs;
  if (!has_pending_) {
    // The first picture stands for the screen from the start of the run.
    pending_ = std::move(canvas);
    pending_cs_ = 0;
    has_pending_ = true;
    pending_kept_ = keep;
    return;
  }
  constexpr uint64_t kShortestCs = kShortestFrameUs / kCentisecondUs;
  if (at_cs < pending_cs_ + kShortestCs) {
    if (!pending_kept_) {
      pending_ = std::move(canvas);  // too soon for a frame of its own: the later picture wins
      pending_kept_ = keep;
      return;
    }
    // An answer to an input keeps its frame, as short as a frame may be; the movie runs late.
    write_frame(pending_, kShortestCs);
    pending_cs_ += kShortestCs;
  } else {
    write_frame(pending_, at_cs - pending_cs_);
    pending_cs_ = at_cs;
  }
  pending_ = std::move(canvas);
  pending_kept_ = keep;
}

void MovieWriter::write_frame(const Canvas& frame, uint64_t delay_cs) {
  int error = 0;
  if (!gif_) {
    gif_ = EGifOpen(&bytes_, put_bytes, &error);
    if (!gif_) fail("opening", error);
    EGifSetGifVersion(gif_, true);
    if (EGifPutScreenDesc(gif_, kWidth, kHeight, 8, 0, nullptr) == GIF_ERROR) fail("the screen", gif_->Error);
    // Played over and over, as a picture in a page is.
    static const GifByteType kLoop[] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0") == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, sizeof kLoop, kLoop) == GIF_ERROR || EGifPutExtensionTrailer(gif_) == GIF_ERROR)
      fail("the loop", gif_->Error);
  }
  // The rectangle around every pixel whose colour changed; all of it the first time.
  int left = 0, top = 0, right = kWidth - 1, bottom = kHeight - 1;
  if (has_shown_) {
    left = kWidth; top = kHeight; right = -1; bottom = -1;
    for (int y = 0; y < kHeight; ++y) {
      const size_t row = size_t(y) * kWidth;
      for (int x = 0; x < kWidth; ++x) {
        if (frame.palette[frame.indices[row + size_t(x)]] == shown_.palette[shown_.indices[row + size_t(x)]]) continue;
        left = std::min(left, x); right = std::max(right, x);
        top = std::min(top, y); bottom = std::max(bottom, y);
      }
    }
    if (right < 0) left = top = right = bottom = 0;  // nothing changed: one pixel carries the delay
  }
  uint64_t rest_cs = delay_cs;
  while (true) {
    const uint64_t this_cs = std::min(rest_cs, kLongestDelayCs);
    GraphicsControlBlock gcb{};
    gcb.DisposalMode = DISPOSE_DO_NOT;
    gcb.UserInputFlag = false;
    gcb.DelayTime = int(this_cs);
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType block[4];
    const size_t length = EGifGCBToExtension(&gcb, block);
    if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, int(length), block) == GIF_ERROR) fail("a delay", gif_->Error);
    std::vector<GifColorType> colours(frame.palette.size());
    for (size_t i = 0; i < colours.size(); ++i)
      colours[i] = {frame.palette[i][0], frame.palette[i][1], frame.palette[i][2]};
    ColorMapObject* map = GifMakeMapObject(int(colours.size()), colours.data());
    if (!map) fail("a colour table", D_GIF_ERR_NOT_ENOUGH_MEM);
    const int width = right - left + 1, height = bottom - top + 1;
    const bool described = EGifPutImageDesc(gif_, left, top, width, height, false, map) != GIF_ERROR;
    GifFreeMapObject(map);
    if (!described) fail("a frame", gif_->Error);
    std::vector<GifPixelType> line(static_cast<size_t>(width));
    for (int y = top; y <= bottom; ++y) {
      std::memcpy(line.data(), &frame.indices[size_t(y) * kWidth + size_t(left)], line.size());
      if (EGifPutLine(gif_, line.data(), width) == GIF_ERROR) fail("a frame's rows", gif_->Error);
    }
    rest_cs -= this_cs;
    if (rest_cs == 0) break;
    // A hold longer than a delay can say goes on in frames of one unchanged pixel.
    left = top = right = bottom = 0;
  }
  shown_ = frame;
  has_shown_ = true;
}

std::string MovieWriter::finish() {
  if (has_pending_) {
    write_frame(pending_, kLastFrameUs / kCentisecondUs);
    has_pending_ = false;
  }
  if (!gif_) return "";
  int error = 0;
  const int closed = EGifCloseFile(gif_, &error);
  gif_ = nullptr;
  if (closed == GIF_ERROR) fail("closing", error);
  return std::move(bytes_);
}

}  // namespace vesk
