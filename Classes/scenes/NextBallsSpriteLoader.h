#pragma once

#include "engine/NodeLoader.h"
#include "scenes/ClassLoader.h"
#include "sprites/NextBallsSprite.h"

class NextBallsSpriteLoader
    : public ClassLoader<NextBallsSpriteLoader, NextBallsSprite, engine::SpriteLoader> {};
