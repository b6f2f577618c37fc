/*
 * Ties NextBallsSprite to the engine's sprite loader through the ClassLoader template.
 */
#pragma once

#include "engine/scenefile/NodeLoader.h"
#include "scenes/ClassLoader.h"
#include "sprites/NextBallsSprite.h"

class NextBallsSpriteLoader
    : public ClassLoader<NextBallsSpriteLoader, NextBallsSprite, engine::SpriteLoader> {};
