#pragma once
// The two windows: their files and frames, focus and dragging, scripts and push buttons.
#include <cstdint>

#include "machine/bytes.h"

namespace vesk {
void loadwindow(const Bytes& file, int16_t w);
void drawwindow(int16_t w);
void dragwindows();
void drawoutline(int16_t w, int16_t mode);
void runwindow(const Bytes& file, int16_t w);
void drawbutton(int16_t b);
int16_t buttonhit(int16_t b);
}  // namespace vesk
