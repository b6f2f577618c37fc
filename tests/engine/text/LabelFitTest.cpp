/*
 * Checks how a label fits its text into a given width: it first shrinks the font down to a
 * smallest scale, then breaks lines, while getString still returns the unbroken text. The tests
 * compare that with getShownString and getShownFontSize, which tell what is really drawn. Rooms
 * are mostly derived from measured widths, since these depend on the font. The last test follows
 * the same fitting through a button's title.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "support/WidgetFixture.h"

namespace {

using engine::Label;
using sorvel::test::kDejaVu;

class LabelFitTest : public sorvel::test::WidgetFixture {
  protected:
    // Skipping in SetUp keeps the test body from running, so no test measures text without the
    // font.
    void SetUp() override {
        if (!sorvel::test::hasDejaVu()) {
            GTEST_SKIP() << "DejaVu fonts are not installed";
        }
    }
    // Measures a fresh label with no fit width set, which gives the unshrunk width at the size of
    // 16 that the cases use.
    static float naturalWidth(const std::string& text) {
        return Label::create(text, kDejaVu, 16)->getContentSize().width;
    }
};

TEST_F(LabelFitTest, TextShrinksThenWrapsInsideItsRoomAndKeepsItsString) {
    struct Case {
        const char* name;
        std::string text;
        float room;
        bool shrinks;
        bool wraps;
    };
    // At nine tenths of its natural width a text needs shrinking alone. The long sentence in 120
    // needs line breaks as well, while the single word in 40 shrinks but has no space to break at.
    const Case cases[] = {
        {"fits", "Music", 200, false, false},
        {"a little long", "Einstellungen", naturalWidth("Einstellungen") * 0.9f, true, false},
        {"far too long", "Najlepsze wyniki gracza w tym trybie", 120, true, true},
        {"one long word", "Bezkonkurencyjnie", 40, true, false},
    };
    for (const Case& c : cases) {
        Label* label = Label::create(c.text, kDejaVu, 16);
        label->setFitWidth(c.room);
        EXPECT_EQ(label->getString(), c.text) << c.name;
        EXPECT_GE(label->getShownFontSize(), 16 * Label::kMinimumFitScale) << c.name;
        // Compares two truths: a label that should not shrink must show exactly the full 16 or
        // more, and one that should must show less.
        EXPECT_EQ(label->getShownFontSize() < 16, c.shrinks) << c.name;
        EXPECT_EQ(label->getShownString().find('\n') != std::string::npos, c.wraps) << c.name;
        // Only a single word wider than the room at the smallest size may stand out.
        const bool oneWord = c.text.find(' ') == std::string::npos;
        if (!oneWord) {
            EXPECT_LE(label->getContentSize().width, c.room + 0.5f) << c.name;
        }
    }
}

TEST_F(LabelFitTest, ATextTheSmallestSizeFitsIsShrunkNotWrapped) {
    // Glyphs snap to whole pixels: the width's own ratio can leave the text a pixel too wide.
    const std::string text = "Noch kein Rekord";
    // Tries rooms from 78 to about 99 percent of the natural width in steps of one percent, so
    // that rounding trouble at a single width cannot slip through. The lowest ratio has to stay
    // within what shrinking alone can reach, or a line break would be right.
    for (float ratio = 0.78f; ratio < 1.0f; ratio += 0.01f) {
        Label* label = Label::create(text, kDejaVu, 10);
        const float room = Label::create(text, kDejaVu, 10)->getContentSize().width * ratio;
        label->setFitWidth(room);
        EXPECT_EQ(label->getShownString(), text) << ratio;
        EXPECT_LE(label->getContentSize().width, room + 0.5f) << ratio;
    }
}

TEST_F(LabelFitTest, ARoomOfNothingOrANewTextFitsAnew) {
    Label* label = Label::create("Najlepsze wyniki gracza", kDejaVu, 16);
    const float natural = label->getContentSize().width;
    label->setFitWidth(natural / 2);
    EXPECT_LE(label->getContentSize().width, natural / 2 + 0.5f);
    // The fit width outlives a change of text, and fitting starts again from the full size: the
    // short text returns to 16 instead of keeping the shrunken size. Setting the width to 0
    // afterwards lifts the limit, so the long text gets its natural width back.
    label->setString("OK");
    EXPECT_EQ(label->getShownFontSize(), 16);
    label->setString("Najlepsze wyniki gracza");
    label->setFitWidth(0);
    EXPECT_FLOAT_EQ(label->getContentSize().width, natural);
}

TEST_F(LabelFitTest, AButtonOfFixedSizeFitsItsTitle) {
    engine::Button* button = engine::Button::create("Продолжить игру сейчас", kDejaVu, 17);
    ASSERT_NE(button, nullptr);
    // The preferred size fixes the button's width, so the title has to give way; the second button
    // below gets no such size and keeps its title at 17.
    button->setPreferredSize(engine::Size(120, 40));
    EXPECT_LE(button->getTitleLabel()->getContentSize().width, 120.0f);
    EXPECT_FLOAT_EQ(button->getContentSize().width, 120.0f);
    // A button that sizes itself grows with its title instead.
    engine::Button* free = engine::Button::create("Продолжить игру сейчас", kDejaVu, 17);
    EXPECT_EQ(free->getTitleLabel()->getShownFontSize(), 17);
}

}  // namespace
