// bootscreen: the boot picture, a pause of 2 seconds that any key ends (the key stays queued for
// the desktop), then ini\system.ini entry by entry: a key, its value when it is one of the
// seven settings, and a progress line "Reading <key>" over the bottom of the picture.
#include "pictures/boot_screen.h"

#include "state/desktop_state.h"
#include "state/screen_layout.h"
#include "draw/drawtext.h"
#include "pictures/settings_keys.h"
#include "pictures/showgif.h"

namespace vesk {
namespace {

constexpr int32_t kPictureSeconds = 2;
constexpr int16_t kProgressTicks = 8;
constexpr int kProgressX1 = 10, kProgressY1 = 180, kProgressX2 = 310, kProgressY2 = 195;
constexpr int kProgressFill = 248, kProgressText = 0;
constexpr int kTickWrap = 256;  // the low byte of the tick counter

}  // namespace

void bootscreen() {
  Machine& m = pc();
  DesktopState& d = desk();
  showgif("gfx\\boot.gif");
  m.waitsecs(kPictureSeconds);
  m.opentext("ini\\system.ini", kFileSettings);
  for (;;) {
    const Bytes key = m.readstritem(kFileSettings);
    if (const SettingKey* s = find_setting_key(key)) d.*s->variable = m.readnumitem(kFileSettings);
    m.fillrect(kProgressX1, kProgressY1, kProgressX2, kProgressY2, kProgressFill);
    drawtext("Reading " + key, kProgressX1, kProgressY1, kProgressText, layout::kDefaultFont, 0);
    waitticks(kProgressTicks);
    if (m.textend(kFileSettings)) break;
  }
  m.closetext(kFileSettings);
  d.panelshown = 1;
}

void waitticks(int16_t n) {
  // The elapsed ticks are summed step by step, so the count never wraps with the byte; the
  // counter is read far more often than once in 256 ticks.
  int last = pc().tickbyte();
  int32_t elapsed = 0;
  while (elapsed < n) {
    const int now = pc().tickbyte();
    elapsed += (now - last + kTickWrap) % kTickWrap;
    last = now;
  }
}

}  // namespace vesk
