#pragma once
// The raised look that frames, push buttons and the app bar share: a black outline, light top
// and left sides, dark bottom and right sides; a pressed button swaps light and dark. Its
// lines are solid.
namespace vesk::raised {

constexpr int kOutline = 0, kLight = 7, kDark = 3;
constexpr int kSolid = -1;  // the line style of every stroke: all sixteen bits set

}  // namespace vesk::raised
