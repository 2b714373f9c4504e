// The page makes no movies: it has no giflib and no files to write. Nothing in the page asks for
// one; a call says why it cannot be done.
#include <stdexcept>

// This file defines every member of the writer without touching its fields, so clang can tell
// they go unused here; the real writer uses them all.
#pragma clang diagnostic ignored "-Wunused-private-field"
#include "host/movie_writer.h"

namespace vesk {

MovieWriter::MovieWriter() = default;
MovieWriter::~MovieWriter() = default;
MovieWriter::Canvas MovieWriter::canvas_of(const Picture&) { return {}; }
void MovieWriter::look(const Picture&, uint64_t, bool) {}
void MovieWriter::input() {}
void MovieWriter::write_frame(const Canvas&, uint64_t) {}
std::string MovieWriter::finish() { throw std::runtime_error("the page makes no movies"); }

}  // namespace vesk
