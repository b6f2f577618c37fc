#pragma once

#include "Canvas.h"

// The board and the trays on the game screen.
namespace assetgen::board {

// Geometry of board.png in pixels: nine square cells after the paddings the board view uses
// (left 2, right 1, top 3, bottom 0 points), so width - 3 pt == height - 3 pt == 9 cells.
inline constexpr int kCell = 66;
inline constexpr int kLeft = 4;
inline constexpr int kTop = 6;
inline constexpr int kSide = kLeft + 9 * kCell + 2;

Canvas tray();       // bg_board.png: the recessed tray behind the board
Canvas cells();      // board.png
Canvas nextTray();   // tray_next.png: three cups for the announced balls
Canvas powerTray();  // tray_power.png: the same capsule, cupless
// growth_track.png / growth_fill.png: the action mode's bar of time to the next growth, a well
// and the amber fill the game stretches over it from the left.
Canvas growthTrack();
Canvas growthFill();

}  // namespace assetgen::board
