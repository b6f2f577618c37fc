#pragma once

#include "engine/base/Geometry.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Renderer.h"

namespace engine {
class Node;
class Texture;
class Touch;
}  // namespace engine

// Small pieces the widgets share; not part of the public engine headers.
namespace engine::widgets {

// Pixels of art per point; art is measured in pixels and placed in points.
float contentScale();

// A quad of `node` showing `textureRect` (texture pixels, top-left origin) over `rect` (the
// node's own space, points, y up), tinted and faded like the node.
Quad makeQuad(const Node& node, const Texture* texture, const Rect& textureRect, const Rect& rect,
              const AffineTransform& nodeToWorld);

// Whether the node could be seen and touched now: running, and it and every ancestor visible.
bool isShownOnStage(const Node& node);

// Whether the touch lies on the node's content rectangle (edges included).
bool containsTouch(const Node& node, const Touch* touch);

// The touch listener of a widget that takes touches (menus, buttons): it swallows what the widget
// claims and forwards every phase to the widget's handlers, given as member pointers so they can
// stay private. The caller keeps the returned reference and gives it back with dropTouchListener.
template <class Widget>
EventListenerTouchOneByOne* createTouchListener(Widget* widget,
                                                bool (Widget::*began)(Touch*, Event*),
                                                void (Widget::*moved)(Touch*, Event*),
                                                void (Widget::*ended)(Touch*, Event*),
                                                void (Widget::*cancelled)(Touch*, Event*)) {
    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    listener->retain();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [=](Touch* touch, Event* event) {
        return (widget->*began)(touch, event);
    };
    listener->onTouchMoved = [=](Touch* touch, Event* event) { (widget->*moved)(touch, event); };
    listener->onTouchEnded = [=](Touch* touch, Event* event) { (widget->*ended)(touch, event); };
    listener->onTouchCancelled = [=](Touch* touch, Event* event) {
        (widget->*cancelled)(touch, event);
    };
    return listener;
}

// Called from the widget's onEnter: the listener is registered on entering rather than at
// creation, so a widget cleaned up off stage works again when put back.
void listenOnStage(EventListenerTouchOneByOne* listener, Node* widget);

// Unregisters and releases the listener; for the widget's destructor.
void dropTouchListener(EventListenerTouchOneByOne*& listener, Node* widget);

}  // namespace engine::widgets
