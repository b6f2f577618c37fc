/*
 * Creates the tray sprite and leaves initialisation to the base class.
 */
#include "sprites/PowerTraySprite.h"

PowerTraySprite* PowerTraySprite::create() {
    return engine::createAutoreleased<PowerTraySprite>();
}

bool PowerTraySprite::init() {
    return Sprite::init();
}
