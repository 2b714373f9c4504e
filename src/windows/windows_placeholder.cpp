// Placeholder until the windows land.
#include "windows/windows.h"

namespace vesk {
void loadwindow(const Bytes&, int16_t) {}
void drawwindow(int16_t) {}
void dragwindows() {}
void drawoutline(int16_t, int16_t) {}
void runwindow(const Bytes&, int16_t) {}
void drawbutton(int16_t) {}
int16_t buttonhit(int16_t) { return 0; }
}  // namespace vesk
