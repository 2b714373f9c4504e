#pragma once
// The PC's three screen modes by their BIOS numbers, and the size of the two graphics modes:
// the machine switches between them, the desktop asks for them by number, and a host's picture
// says which one it shows.
namespace vesk {

constexpr int kTextMode = 0;      // 80x25 text
constexpr int kDesktopMode = 12;  // 640x480, 16 colours
constexpr int kPictureMode = 13;  // 320x200, 256 colours

constexpr int kDesktopWidth = 640, kDesktopHeight = 480;
constexpr int kPictureWidth = 320, kPictureHeight = 200;
// The last column and row of each, where the desktop's drawing ends.
constexpr int kDesktopRight = kDesktopWidth - 1, kDesktopBottom = kDesktopHeight - 1;
constexpr int kPictureRight = kPictureWidth - 1, kPictureBottom = kPictureHeight - 1;
// The text mode shown as a picture: its 80x25 cells of 8x16 pixels from the character set.
constexpr int kTextCellWidth = 8, kTextCellHeight = 16;
constexpr int kTextPictureWidth = 80 * kTextCellWidth, kTextPictureHeight = 25 * kTextCellHeight;

}  // namespace vesk
