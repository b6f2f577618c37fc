#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefVector.h"
#include "engine/ui/MenuItem.h"

namespace engine {
class Button;
class Scale9Sprite;
class EaseOut;
class MenuItemToggle;
class Node;
class Ref;
}  // namespace engine

// Size, layout and widget helpers the screens share. Sizes are content size times scale;
// rotation and skew are left out everywhere.
class NodeUtils {
  public:
    NodeUtils() = delete;

    static float getScaledWidth(engine::Node* node);
    static float getScaledHeight(engine::Node* node);
    // The setters divide by the content size: give them nodes that have one.
    static void setScaledWidth(engine::Node* node, float width);
    // Scales both axes alike, keeping the aspect ratio.
    static void setScaledWidthWithConstraint(engine::Node* node, float width);
    // Draws the node smaller, both axes alike, when it is wider than width; never larger.
    // For texts that must stay on one line whatever their length: names, numbers, counters.
    static void shrinkToWidth(engine::Node* node, float width);
    static void setScaledHeight(engine::Node* node, float height);
    static void setScaledHeightWithConstraint(engine::Node* node, float height);
    // The node's box in its parent's coordinates.
    static engine::Rect rect(engine::Node* node);
    // Every node below, depth first, each child before its own descendants; empty for null.
    static engine::RefVector<engine::Node> getDescendants(engine::Node* node);
    // A text button in "arial.ttf" at size 18; null when the font cannot be had.
    static engine::Button* createButton(const std::string& title);
    // A button background that scales as a whole picture (no edges kept at their size), for a
    // pictured button shown at another size than drawn. Null without the picture.
    static engine::Scale9Sprite* createWholePicture(const std::string& file);
    // Multiplies the scale of each direct child (both axes set from its x scale).
    static void setChildrenScale(engine::Node* node, float factor);

    // Two-state image toggles: state 0 shows the first images, each press switches state and
    // then calls back with the toggle as sender. Null when an image cannot be had.
    template <class Target>
    static engine::MenuItemToggle* createMenuItemToggle(
        Target* target, void (Target::*handler)(engine::Ref*), const std::string& normal0,
        const std::string& selected0, const std::string& normal1, const std::string& selected1) {
        return createMenuItemToggle(target, bind(target, handler), normal0, selected0, normal1,
                                    selected1);
    }
    // The target is not used; the callback carries what it needs.
    static engine::MenuItemToggle* createMenuItemToggle(
        engine::Ref* target, engine::MenuItem::Callback callback, const std::string& normal0,
        const std::string& selected0, const std::string& normal1, const std::string& selected1);
    template <class Target>
    static engine::MenuItemToggle* createMenuItemToggle(
        Target* target, void (Target::*handler)(engine::Ref*), const std::string& normal0,
        const std::string& selected0, const std::string& disabled0, const std::string& normal1,
        const std::string& selected1, const std::string& disabled1) {
        return createMenuItemToggle(target, bind(target, handler), normal0, selected0, disabled0,
                                    normal1, selected1, disabled1);
    }
    static engine::MenuItemToggle* createMenuItemToggle(
        engine::Ref* target, engine::MenuItem::Callback callback, const std::string& normal0,
        const std::string& selected0, const std::string& disabled0, const std::string& normal1,
        const std::string& selected1, const std::string& disabled1);

    // The eased move of the screen slides: fast first, slowing to a stop (ease-out, rate 2).
    static engine::EaseOut* createMoveByAction(float duration, const engine::Point& offset);

  private:
    template <class Target>
    static engine::MenuItem::Callback bind(Target* target, void (Target::*handler)(engine::Ref*)) {
        return [target, handler](engine::Ref* sender) { (target->*handler)(sender); };
    }
};
