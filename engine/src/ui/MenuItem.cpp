#include "engine/ui/MenuItem.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback) {
    return createAutoreleased<MenuItem>(
        [&](MenuItem& item) { return item.initWithCallback(std::move(callback)); });
}

bool MenuItem::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Point(0.5f, 0.5f));
    return true;
}

bool MenuItem::initWithCallback(Callback callback) {
    if (!init()) {
        return false;
    }
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (enabled_ && callback_) {
        // The callback may drop the last other reference to this item (a screen going away).
        retain();
        const Callback callback = callback_;
        callback(this);
        release();
    }
}

}  // namespace engine
