/*
 * Builds a marker from solid bars and keeps at most one of them on a picture of cells. No pointer
 * to it is stored: show adds it under a fixed child name, and shownOn and hide find it again by
 * that name. show clears the earlier marker before it makes the new one, so a failed creation
 * leaves none on display.
 */
#include "sprites/HintMarkerSprite.h"

#include "engine/ui/Sprite.h"

namespace {

const engine::Color3B kAccent(255, 200, 101);
const engine::Color3B kEdge(26, 28, 64);
// In points: how far the brackets sit inside the cell, how long each arm is, how thick.
constexpr float kInset = 3.0f;
constexpr float kArm = 9.0f;
constexpr float kThickness = 3.0f;
constexpr float kEdgeWidth = 1.0f;

}  // namespace

HintMarkerSprite* HintMarkerSprite::create(const engine::Size& cellSize) {
    return engine::createAutoreleased<HintMarkerSprite>(
        [&](HintMarkerSprite& marker) { return marker.initWithCell(cellSize); });
}

bool HintMarkerSprite::initWithCell(const engine::Size& cellSize) {
    // Two insets and two arms must fit along each side, so a cell of 24 points or less (2 * (3 +
    // 9)) is refused; otherwise opposite brackets would meet.
    if (!Node::init() || cellSize.width <= 2 * (kInset + kArm) ||
        cellSize.height <= 2 * (kInset + kArm)) {
        return false;
    }
    // One corner's two arms, mirrored into the four corners; the dark edge is drawn first, a
    // little larger, under each arm.
    const float x = cellSize.width / 2 - kInset;
    const float y = cellSize.height / 2 - kInset;
    // Colour is the outer loop so that both edge bars of a corner lie under both accent bars; arm
    // by arm, the second edge would cover part of the first accent.
    for (const engine::Color3B& colour : {kEdge, kAccent}) {
        const float grow = colour == kEdge ? 2 * kEdgeWidth : 0.0f;
        for (const float sx : {-1.0f, 1.0f}) {
            for (const float sy : {-1.0f, 1.0f}) {
                // In a 40-point cell x and y are 17, so the top right horizontal arm is centred at
                // (12.5, 15.5) and spans 8 to 17 across.
                const struct {
                    engine::Size size;
                    engine::Point centre;
                } arms[] = {
                    {{kArm + grow, kThickness + grow},
                     {sx * (x - kArm / 2), sy * (y - kThickness / 2)}},
                    {{kThickness + grow, kArm + grow},
                     {sx * (x - kThickness / 2), sy * (y - kArm / 2)}},
                };
                for (const auto& arm : arms) {
                    if (engine::Sprite* bar = engine::Sprite::createSolid(arm.size, colour)) {
                        bar->setPosition(arm.centre);
                        addChild(bar);
                    }
                }
            }
        }
    }
    return true;
}

HintMarkerSprite* HintMarkerSprite::show(engine::Node* cells, const engine::Size& square,
                                         const engine::Point& at, const Cell& target) {
    if (cells == nullptr) {
        return nullptr;
    }
    hide(cells);
    HintMarkerSprite* marker = create(square);
    if (marker == nullptr) {
        return nullptr;
    }
    marker->cell = target;
    marker->setPosition(at);
    cells->addChild(marker, kZOrder, kName);
    return marker;
}

HintMarkerSprite* HintMarkerSprite::shownOn(const engine::Node* cells) {
    return cells != nullptr ? dynamic_cast<HintMarkerSprite*>(cells->getChildByName(kName))
                            : nullptr;
}

void HintMarkerSprite::hide(engine::Node* cells) {
    if (HintMarkerSprite* marker = shownOn(cells)) {
        marker->removeFromParent();
    }
}
