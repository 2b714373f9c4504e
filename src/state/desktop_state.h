#pragma once
// The desktop state: every variable and table of the desktop, process-wide, all numbers
// signed 16-bit, all texts byte strings, everything 0 and empty at the start. A restart after
// an error keeps it; each routine rewrites only what it owns.
//
// File-number plan: 1 boot picture, then system.ini, then defpal.vpl, then window 1's file;
// 2 window 2's file; 10 appbar.ini; 15 autoexec.ini; 30 errors.ini; the lowest free number
// for font and icon files.
#include <array>
#include <cstdint>

#include "machine/bytes.h"
#include "machine/machine.h"

namespace vesk {

constexpr int kWindowSlots = 3;    // slot 0 is the scratch slot of the drag scan
constexpr int kAppBarSlots = 11;   // entries 1 to 10
constexpr int kButtonSlots = 51;   // buttons 1 to 50
constexpr int kMouseCodeBytes = 57;
// The limits that the files meet: the start-up list names 0 to 2 windows, the app bar list at
// most 10 entries, and buttons are numbered 0 to 50.
constexpr int kMostWindows = kWindowSlots - 1;
constexpr int kMostAppBarEntries = kAppBarSlots - 1;
constexpr int kLastButton = kButtonSlots - 1;

constexpr int kFileBoot = 1, kFileSettings = 1, kFilePalette = 1;
constexpr int kFileAppBar = 10, kFileStartList = 15, kFileErrors = 30;

struct DesktopState {
  // Window table.
  int16_t wincount = 0;
  std::array<Bytes, kWindowSlots> winfile{};
  std::array<int16_t, kWindowSlots> winx1{}, winy1{}, winx2{}, winy2{};
  std::array<Bytes, kWindowSlots> wintitle{};
  std::array<int16_t, kWindowSlots> winopen{}, winredraw{};
  // The item of each window's script read last; its storage serves the next reading, so that
  // reading a script on every pass allocates nothing.
  std::array<Bytes, kWindowSlots> winitem{};
  int16_t activewin = 0;

  // Drag state.
  int16_t dragmode = 0;
  // 1 from a grab to its drop. dragmode is also set by init2, F5 and F6 to ask for a redraw;
  // a button held then has grabbed nothing, so no drag step may move a window.
  int16_t grabbed = 0;
  int16_t grableft = 0, grabtop = 0, grabright = 0, grabbottom = 0;
  int16_t lastdragx = 0, lastdragy = 0;

  // Mouse and keyboard, refreshed every pass.
  int16_t mouseleft = 0, mouseright = 0, mousex = 0, mousey = 0;
  Bytes keypress;

  // Colours and settings.
  int16_t bgcolour = 0, activetitlecolour = 0, inactivetitlecolour = 0;
  int16_t appcolour = 0, panelcolour = 0, screenresx = 0, screenresy = 0;

  // App bar.
  int16_t appcount = 0;
  std::array<Bytes, kAppBarSlots> appicon{}, appcmd{};
  int16_t panelshown = 0;

  // Button table.
  std::array<int16_t, kButtonSlots> btnx1{}, btny1{}, btnx2{}, btny2{};
  std::array<int16_t, kButtonSlots> btnused{}, btnowner{}, btnpressed{};
  std::array<Bytes, kButtonSlots> btncaption{};

  // Other.
  Bytes mousecode;
  Bytes errline;
};

// The one desktop and the one machine it runs on. A test installs fresh ones through
// DeskInstall (its TestDesk does so).
extern DesktopState* g_desk;
extern Machine* g_pc;
inline DesktopState& desk() { return *g_desk; }
inline Machine& pc() { return *g_pc; }

// Installs a desktop state and a machine as the current ones for its lifetime.
class DeskInstall {
 public:
  DeskInstall(DesktopState& state, Machine& machine);
  ~DeskInstall();
  DeskInstall(const DeskInstall&) = delete;
  DeskInstall& operator=(const DeskInstall&) = delete;

 private:
  DesktopState* old_state_;
  Machine* old_machine_;
  Machine& machine_;
  const Bytes* old_bridge_;
};

}  // namespace vesk
