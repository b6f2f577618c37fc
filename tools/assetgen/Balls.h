#pragma once

#include "Canvas.h"
#include "SpriteSheet.h"

// The glossy balls: the still picture, the eight-frame hop of a selected ball and the seven
// frames of an explosion, for each of the seven colours.
namespace assetgen::balls {

struct Look {
    bool symbol = true;
    double whiten = 0;  // 0 the ball's colour, 1 white
    double scaleX = 1;  // squash and stretch about the ball's lowest point
    double scaleY = 1;
};

// A ball of colour 1..7 centred at (cx, cy); the other families reuse it (logo, slots).
void draw(cairo_t* cr, int colour, double cx, double cy, double radius, const Look& look = {});

Canvas still(int colour);
Canvas selected(int colour, int frame);   // 1..8
Canvas explosion(int colour, int frame);  // 2..8
// selection_ring.png, a frame of the ball sheet on the ball's canvas: four thick light arcs with a
// dark edge around the selected ball, so it reads at a glance in any colour vision or in grey.
Canvas selectionRing();

// "ball_%d.png", "sel_%d_%d.png" and "exp_%d%d.png" for every colour, packed.
const SpriteSheet& sheet();

}  // namespace assetgen::balls
