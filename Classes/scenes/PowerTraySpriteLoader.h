/*
 * Ties PowerTraySprite to the engine's sprite loader through the ClassLoader template.
 */
#pragma once

#include "engine/scenefile/NodeLoader.h"
#include "scenes/ClassLoader.h"
#include "sprites/PowerTraySprite.h"

class PowerTraySpriteLoader
    : public ClassLoader<PowerTraySpriteLoader, PowerTraySprite, engine::SpriteLoader> {};
