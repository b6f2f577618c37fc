/*
 * Drives onAssignMember directly on the fixture's layer to pin down its contract: which names and
 * targets it accepts, what a node of the wrong type leaves behind, and who owns a bound node. The
 * log is part of that contract, because a mismatch shows there and not in the return value.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/BoardFixture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Scale9Sprite.h"
#include "scenes/GameLayer.h"
#include "sprites/PowerTraySprite.h"

namespace {

// How the game screen takes the members its scene file names.
class GameLayerBindingTest : public sorvel::test::BoardFixture {};

TEST_F(GameLayerBindingTest, ANodeOfTheWrongKindLeavesTheMemberNullWithItsAssertionLine) {
    struct Case {
        const char* name;
        // This number is part of the expected log text, so moving the assertions in GameLayer.h
        // means updating the table.
        int line;
        std::function<engine::Node*(GameLayer*)> member;
    };
    const Case cases[] = {
        {"spriteNextBalls", 37,
         [](GameLayer* l) -> engine::Node* { return l->getSpriteNextBalls(); }},
        {"spritePowerTray", 38,
         [](GameLayer* l) -> engine::Node* { return l->getSpritePowerTray(); }},
        {"spriteMode", 39, [](GameLayer* l) -> engine::Node* { return l->getSpriteMode(); }},
        {"labelScore", 40, [](GameLayer* l) -> engine::Node* { return l->getLabelScore(); }},
        {"textCounter", 41, [](GameLayer* l) -> engine::Node* { return l->getTextCounter(); }},
        {"spriteAwning", 43, [](GameLayer* l) -> engine::Node* { return l->getSpriteAwning(); }},
        {"buttonMenu", 44, [](GameLayer* l) -> engine::Node* { return l->getButtonMenu(); }},
        {"buttonUndo", 45, [](GameLayer* l) -> engine::Node* { return l->getUndoButton(); }},
        {"adsBackground", 46, [](GameLayer* l) -> engine::Node* { return l->getAdsBackground(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each member, so the count of 1 below belongs to this name alone.
        log.clear();
        // True says that the name was recognised, not that the node fitted; the member is null all
        // the same.
        EXPECT_TRUE(layer->onAssignMember(layer, c.name, engine::Node::create()));
        EXPECT_EQ(c.member(layer), nullptr);
        EXPECT_EQ(log.count(std::string("Assert failed: member \"") + c.name +
                            "\" is missing or of another kind (Classes/scenes/GameLayer.h, "
                            "function onAssignMember, line " +
                            std::to_string(c.line) + ")"),
                  1)
            << testing::PrintToString(log.texts());
    }
}

TEST_F(GameLayerBindingTest, OtherNamesAndOtherTargetsAreNotBound) {
    EXPECT_FALSE(layer->onAssignMember(layer, "spriteFoo", engine::Node::create()));
    // A known name is refused when the target is not the layer, and the label bound earlier stays
    // in place.
    EXPECT_FALSE(layer->onAssignMember(nullptr, "labelScore", engine::Node::create()));
    EXPECT_EQ(layer->getLabelScore(), labelScore);
    // The base's own names are the base's.
    EXPECT_TRUE(layer->onAssignMember(layer, "nodeTop", engine::Node::create()));
    EXPECT_EQ(log.countPrefix("Assert failed"), 0);
}

TEST_F(GameLayerBindingTest, MembersKeepACountedReferenceExceptTheBannerStrip) {
    // Only differences from a starting count are compared, so other holders of the label do not
    // matter.
    const unsigned held = labelScore->getReferenceCount();
    EXPECT_TRUE(layer->onAssignMember(layer, "labelScore", labelScore));
    EXPECT_EQ(labelScore->getReferenceCount(), held);  // bound already: nothing changes

    auto* other = sorvel::test::CountingLabel::create();
    const unsigned fresh = other->getReferenceCount();
    EXPECT_TRUE(layer->onAssignMember(layer, "labelScore", other));
    EXPECT_EQ(layer->getLabelScore(), other);
    // Replacing a member takes one reference on the new label and gives back the one held on the
    // old.
    EXPECT_EQ(other->getReferenceCount(), fresh + 1);
    EXPECT_EQ(labelScore->getReferenceCount(), held - 1);

    engine::Scale9Sprite* strip = engine::Scale9Sprite::create();
    const unsigned stripCount = strip->getReferenceCount();
    EXPECT_TRUE(layer->onAssignMember(layer, "adsBackground", strip));
    EXPECT_EQ(layer->getAdsBackground(), strip);
    // The count does not move, so the layer's pointer alone does not keep the strip alive.
    EXPECT_EQ(strip->getReferenceCount(), stripCount);
}

}  // namespace
