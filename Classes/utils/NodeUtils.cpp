/*
 * Measures, scales and builds widgets for the screens without keeping any state of its own. Sizes
 * are worked out from the content size and the node's own scale, so a parent's scale is not
 * included. The setters replace the current scale, while shrinkToWidth and setChildrenScale start
 * from it. The factory functions set the shared font, size and easing rate in one place, and both
 * toggle builders end in one helper that checks the images.
 */
#include "utils/NodeUtils.h"

#include "engine/actions/EaseOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemToggle.h"
#include "engine/ui/Scale9Sprite.h"

namespace {

constexpr const char* kButtonFont = "arial.ttf";
constexpr float kButtonFontSize = 18.0f;
constexpr float kSlideEaseRate = 2.0f;

engine::MenuItemToggle* makeToggle(engine::MenuItem::Callback callback, engine::MenuItem* first,
                                   engine::MenuItem* second) {
    // A toggle with one picture missing would not toggle visibly; refuse it whole.
    if (first == nullptr || second == nullptr) {
        return nullptr;
    }
    return engine::MenuItemToggle::createWithCallback(std::move(callback), {first, second});
}

}  // namespace

float NodeUtils::getScaledWidth(engine::Node* node) {
    return node->getContentSize().width * node->getScaleX();
}

float NodeUtils::getScaledHeight(engine::Node* node) {
    return node->getContentSize().height * node->getScaleY();
}

void NodeUtils::setScaledWidth(engine::Node* node, float width) {
    // Works from the unscaled width, so earlier x scaling does not add up: content 200 wide set to
    // 50 gets scale 0.25 whatever it had before. The y scale stays as it was.
    node->setScaleX(width / node->getContentSize().width);
}

void NodeUtils::setScaledWidthWithConstraint(engine::Node* node, float width) {
    node->setScale(width / node->getContentSize().width);
}

void NodeUtils::shrinkToWidth(engine::Node* node, float width) {
    const float shown = getScaledWidth(node);
    // A node without content has a shown width of 0 and stops here, which also rules out a
    // division by zero below.
    if (width > 0.0f && shown > width) {
        // Content 200 wide at scale 1.5 shows 300; for a width of 150 the scale becomes 1.5 * 150
        // / 300 = 0.75. Both axes get this value, so a separate y scale is lost. A later, shorter
        // text does not grow back by itself: reset the scale before calling again.
        node->setScale(node->getScaleX() * width / shown);
    }
}

void NodeUtils::setScaledHeight(engine::Node* node, float height) {
    node->setScaleY(height / node->getContentSize().height);
}

void NodeUtils::setScaledHeightWithConstraint(engine::Node* node, float height) {
    node->setScale(height / node->getContentSize().height);
}

engine::Rect NodeUtils::rect(engine::Node* node) {
    const engine::Point position = node->getPosition();
    const engine::Point anchor = node->getAnchorPoint();
    const float width = getScaledWidth(node);
    const float height = getScaledHeight(node);
    // The anchor is a fraction of the size, so a node at x 100 with anchor 0.5 and shown width 40
    // has its left edge at 80.
    return engine::Rect(position.x - anchor.x * width, position.y - anchor.y * height, width,
                        height);
}

engine::RefVector<engine::Node> NodeUtils::getDescendants(engine::Node* node) {
    engine::RefVector<engine::Node> descendants;
    if (node == nullptr) {
        return descendants;
    }
    const engine::RefVector<engine::Node> children = node->getChildren();
    for (engine::Node* child : children) {
        descendants.pushBack(child);
        // The child goes in before its own subtree: for B holding C, followed by D, the order is
        // B, C, D. Each level copies the lists from below it, so deep trees cost more than one
        // pass.
        for (engine::Node* below : getDescendants(child)) {
            descendants.pushBack(below);
        }
    }
    return descendants;
}

engine::Button* NodeUtils::createButton(const std::string& title) {
    return engine::Button::create(title, kButtonFont, kButtonFontSize);
}

engine::Scale9Sprite* NodeUtils::createWholePicture(const std::string& file) {
    engine::Scale9Sprite* picture = engine::Scale9Sprite::create(file);
    if (picture != nullptr) {
        // Insets as large as the picture make all of it the stretching part, leaving no fixed
        // border.
        picture->setCapInsets(engine::Rect(engine::Point(0, 0), picture->getOriginalSize()));
    }
    return picture;
}

void NodeUtils::setChildrenScale(engine::Node* node, float factor) {
    const engine::RefVector<engine::Node> children = node->getChildren();
    for (engine::Node* child : children) {
        // The factor applies to the current scale, so repeated calls build up: 0.5 twice leaves a
        // quarter. The node's own scale is untouched.
        child->setScale(child->getScale() * factor);
    }
}

engine::MenuItemToggle* NodeUtils::createMenuItemToggle(
    engine::Ref* /*target*/, engine::MenuItem::Callback callback, const std::string& normal0,
    const std::string& selected0, const std::string& normal1, const std::string& selected1) {
    return makeToggle(std::move(callback), engine::MenuItemImage::create(normal0, selected0),
                      engine::MenuItemImage::create(normal1, selected1));
}

engine::MenuItemToggle* NodeUtils::createMenuItemToggle(
    engine::Ref* /*target*/, engine::MenuItem::Callback callback, const std::string& normal0,
    const std::string& selected0, const std::string& disabled0, const std::string& normal1,
    const std::string& selected1, const std::string& disabled1) {
    return makeToggle(std::move(callback),
                      engine::MenuItemImage::create(normal0, selected0, disabled0),
                      engine::MenuItemImage::create(normal1, selected1, disabled1));
}

engine::EaseOut* NodeUtils::createMoveByAction(float duration, const engine::Point& offset) {
    // The move is relative to where the node stands when the action starts, so running it again
    // shifts the node by the offset once more.
    return engine::EaseOut::create(engine::MoveBy::create(duration, offset), kSlideEaseRate);
}
