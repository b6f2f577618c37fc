#pragma once

#include "engine/NodeLoader.h"
#include "scenes/ClassLoader.h"
#include "sprites/PowerTraySprite.h"

class PowerTraySpriteLoader
    : public ClassLoader<PowerTraySpriteLoader, PowerTraySprite, engine::SpriteLoader> {};
