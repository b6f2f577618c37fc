/*
 * Checks the node helpers of NodeUtils and the date texts of Utils. The node tests build small
 * trees or widgets on WidgetFixture, call one helper and read back scales, order, pictures or
 * position; the fixture's backend supplies the time for the move. The date tests need no fixture,
 * but the last one starts this same program again as a child with another time zone, and an
 * environment variable tells the two roles apart.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/actions/EaseOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemToggle.h"
#include "support/ChildProcess.h"
#include "support/WidgetFixture.h"
#include "utils/NodeUtils.h"
#include "utils/Utils.h"

namespace {

using engine::Node;
using engine::Point;
using engine::Rect;
using engine::Size;

// The default size keeps the sums easy: on a width of 100, a scaled width of 50 means an x scale
// of 0.5.
Node* makeNode(const std::string& name, Size size = Size(100, 50)) {
    Node* node = Node::create();
    node->setName(name);
    node->setContentSize(size);
    return node;
}

class NodeUtilsTest : public sorvel::test::WidgetFixture {};

TEST_F(NodeUtilsTest, SizesAndTheRectangleFollowTheScale) {
    Node* node = makeNode("panel");
    node->setScale(2, 3);
    node->setAnchorPoint(Point(0.5f, 0.5f));
    node->setPosition(300, 200);
    EXPECT_FLOAT_EQ(NodeUtils::getScaledWidth(node), 200);
    EXPECT_FLOAT_EQ(NodeUtils::getScaledHeight(node), 150);
    // The anchor lies in the middle, so half the scaled size is taken off the position: 300 - 200
    // / 2 = 200 and 200 - 150 / 2 = 125.
    EXPECT_EQ(NodeUtils::rect(node), Rect(200, 125, 200, 150));

    struct Case {
        const char* name;
        void (*set)(Node*, float);
        float target;
        float scaleX;
        float scaleY;
    };
    // The node enters with scales 2 and 3. Width 50 of 100 sets x to 0.5 and leaves y at 3; the
    // ratio form then brings y to 0.5 as well. Height 100 of 50 sets y to 2 alone, and 25 of 50
    // puts both at 0.5. Reordering the rows would change the expected values.
    const Case cases[] = {
        {"width", NodeUtils::setScaledWidth, 50, 0.5f, 3},
        {"width kept in ratio", NodeUtils::setScaledWidthWithConstraint, 50, 0.5f, 0.5f},
        {"height", NodeUtils::setScaledHeight, 100, 0.5f, 2},
        {"height kept in ratio", NodeUtils::setScaledHeightWithConstraint, 25, 0.5f, 0.5f},
    };
    // Each case starts from where the one before left the node.
    for (const Case& c : cases) {
        c.set(node, c.target);
        EXPECT_FLOAT_EQ(node->getScaleX(), c.scaleX) << c.name;
        EXPECT_FLOAT_EQ(node->getScaleY(), c.scaleY) << c.name;
    }
}

// A text that must keep to one line is drawn smaller to fit its room, both ways alike, and
// never larger than it was.
TEST_F(NodeUtilsTest, ShrinkingToAWidthOnlyEverShrinks) {
    struct Case {
        const char* name;
        float scale;  // the node's before, on a content width of 100
        float room;
        float expected;
    };
    // The room is compared with the scaled width, not the content width: at scale 0.5 the node is
    // 50 wide, so a room of 40 gives 0.5 * 40 / 50 = 0.4. A room of 0 means no limit and must not
    // shrink the node to nothing.
    const Case cases[] = {
        {"too wide: drawn smaller", 1.0f, 80, 0.8f},
        {"already scaled, still too wide", 0.5f, 40, 0.4f},
        {"fits: left as it is", 1.0f, 120, 1.0f},
        {"fits exactly", 0.5f, 50, 0.5f},
        {"no room given: left as it is", 1.0f, 0, 1.0f},
    };
    for (const Case& c : cases) {
        Node* node = makeNode("text");
        node->setScale(c.scale);
        NodeUtils::shrinkToWidth(node, c.room);
        EXPECT_FLOAT_EQ(node->getScaleX(), c.expected) << c.name;
        EXPECT_FLOAT_EQ(node->getScaleY(), c.expected) << c.name;
    }
}

TEST_F(NodeUtilsTest, DescendantsComeDepthFirstInChildOrder) {
    Node* root = makeNode("root");
    Node* a = makeNode("A");
    Node* b = makeNode("B");
    root->addChild(a);
    root->addChild(b);
    a->addChild(makeNode("A1"));
    a->getChildren()[0]->addChild(makeNode("A1a"));
    b->addChild(makeNode("B1"));

    std::vector<std::string> names;
    for (Node* node : NodeUtils::getDescendants(root)) {
        names.push_back(node->getName());
    }
    // A whole branch is listed before the next sibling starts, and the root itself is left out.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "A1", "A1a", "B", "B1"}));
    // A null root and a node without children both give an empty list.
    EXPECT_TRUE(NodeUtils::getDescendants(nullptr).empty());
    EXPECT_TRUE(NodeUtils::getDescendants(b->getChildren()[0]).empty());
}

TEST_F(NodeUtilsTest, ChildrenScaleLeavesGrandchildrenAlone) {
    Node* root = makeNode("root");
    Node* first = makeNode("first");
    Node* second = makeNode("second");
    Node* grandchild = makeNode("grandchild");
    second->setScale(1.2f, 0.5f);
    grandchild->setScale(1.5f);
    root->addChild(first);
    root->addChild(second);
    second->addChild(grandchild);

    // The factor multiplies a child's present x scale, and the result goes to both axes. For the
    // second child 1.2 * 0.8333 = 0.99996, hence the looser comparison; its y scale of 0.5 is
    // overwritten, not multiplied.
    NodeUtils::setChildrenScale(root, 0.8333f);
    EXPECT_FLOAT_EQ(first->getScaleX(), 0.8333f);
    EXPECT_FLOAT_EQ(first->getScaleY(), 0.8333f);
    EXPECT_NEAR(second->getScaleX(), 1.0f, 1e-4);
    EXPECT_NEAR(second->getScaleY(), 1.0f, 1e-4);  // from the x scale
    EXPECT_FLOAT_EQ(grandchild->getScale(), 1.5f);
}

// Target for the member-function form of the toggle. It notes the selected index at the moment of
// the call, which shows whether the toggle had already switched by then.
struct Listener : engine::Ref {
    void onToggle(engine::Ref* sender) {
        senders.push_back(sender);
        auto* toggle = static_cast<engine::MenuItemToggle*>(sender);
        states.push_back(static_cast<int>(toggle->getSelectedIndex()));
    }
    std::vector<engine::Ref*> senders;
    std::vector<int> states;
};

TEST_F(NodeUtilsTest, TogglesStartAtZeroAndSwitchBeforeCallingBack) {
    // Each picture has a width of its own, so its place in the toggle shows which file it is.
    const char* const names[] = {"a.png", "b.png", "c.png", "d.png", "e.png", "f.png"};
    // The widths run from 10 for a.png to 15 for f.png.
    for (int i = 0; i < 6; ++i) {
        writeImage(names[i], 10 + i, 20);
    }
    // A picture that was not given counts as width 0, which matches the zeros in the table below.
    const auto widthOf = [](engine::Node* image) {
        return image != nullptr ? image->getContentSize().width : 0.0f;
    };
    Listener listener;
    std::vector<engine::Ref*> lambdaSenders;
    std::vector<int> lambdaStates;
    // The lambda holds references to the two vectors above, so they have to outlive the toggles'
    // last activation.
    const auto callback = [&](engine::Ref* sender) {
        lambdaSenders.push_back(sender);
        lambdaStates.push_back(
            static_cast<int>(static_cast<engine::MenuItemToggle*>(sender)->getSelectedIndex()));
    };

    // One way of creating a toggle, with pointers to the lists its callback fills, so that a
    // single loop can check both callback forms.
    struct Variant {
        const char* name;
        engine::MenuItemToggle* toggle;
        std::vector<engine::Ref*>* senders;
        std::vector<int>* states;
        // Widths of normal, selected and disabled picture of state 0, then of state 1; 0: none.
        std::vector<float> widths;
    };
    // Four files give normal and selected pictures for two states; six add a disabled picture
    // after each pair. This shifts the meaning of the third file: c.png is state 1's normal
    // picture among four, but state 0's disabled one among six.
    const Variant variants[] = {
        {"member, four",
         NodeUtils::createMenuItemToggle(&listener, &Listener::onToggle, "a.png", "b.png", "c.png",
                                         "d.png"),
         &listener.senders,
         &listener.states,
         {10, 11, 0, 12, 13, 0}},
        {"function, four",
         NodeUtils::createMenuItemToggle(&listener, callback, "a.png", "b.png", "c.png", "d.png"),
         &lambdaSenders,
         &lambdaStates,
         {10, 11, 0, 12, 13, 0}},
        {"member, six",
         NodeUtils::createMenuItemToggle(&listener, &Listener::onToggle, "a.png", "b.png", "c.png",
                                         "d.png", "e.png", "f.png"),
         &listener.senders,
         &listener.states,
         {10, 11, 12, 13, 14, 15}},
        {"function, six",
         NodeUtils::createMenuItemToggle(&listener, callback, "a.png", "b.png", "c.png", "d.png",
                                         "e.png", "f.png"),
         &lambdaSenders,
         &lambdaStates,
         {10, 11, 12, 13, 14, 15}},
    };
    for (const Variant& v : variants) {
        ASSERT_NE(v.toggle, nullptr) << v.name;
        // The two member variants write to the same lists, as do the two function variants, so the
        // entries of an earlier round must go first.
        v.senders->clear();
        v.states->clear();
        ASSERT_EQ(v.toggle->getSubItems().size(), 2u) << v.name;
        EXPECT_EQ(v.toggle->getSelectedIndex(), 0u) << v.name;
        std::vector<float> widths;
        for (engine::MenuItem* item : v.toggle->getSubItems()) {
            // The cast relies on the helper building its states from image items; the list itself
            // holds plain MenuItem pointers.
            auto* image = static_cast<engine::MenuItemImage*>(item);
            widths.push_back(widthOf(image->getNormalImage()));
            widths.push_back(widthOf(image->getSelectedImage()));
            widths.push_back(widthOf(image->getDisabledImage()));
        }
        EXPECT_EQ(widths, v.widths) << v.name;

        v.toggle->activate();
        v.toggle->activate();
        // Two activations go from 0 to 1 and back to 0. A callback made before the switch would
        // have recorded 0, 1 instead.
        EXPECT_EQ(*v.states, (std::vector<int>{1, 0})) << v.name;
        EXPECT_EQ(*v.senders, (std::vector<engine::Ref*>{v.toggle, v.toggle})) << v.name;
    }
    // One picture that can't be loaded makes the whole call return null rather than a toggle with
    // an empty state.
    EXPECT_EQ(NodeUtils::createMenuItemToggle(&listener, callback, "a.png", "b.png", "missing.png",
                                              "d.png"),
              nullptr);
}

TEST_F(NodeUtilsTest, AButtonTitledInArialAtEighteen) {
    if (!sorvel::test::hasDejaVu()) {
        GTEST_SKIP() << "DejaVu fonts are not installed";
    }
    // The button asks for arial.ttf by name, so another installed font is copied under that name.
    // The test looks at the name and size, not at the shapes of the letters.
    std::filesystem::copy_file(sorvel::test::kDejaVu, resources.file("arial.ttf"));
    engine::Button* button = NodeUtils::createButton("Resume");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTitle(), "Resume");
    EXPECT_EQ(button->getTitleLabel()->getFontFile(), "arial.ttf");
    EXPECT_FLOAT_EQ(button->getTitleLabel()->getFontSize(), 18);
}

TEST_F(NodeUtilsTest, TheSlideMoveEasesOutAtRateTwo) {
    engine::EaseOut* move = NodeUtils::createMoveByAction(0.3f, Point(-320, 0));
    ASSERT_NE(move, nullptr);
    EXPECT_FLOAT_EQ(move->getRate(), 2.0f);
    EXPECT_FLOAT_EQ(move->getDuration(), 0.3f);

    Node* node = makeNode("screen");
    scene->addChild(node);
    node->runAction(move);
    // Half of the 0.3 seconds at rate 2 gives 0.5 to the power 1/2, about 0.7071, so the node
    // stands near -226. The tolerance of 2 leaves room for rounding of the time.
    backend.advance(0.15f);
    // Half the time covers sqrt(1/2) of the way.
    EXPECT_NEAR(node->getPositionX(), -320 * 0.7071f, 2.0f);
    // The total of 0.35 seconds passes the end of the move; the node must stop exactly on its
    // target and not run beyond it.
    backend.advance(0.2f);
    EXPECT_EQ(node->getPosition(), Point(-320, 0));
}

TEST(Utils, DatesAreDayMonthAndTheFullYear) {
    // std::tm counts months from 0 and years from 1900, so month 2 is March. The first date also
    // checks the leading zeros, the second the last day and month of a year.
    std::tm date{};
    date.tm_mday = 5;
    date.tm_mon = 2;
    date.tm_year = 2007 - 1900;
    EXPECT_EQ(Utils::getDateString(date), "05/03/2007");
    date.tm_mday = 31;
    date.tm_mon = 11;
    date.tm_year = 2030 - 1900;
    EXPECT_EQ(Utils::getDateString(date), "31/12/2030");

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string today = Utils::getCurrentDateString();
    // Compare the year only, so a test run at midnight still agrees.
    EXPECT_EQ(today.size(), 10u);
    // Position 6 is just behind the day, the month and their two slashes.
    EXPECT_EQ(today.substr(6), std::to_string(local.tm_year + 1900));
}

// The local date of a moment as the C library formats it.
std::string localDate(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    // The text takes ten characters and a closing zero, which fits in 16.
    char text[16];
    std::strftime(text, sizeof text, "%d/%m/%Y", &local);
    return text;
}

// Set in the child's environment only. Its presence, whatever its value, selects the child's
// branch of the test below.
constexpr const char* kDateChild = "SORVEL_DATE_CHILD";

// Run in a child with a time zone far from UTC (a test run in UTC cannot tell local time from
// UTC): 14 hours ahead and 12 behind, between them a different date from UTC's at any hour.
TEST(Utils, TodayIsTheLocalDateInZonesFarFromUtc) {
    // The child's branch must come first and return, or the child would start children of its own.
    if (std::getenv(kDateChild) != nullptr) {
        // The clock is read on both sides of the call because midnight may pass in between; the
        // date must then agree with one of the two readings.
        const std::time_t before = std::time(nullptr);
        const std::string today = Utils::getCurrentDateString();
        const std::time_t after = std::time(nullptr);
        // Either side of a midnight that passed meanwhile.
        EXPECT_TRUE(today == localDate(before) || today == localDate(after))
            << today << " in " << std::getenv("TZ");
        return;
    }
    // readlink writes no closing zero. The zero-filled buffer and the length of one less than its
    // size keep the path terminated.
    std::vector<char> self(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
    ASSERT_GT(length, 0);
    // POSIX zone strings count the offset westwards, so "<+14>-14" is 14 hours ahead of UTC. That
    // zone has tomorrow's date from 10:00 UTC on, and the other has yesterday's until 12:00 UTC,
    // so one of them differs at any hour.
    for (const std::string zone : {"<+14>-14", "<-12>+12"}) {
        // env sets both variables before the program starts, so the child has its zone from the
        // beginning. The filter keeps it to this one test.
        const sorvel::test::ProcessResult child = sorvel::test::runProcess(
            {"env", "TZ=" + zone, std::string(kDateChild) + "=1", self.data(),
             "--gtest_filter=Utils.TodayIsTheLocalDateInZonesFarFromUtc"});
        EXPECT_EQ(child.status, 0) << zone << "\n" << child.output;
        // The exit status alone is not enough: a filter that matches nothing, for instance after
        // the test is renamed, also ends with 0.
        EXPECT_NE(child.output.find("[  PASSED  ] 1 test"), std::string::npos) << zone << "\n"
                                                                               << child.output;
    }
}

}  // namespace
