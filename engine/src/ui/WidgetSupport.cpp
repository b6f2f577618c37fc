#include "WidgetSupport.h"

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace engine::widgets {

float contentScale() {
    const float factor = Director::getInstance()->getContentScaleFactor();
    // Callers divide by this value, so a factor that is zero, negative or not a number becomes 1.
    return factor > 0.0f ? factor : 1.0f;
}

Quad makeQuad(const Node& node, const Texture* texture, const Rect& textureRect, const Rect& rect,
              const AffineTransform& nodeToWorld) {
    Quad quad;
    quad.texture = texture;
    quad.textureRect = textureRect;
    quad.rect = rect;
    quad.transform = nodeToWorld;
    quad.color = node.getDisplayedColor();
    quad.opacity = node.getDisplayedOpacity();
    quad.zOrder = node.getLocalZOrder();
    return quad;
}

bool isShownOnStage(const Node& node) {
    if (!node.isRunning()) {
        return false;
    }
    for (const Node* current = &node; current != nullptr; current = current->getParent()) {
        if (!current->isVisible()) {
            return false;
        }
    }
    return true;
}

bool containsTouch(const Node& node, const Touch* touch) {
    if (touch == nullptr) {
        return false;
    }
    const Point local = node.convertTouchToNodeSpace(touch);
    // The touch is already in the node's own space, where the content starts at (0, 0), whatever
    // the node's position.
    return Rect(Point(), node.getContentSize()).containsPoint(local);
}

void listenOnStage(EventListenerTouchOneByOne* listener, Node* widget) {
    // A listener still registered from an earlier entry is not added a second time.
    if (!listener->isRegistered()) {
        widget->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, widget);
    }
}

void dropTouchListener(EventListenerTouchOneByOne*& listener, Node* widget) {
    if (listener != nullptr) {
        widget->getEventDispatcher()->removeEventListener(listener);
        listener->release();
        // Clearing the caller's pointer makes a second call do nothing.
        listener = nullptr;
    }
}

}  // namespace engine::widgets
