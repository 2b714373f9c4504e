#pragma once
// The app bar along the bottom: its icons from ini\appbar.ini, the collapsed strip, and the
// input step of every pass (app bar clicks, button polling, F5, F6, F7).
namespace vesk {
void drawappbar();
void togglepanel();
void pollinput();
}  // namespace vesk
