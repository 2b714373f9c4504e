#pragma once
// The app bar along the bottom: its icons from ini\appbar.ini, the collapsed strip, and the
// input step of every pass (app bar clicks, button polling, F5, F6, F7).
namespace vesk {
// Thrown by pollinput when the user clicks an icon whose command is "exitgui". The main loop
// answers it with shutdown, which belongs to the program's top: it draws the app bar once more,
// so the app bar cannot call it itself. Nothing else in pollinput runs after the click.
struct ExitGuiRequest {};

void drawappbar();
void togglepanel();
void pollinput();
}  // namespace vesk
