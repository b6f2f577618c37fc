/*
 * Reads scene files written as JSON text and checks the node graph that comes out, the order in
 * which members, callbacks and loaded notices are told, and the log lines for bad input. The
 * fixture prepares a loader library, pictures and a sprite sheet, and its read helper runs a new
 * reader for every text. RecordingLayer stands in as a root that takes bindings itself, while
 * OutsideAssigner hears what goes past the root. The log is shared by all reads of a test, so the
 * loops that count lines clear it before each case.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scenefile/NodeLoader.h"
#include "engine/scenefile/NodeLoaderLibrary.h"
#include "engine/scenefile/SceneFileCallbackResolver.h"
#include "engine/scenefile/SceneFileMemberAssigner.h"
#include "engine/scenefile/SceneFileNodeLoadedListener.h"
#include "engine/scenefile/SceneFileReader.h"
#include "engine/ui/BitmapFontLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemToggle.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"
#include "headless/TemporaryFolder.h"
#include "support/TestFonts.h"
#include "support/WidgetFixture.h"

namespace {

using engine::Node;
using engine::NodeKind;
using engine::Point;
using engine::SceneFileReader;
using engine::Size;
using Events = std::vector<std::string>;

// A screen-like root that keeps what the file binds to it and records every hook in order.
class RecordingLayer : public engine::Layer,
                       public engine::SceneFileMemberAssigner,
                       public engine::SceneFileCallbackResolver,
                       public engine::SceneFileNodeLoadedListener {
  public:
    static RecordingLayer* create() {
        return engine::createAutoreleased<RecordingLayer>(
            [](RecordingLayer& layer) { return layer.init(); });
    }

    // Writes the event down before deciding, so a refused name still shows in events but never in
    // members. Returning false passes the member on to the reader's own assigner, if it was given
    // one.
    bool onAssignMember(engine::Ref* target, const char* name, Node* node) override {
        events.push_back(std::string("assign ") + name);
        if (target != this || std::string(name) == "refused") {
            return false;
        }
        members.emplace_back(name, node);
        return true;
    }
    // Knows a single name; any other gives an empty callback, which the reader reports in the log.
    engine::MenuItem::Callback onResolveMenuItemCallback(engine::Ref*, const char* name) override {
        events.push_back(std::string("item ") + name);
        if (std::string(name) != "onPlayClicked") {
            return {};
        }
        // The handler holds a bare pointer to the layer, so it must not be called after the layer
        // is gone.
        return [this](engine::Ref* sender) { pressedBy.push_back(sender); };
    }
    engine::Button::Handler onResolveControlCallback(engine::Ref*, const char* name) override {
        events.push_back(std::string("control ") + name);
        if (std::string(name) != "onUndoClicked") {
            return {};
        }
        // Sender and event go to two lists. pressedBy is shared with the menu callback, so the two
        // lists need not have the same length.
        return [this](engine::Ref* sender, engine::ControlEvent event) {
            pressedBy.push_back(sender);
            controlEvents.push_back(event);
        };
    }
    // Records the counts at the moment of the call. They show that the children and the bindings
    // were already there when the notice came.
    void onNodeLoaded(Node* node, engine::NodeLoader*) override {
        events.push_back("loaded " + std::to_string(node->getChildrenCount()) + " children, " +
                         std::to_string(members.size()) + " members");
    }

    // Returns the first node bound under the name, or null. Tests use the null to prove that a
    // member was not bound to this layer.
    Node* member(const std::string& name) const {
        for (const auto& [n, node] : members) {
            if (n == name) {
                return node;
            }
        }
        return nullptr;
    }

    Events events;
    // The nodes are not retained here; the pointers hold only while the graph keeps them alive.
    std::vector<std::pair<std::string, Node*>> members;
    std::vector<engine::Ref*> pressedBy;
    std::vector<engine::ControlEvent> controlEvents;
};

// Replaces just the creation of the node; the kind and the handling of properties stay those of a
// layer.
class RecordingLayerLoader : public engine::LayerLoader {
  public:
    Node* createNode() override { return RecordingLayer::create(); }
};

// Claims to make sprites but makes plain nodes.
class WrongKindLoader : public engine::SpriteLoader {
  public:
    // The inherited kind still says Sprite, so the reader's check of the created node against the
    // loader's kind has to catch the difference.
    Node* createNode() override { return Node::create(); }
};

class OutsideAssigner : public engine::SceneFileMemberAssigner,
                        public engine::SceneFileNodeLoadedListener {
  public:
    // Accepts whatever it is offered and notes which target was meant. The comparison is by
    // pointer, so owner must be set before the read to tell the two apart.
    bool onAssignMember(engine::Ref* target, const char* name, Node*) override {
        heard.push_back(std::string(name) + (target == owner ? " for the owner" : " for the root"));
        return true;
    }
    // Joins the loader's kind and the node's name. A node without a name leaves a trailing space,
    // as in "loaded Menu "; one with just a member entry goes by the member's name.
    void onNodeLoaded(Node* node, engine::NodeLoader* loader) override {
        heard.push_back("loaded " + std::string(engine::nodeKindName(loader->getKind())) + " " +
                        node->getName());
    }
    engine::Ref* owner = nullptr;
    Events heard;
};

class SceneFileReaderTest : public sorvel::test::WidgetFixture {
  protected:
    void SetUp() override {
        library = engine::NodeLoaderLibrary::create();
        // Held across the whole test and given back in TearDown, since the library has to outlive
        // every reader made from it.
        library->retain();
        library->registerNodeLoader("RecordingLayer", new RecordingLayerLoader);
        library->registerNodeLoader("WrongKind", new WrongKindLoader);
        // The library took its references; the test's go.
        library->getNodeLoader("RecordingLayer")->release();
        library->getNodeLoader("WrongKind")->release();
        // The tests rely on the 40 x 20 size of panel.png, and the sprite sheet names sheet.png,
        // so both pictures are written before anything is loaded.
        writeImage("panel.png", 40, 20);
        writeImage("pressed.png", 40, 20, 10);
        writeImage("sheet.png", 64, 64);
        writeText("sheet.plist", kSheet);
        ASSERT_TRUE(
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));
    }
    void TearDown() override { library->release(); }

    // The third argument of create, the outside callback resolver, stays null: callbacks can be
    // resolved by the root alone. "Test.json" is no file on disk, just the name that log lines
    // carry.
    Node* read(const std::string& text, engine::Ref* owner = nullptr,
               engine::SceneFileMemberAssigner* assigner = nullptr,
               engine::SceneFileNodeLoadedListener* listener = nullptr) {
        SceneFileReader* reader = SceneFileReader::create(library, assigner, nullptr, listener);
        return reader->readNodeGraphFromData(text.data(), text.size(), "Test.json", owner);
    }

    // One frame of 32 x 32 pixels in the sheet's corner; scene files reach it with "frame" instead
    // of "image".
    static constexpr const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>texture</key><string>sheet.png</string>
  <key>frames</key><dict>
    <key>ball.png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>
      <key>w</key><integer>32</integer><key>h</key><integer>32</integer></dict>
  </dict>
</dict></plist>)";

    engine::NodeLoaderLibrary* library = nullptr;
};

// One file uses every node kind of the library except the focus ring, with both ways of writing a
// picture, as a plain name and as an object naming a frame.
TEST_F(SceneFileReaderTest, BuildsEveryKindWithItsProperties) {
    if (!sorvel::test::hasDejaVu()) {
        GTEST_SKIP() << "DejaVu fonts are not installed";
    }
    // The font has a single glyph, character 48, which is the digit 0; that is why the bitmap
    // label's text is "00".
    writeText("digits.fnt",
              "info face=\"D\" size=18\ncommon lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1\n"
              "page id=0 file=\"sheet.png\"\n"
              "char id=48 x=0 y=0 width=10 height=16 xoffset=0 yoffset=0 xadvance=12 page=0\n");
    std::string file = R"({
      "class": "Layer", "children": [
        {"class": "Node", "name": "box", "size": [100, 50], "anchor": [0.5, 0.5],
         "position": [10, 20], "corner": "topRight", "scale": [2, 3], "rotation": 45,
         "visible": false, "opacity": 128, "color": [10, 20, 30.0], "z": -2, "tag": 7},
        {"class": "Sprite", "name": "picture", "image": "panel.png", "scale": 0.5},
        {"class": "Sprite", "name": "framed", "frame": "ball.png"},
        {"class": "Label", "name": "ttf", "text": "Hi", "font": "DEJAVU", "fontSize": 20,
         "alignment": "right"},
        {"class": "BitmapFontLabel", "name": "bitmap", "text": "00", "font": "digits.fnt",
         "alignment": "center", "width": 50},
        {"class": "Scale9Sprite", "name": "nine", "image": "panel.png",
         "insets": [5, 5, 30, 10], "size": [120, 60]},
        {"class": "Menu", "name": "menu", "size": ["100%", "100%"], "children": [
          {"class": "MenuItemImage", "name": "item", "normal": "panel.png",
           "selected": "pressed.png", "disabled": {"frame": "ball.png"}, "enabled": false},
          {"class": "MenuItemToggle", "name": "toggle", "selectedIndex": 1, "items": [
            {"normal": "panel.png", "selected": "pressed.png"},
            {"normal": {"frame": "ball.png"}}]}]},
        {"class": "Button", "name": "button", "title": "Undo", "font": "DEJAVU", "fontSize": 18,
         "backgrounds": {"normal": "panel.png", "highlighted": "pressed.png"},
         "size": [90, 40], "enabled": false}
      ]})";
    // Scene files name fonts within the resource folders: the system's font is linked in.
    ASSERT_EQ(::symlink(sorvel::test::kDejaVu, resources.file("DejaVuSans.ttf").c_str()), 0);
    // Puts the linked font's name in place of the six-letter placeholder. The loop ends because
    // the new name, in mixed case, does not contain the placeholder.
    for (std::size_t at; (at = file.find("DEJAVU")) != std::string::npos;) {
        file.replace(at, 6, "DejaVuSans.ttf");
    }
    Node* root = read(file);
    ASSERT_NE(root, nullptr);
    // The message is evaluated just when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.lines().empty()) << log.texts().front();
    ASSERT_EQ(root->getChildrenCount(), 8u);

    Node* box = root->getChildByName("box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getContentSize(), Size(100, 50));
    EXPECT_EQ(box->getAnchorPoint(), Point(0.5f, 0.5f));
    // A position with a corner is measured inwards from that corner of the parent: from the top
    // right of 320 x 480 it is (320 - 10, 480 - 20).
    EXPECT_EQ(box->getPosition(), Point(310, 460));
    EXPECT_EQ(box->getScaleX(), 2.0f);
    EXPECT_EQ(box->getScaleY(), 3.0f);
    EXPECT_EQ(box->getRotation(), 45.0f);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->getOpacity(), 128);
    // The file writes the last part as 30.0. A number with a zero fraction counts as whole, unlike
    // the tag 2.5 that a later test sees refused.
    EXPECT_EQ(box->getColor(), engine::Color3B(10, 20, 30));
    EXPECT_EQ(box->getLocalZOrder(), -2);
    EXPECT_EQ(box->getTag(), 7);
    EXPECT_EQ(root->getChildren().front(), box) << "a negative z sorts first";

    auto* picture = dynamic_cast<engine::Sprite*>(root->getChildByName("picture"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getContentSize(), Size(40, 20));
    // A single number scales both axes; the box above gives a pair to scale them apart.
    EXPECT_EQ(picture->getScale(), 0.5f);
    auto* framed = dynamic_cast<engine::Sprite*>(root->getChildByName("framed"));
    ASSERT_NE(framed, nullptr);
    // Compares pointers: the sprite must use the cached frame itself, not one like it.
    EXPECT_EQ(framed->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("ball.png"));

    auto* ttf = dynamic_cast<engine::Label*>(root->getChildByName("ttf"));
    ASSERT_NE(ttf, nullptr);
    EXPECT_EQ(ttf->getString(), "Hi");
    EXPECT_EQ(ttf->getFontSize(), 20.0f);
    EXPECT_EQ(ttf->getAlignment(), engine::TextHAlignment::Right);
    auto* bitmap = dynamic_cast<engine::BitmapFontLabel*>(root->getChildByName("bitmap"));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->getString(), "00");
    EXPECT_EQ(bitmap->getWidth(), 50.0f);
    EXPECT_EQ(bitmap->getAlignment(), engine::TextHAlignment::Center);

    auto* nine = dynamic_cast<engine::Scale9Sprite*>(root->getChildByName("nine"));
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->getCapInsets(), engine::Rect(5, 5, 30, 10));
    EXPECT_EQ(nine->getPreferredSize(), Size(120, 60));

    auto* menu = dynamic_cast<engine::Menu*>(root->getChildByName("menu"));
    ASSERT_NE(menu, nullptr);
    // "100%" twice takes the size of the parent, here the root layer.
    EXPECT_EQ(menu->getContentSize(), Size(320, 480));
    auto* item = dynamic_cast<engine::MenuItemImage*>(menu->getChildByName("item"));
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isEnabled());
    EXPECT_NE(item->getSelectedImage(), nullptr);
    // The item is disabled in the file, so the picture on show must be the one from "disabled",
    // which was given as a frame.
    EXPECT_EQ(item->getShownImage(), item->getDisabledImage());
    auto* toggle = dynamic_cast<engine::MenuItemToggle*>(menu->getChildByName("toggle"));
    ASSERT_NE(toggle, nullptr);
    // The entries under "items" become sub-items of the toggle. The second has a normal picture
    // and nothing else, which is enough.
    EXPECT_EQ(toggle->getSubItems().size(), 2u);
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);

    auto* button = dynamic_cast<engine::Button*>(root->getChildByName("button"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTitle(), "Undo");
    EXPECT_EQ(button->getPreferredSize(), Size(90, 40));
    EXPECT_FALSE(button->isEnabled());
    EXPECT_NE(button->getBackgroundSpriteForState(engine::ControlState::Highlighted), nullptr);
}

// The same text is read for two window shapes, so every expected value is written in terms of the
// design height and would expose a position fixed to 480.
TEST_F(SceneFileReaderTest, PercentagesAndCornersFitEveryWindowHeight) {
    const std::string file = R"({"class": "Layer", "children": [
        {"class": "Node", "name": "top", "size": ["100%", 60], "anchor": [0, 1],
         "position": [0, 0], "corner": "topLeft"},
        {"class": "Node", "name": "centre", "size": ["100%", "50%"], "anchor": [0.5, 0.5],
         "position": ["50%", "50%"], "children": [
           {"class": "Node", "name": "inner", "position": ["25%", "100%"]}]},
        {"class": "Node", "name": "corner", "position": [10, 10], "corner": "bottomRight"}]})";
    struct Case {
        Size frame;
        float height;
    };
    for (const Case& c : {Case{Size(320, 480), 480}, Case{Size(540, 960), 569}}) {
        // The frame is changed first and the resolution set after it, so that the height is worked
        // out from the new frame: 320 * 960 / 540 = 568.89, which becomes 569.
        backend.getView()->setFrameSize(c.frame);
        backend.getView()->setDesignResolutionSize(320, 480, engine::ResolutionPolicy::FixedWidth);
        Node* root = read(file);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->getContentSize(), Size(320, c.height));
        Node* top = root->getChildByName("top");
        // An offset of (0, 0) from the top left corner ends at the design's full height, because y
        // counts upwards.
        EXPECT_EQ(top->getPosition(), Point(0, c.height));
        EXPECT_EQ(top->getContentSize(), Size(320, 60));
        Node* centre = root->getChildByName("centre");
        EXPECT_EQ(centre->getPosition(), Point(160, c.height / 2));
        EXPECT_EQ(centre->getContentSize(), Size(320, c.height / 2));
        // Percentages refer to the direct parent, not the root: 25 % of 320 is 80, and 100 % of a
        // parent half as tall as the design is height / 2, or 284.5 in the second case.
        EXPECT_EQ(centre->getChildByName("inner")->getPosition(), Point(80, c.height / 2));
        EXPECT_EQ(root->getChildByName("corner")->getPosition(), Point(310, 10));
    }
}

// Two records are compared. The root's shows members and callbacks from the outside in, in file
// order; the outside listener's shows loaded notices from the inside out, a node after its
// children.
TEST_F(SceneFileReaderTest, BindsMembersAndCallbacksInFileOrderThenTellsLoadedAfterTheSubtree) {
    OutsideAssigner outside;
    // A plain node cannot take members itself, so what the file aims at the owner has to go to the
    // outside assigner.
    engine::Ref* owner = Node::create();
    outside.owner = owner;
    Node* root = read(R"({"class": "RecordingLayer", "children": [
        {"class": "Sprite", "member": "spriteBackground", "image": "panel.png"},
        {"class": "Node", "member": "nodeContent", "children": [
          {"class": "Menu", "children": [
            {"class": "MenuItemImage", "member": "itemPlay", "normal": "panel.png",
             "callback": "onPlayClicked"},
            {"class": "MenuItemImage", "name": "itemNothing", "normal": "panel.png",
             "callback": "onNothingClicked"}]},
          {"class": "Button", "member": "buttonUndo", "size": [40, 40],
           "callback": "onUndoClicked", "events": ["touchDown", "touchUpInside"]}]},
        {"class": "Node", "member": "refused"},
        {"class": "Node", "member": "nodeOwned", "memberTarget": "owner"}]})",
                      owner, &outside, &outside);
    auto* layer = dynamic_cast<RecordingLayer*>(root);
    ASSERT_NE(layer, nullptr);
    // The root is not asked about nodeOwned, since that member names another target. Its own
    // notice comes last, with four children and the four members it accepted.
    EXPECT_EQ(layer->events,
              (Events{"assign spriteBackground", "assign nodeContent", "assign itemPlay",
                      "item onPlayClicked", "item onNothingClicked", "assign buttonUndo",
                      "control onUndoClicked", "assign refused", "loaded 4 children, 4 members"}));
    // "refused" arrives here for the root after the root turned it down, while the members the
    // root took are not offered a second time. The root's loaded notice is missing, as the root
    // hears that one itself.
    EXPECT_EQ(outside.heard,
              (Events{"loaded Sprite spriteBackground", "loaded MenuItemImage itemPlay",
                      "loaded MenuItemImage itemNothing", "loaded Menu ",
                      "loaded Button buttonUndo", "loaded Node nodeContent", "refused for the root",
                      "loaded Node refused", "nodeOwned for the owner", "loaded Node nodeOwned"}));
    ASSERT_NE(layer->member("spriteBackground"), nullptr);
    EXPECT_EQ(layer->member("spriteBackground"), root->getChildren().at(0));
    EXPECT_EQ(layer->member("nodeOwned"), nullptr);

    auto* play = dynamic_cast<engine::MenuItem*>(layer->member("itemPlay"));
    ASSERT_NE(play, nullptr);
    play->activate();
    EXPECT_EQ(layer->pressedBy, (std::vector<engine::Ref*>{play}));
    // An unknown callback is an empty handler: the item does nothing, with a line saying so.
    auto* nothing = dynamic_cast<engine::MenuItem*>(
        layer->member("nodeContent")->getChildren().at(0)->getChildByName("itemNothing"));
    ASSERT_NE(nothing, nullptr);
    nothing->activate();
    // Still the one press from itemPlay, so activating an item without a handler reached nobody.
    EXPECT_EQ(layer->pressedBy.size(), 1u);
    EXPECT_EQ(log.count("SceneFileReader: Test.json: /children/1/children/0/children/1 "
                        "(itemNothing): no handler for callback \"onNothingClicked\"; it does "
                        "nothing"),
              1);

    auto* undo = dynamic_cast<engine::Button*>(layer->member("buttonUndo"));
    ASSERT_NE(undo, nullptr);
    // The file registers the button for touchDown and touchUpInside. Of the two events sent here
    // one is in that set, so the handler runs once, with TouchDown.
    undo->sendActionsForControlEvents(engine::ControlEvent::TouchDown |
                                      engine::ControlEvent::TouchUpOutside);
    EXPECT_EQ(layer->controlEvents, (std::vector{engine::ControlEvent::TouchDown}));
    EXPECT_EQ(layer->pressedBy.back(), undo);
}

TEST_F(SceneFileReaderTest, SceneHoldsTheCameraFirstAndTheRootSecond) {
    // Written with its extension but asked for below without it; the reader adds ".json", as the
    // log line for the missing file also shows.
    writeText("Screen.json", R"({"class": "RecordingLayer"})");
    engine::Scene* built =
        SceneFileReader::create(library)->createSceneWithNodeGraphFromFile("Screen");
    ASSERT_NE(built, nullptr);
    ASSERT_EQ(built->getChildrenCount(), 2u);
    EXPECT_NE(dynamic_cast<engine::Camera*>(built->getChildren().at(0)), nullptr);
    EXPECT_NE(dynamic_cast<RecordingLayer*>(built->getChildren().at(1)), nullptr);
    // A file that cannot be read gives no scene at all, not a scene with just a camera.
    EXPECT_EQ(SceneFileReader::create(library)->createSceneWithNodeGraphFromFile("Missing"),
              nullptr);
    EXPECT_EQ(log.count("SceneFileReader: Missing.json: /: the file cannot be read"), 1);
}

TEST_F(SceneFileReaderTest, BadFilesGiveOneLineNamingFileNodeAndProblem) {
    struct Case {
        const char* name;
        const char* file;
        // False where the text or the root node itself is unusable. A problem further down leaves
        // a root, so the read still succeeds.
        bool readable;
        // A prefix of the expected line, so a case may stop early, as the one for "color" does
        // after "expected". The part after the file name is the path to the node, with "/" for the
        // root, followed by its name in brackets if it has one.
        const char* line;
    };
    const Case cases[] = {
        {"malformed", R"({"class": "Layer",)", false, "SceneFileReader: Test.json: /: not JSON"},
        {"not an object", "[1, 2]", false, "SceneFileReader: Test.json: /: expected a node object"},
        {"unknown root class", R"({"class": "Nope"})", false,
         "SceneFileReader: Test.json: /: unknown class \"Nope\""},
        {"unknown child class", R"({"class": "Layer", "children": [{"class": "Nope"}]})", true,
         "SceneFileReader: Test.json: /children/0: unknown class \"Nope\""},
        {"unknown property",
         R"({"class": "Layer", "children": [{"class": "Sprite", "name": "s", "text": "x"}]})", true,
         "SceneFileReader: Test.json: /children/0 (s): unknown property \"text\" for a Sprite"},
        {"wrong type", R"({"class": "Layer", "children": [{"class": "Node", "opacity": "half"}]})",
         true,
         "SceneFileReader: Test.json: /children/0: property \"opacity\": expected an integer 0 to "
         "255"},
        {"out of range",
         R"({"class": "Layer", "children": [{"class": "Node", "color": [0, 0, 256]}]})", true,
         "SceneFileReader: Test.json: /children/0: property \"color\": expected"},
        {"missing image",
         R"({"class": "Layer", "children": [{"class": "Sprite", "member": "spriteBackground", "image": "gone.png"}]})",
         true,
         "SceneFileReader: Test.json: /children/0 (spriteBackground): image \"gone.png\" not "
         "found"},
        {"wrong kind from a loader", R"({"class": "Layer", "children": [{"class": "WrongKind"}]})",
         true,
         "SceneFileReader: Test.json: /children/0: class \"WrongKind\" made a node that is not a "
         "Sprite"},
        {"toggle without items",
         R"({"class": "Layer", "children": [{"class": "MenuItemToggle", "items": []}]})", true,
         "SceneFileReader: Test.json: /children/0: a toggle needs at least one sub-item"},
        {"item without a picture",
         R"({"class": "Layer", "children": [{"class": "MenuItemImage", "name": "i"}]})", true,
         "SceneFileReader: Test.json: /children/0 (i): a menu item without a normal picture shows "
         "nothing"},
        {"children not a list", R"({"class": "Layer", "children": 3})", true,
         "SceneFileReader: Test.json: /: property \"children\": expected an array of nodes"},
        {"selected index beyond the items",
         R"({"class": "Layer", "children": [{"class": "MenuItemToggle", "selectedIndex": 1,
             "items": [{"normal": "panel.png"}]}]})",
         true,
         "SceneFileReader: Test.json: /children/0: property \"selectedIndex\": expected the index "
         "of one of its items"},
        {"a fraction for a whole number",
         R"({"class": "Layer", "children": [{"class": "Node", "tag": 2.5}]})", true,
         "SceneFileReader: Test.json: /children/0: property \"tag\": expected an integer"},
        {"a focus start on a plain picture",
         R"({"class": "Layer", "children": [{"class": "Scale9Sprite", "focusStart": "b"}]})", true,
         "SceneFileReader: Test.json: /children/0: \"focusStart\" is for a FocusRing"},
    };
    for (const Case& c : cases) {
        log.clear();
        Node* root = read(c.file);
        EXPECT_EQ(root != nullptr, c.readable) << c.name;
        // The first count proves that the right line is there, the second that no other line from
        // the reader came with it.
        EXPECT_EQ(log.countPrefix(c.line), 1) << c.name << "\n"
                                              << testing::PrintToString(log.texts());
        EXPECT_EQ(log.countPrefix("SceneFileReader: "), 1) << c.name << ": one line only";
    }
}

// A scene file names its pictures and fonts within the resource folders: an absolute name (a
// readable file elsewhere, a font of the system) is refused with one line and nothing is read.
TEST_F(SceneFileReaderTest, AbsoluteFileNamesAreRefused) {
    engine::headless::TemporaryFolder elsewhere{false};
    engine::Image image;
    // Two by two pixels of four bytes make the 16 bytes. The picture really exists and can be
    // read, so a refusal must come from its name and not from a missing file.
    ASSERT_TRUE(image.initWithRawData(2, 2, std::vector<unsigned char>(16, 200)));
    const std::string outside = elsewhere.file("outside.png");
    ASSERT_TRUE(image.saveToFile(outside));
    const std::string font = sorvel::test::kDejaVu;
    struct Case {
        const char* name;
        std::string node;
    };
    const Case cases[] = {
        {"sprite", R"({"class": "Sprite", "image": ")" + outside + R"("})"},
        {"scale-9 sprite", R"({"class": "Scale9Sprite", "image": ")" + outside + R"("})"},
        {"menu item",
         R"({"class": "MenuItemImage", "normal": ")" + outside + R"(", "selected": "panel.png"})"},
        {"button background",
         R"({"class": "Button", "backgrounds": {"normal": ")" + outside + R"("}})"},
        {"label font", R"({"class": "Label", "text": "x", "font": ")" + font + R"("})"},
        {"button title",
         R"({"class": "Button", "title": "x", "font": ")" + font + R"(", "fontSize": 12})"},
        {"bitmap font",
         R"({"class": "BitmapFontLabel", "text": "x", "font": ")" + outside + R"("})"},
    };
    for (const Case& c : cases) {
        log.clear();
        // Emptied for each case, so that a texture under this key can come from the current read
        // and from nothing before it.
        engine::TextureCache::getInstance()->removeAll();
        Node* root = read(R"({"class": "Layer", "children": [)" + c.node + "]}");
        // The refusal costs the picture or font, not the tree: the root comes back, and its child
        // is looked up below.
        ASSERT_NE(root, nullptr) << c.name;
        EXPECT_EQ(log.countPrefix("SceneFileReader: Test.json: /children/0: refusing the absolute "
                                  "file name \"/"),
                  1)
            << c.name << "\n"
            << testing::PrintToString(log.texts());
        EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey(outside), nullptr)
            << c.name;
        // Where the child is a Label it stays in the tree without a font; the texture check above
        // says nothing about fonts.
        if (auto* label = dynamic_cast<engine::Label*>(root->getChildren().at(0))) {
            EXPECT_EQ(label->getFont(), nullptr) << c.name;
        }
    }
}

TEST_F(SceneFileReaderTest, ABrokenFileBindsNothingAndABrokenNodeIsLeftOutWithItsMembers) {
    // Unreadable after its nodes were seen: nothing was offered to anybody.
    OutsideAssigner outside;
    // The text after the closing brace makes the whole input invalid. Member "a" stands before it,
    // so an empty record shows that binding waits until all of the text has been parsed.
    EXPECT_EQ(read(R"({"class": "Layer", "children": [{"class": "Node", "member": "a"}]} trailing)",
                   nullptr, &outside),
              nullptr);
    EXPECT_TRUE(outside.heard.empty());

    // Three fates side by side: "lost" stays although its child has an unknown class, "inner" is
    // dropped with that child, and a toggle without items is dropped together with its binding.
    Node* root = read(R"({"class": "RecordingLayer", "children": [
        {"class": "Node", "member": "kept"},
        {"class": "Node", "member": "lost", "children": [{"class": "Nope", "member": "inner"}]},
        {"class": "MenuItemToggle", "member": "toggle"}]})");
    auto* layer = dynamic_cast<RecordingLayer*>(root);
    ASSERT_NE(layer, nullptr);
    EXPECT_NE(layer->member("kept"), nullptr);
    EXPECT_NE(layer->member("lost"), nullptr) << "only the broken child is left out";
    EXPECT_EQ(layer->member("inner"), nullptr);
    EXPECT_EQ(layer->member("toggle"), nullptr);
}

// Damaged bytes and wrong types anywhere: a line in the log, never a crash.
TEST_F(SceneFileReaderTest, DamagedBytesAndWrongTypesNeverCrash) {
    // A valid starting text that touches members, percentages, callbacks, frames and insets, so
    // that random damage can land in many parts of the reader.
    const std::string good = R"({"class": "RecordingLayer", "children": [
        {"class": "Sprite", "member": "spriteBackground", "image": "panel.png",
         "position": ["50%", "50%"], "scale": 1.5},
        {"class": "Menu", "children": [{"class": "MenuItemToggle", "callback": "onPlayClicked",
          "items": [{"normal": "panel.png"}, {"normal": {"frame": "ball.png"}}]}]},
        {"class": "Button", "title": "T", "font": "arial.ttf", "callback": "onUndoClicked",
         "backgrounds": {"normal": "panel.png"}, "insets": [1, 1, 2, 2]}]})";
    // The fixed seed makes every run damage the text in the same way, so a failure can be
    // repeated.
    unsigned seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        // Takes the upper bits because the low bits of such a generator repeat after short
        // periods, and the callers use small remainders.
        return seed >> 16;
    };
    for (int round = 0; round < 400; ++round) {
        std::string damaged = good;
        // One to four edits a round: a byte replaced, up to eight bytes removed, or one character
        // of JSON syntax or numbers put in.
        const int edits = 1 + static_cast<int>(next() % 4);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = next() % damaged.size();
            switch (next() % 3) {
                case 0:
                    damaged[at] = static_cast<char>(next() & 0xff);
                    break;
                case 1:
                    // erase stops at the end of the text, so a count that reaches beyond it is
                    // fine.
                    damaged.erase(at, 1 + next() % 8);
                    break;
                default:
                    // The remainder 11 matches the number of characters in the literal; change
                    // both together.
                    damaged.insert(at, 1, "{}[]\",:0-e%"[next() % 11]);
                    break;
            }
            // An empty text would make the next remainder by its size a division by zero.
            if (damaged.empty()) {
                damaged = "{";
            }
        }
        log.clear();
        Node* root = read(damaged);
        // Damage may leave the text readable, so nothing is asked of a root that came back; a null
        // result must have said why.
        if (root == nullptr) {
            EXPECT_GE(log.countPrefix("SceneFileReader: Test.json: "), 1) << damaged;
        }
    }

    // Some of these fit some properties, such as -1 for "z". The loops below therefore ask just
    // that the root survives, not that a line is logged.
    const char* wrongValues[] = {"null",          "true", "-1",  "1e300",       "\"x\"",
                                 "\"200%\"",      "[]",   "[1]", "[\"a\", {}]", "{}",
                                 "{\"frame\": 3}"};
    const char* properties[] = {"name",
                                "member",
                                "memberTarget",
                                "position",
                                "corner",
                                "anchor",
                                "size",
                                "scale",
                                "rotation",
                                "visible",
                                "opacity",
                                "color",
                                "z",
                                "tag",
                                "image",
                                "frame",
                                "insets",
                                "text",
                                "font",
                                "fontSize",
                                "alignment",
                                "width",
                                "title",
                                "backgrounds",
                                "normal",
                                "selected",
                                "disabled",
                                "items",
                                "selectedIndex",
                                "enabled",
                                "callback",
                                "callbackTarget",
                                "events",
                                "children"};
    const char* kinds[] = {"Node",         "Sprite", "Label",         "BitmapFontLabel",
                           "Scale9Sprite", "Menu",   "MenuItemImage", "MenuItemToggle",
                           "Button"};
    // Every kind meets every property and value, also properties it does not have: 9 * 34 * 11 =
    // 3366 reads.
    for (const char* kind : kinds) {
        for (const char* property : properties) {
            for (const char* value : wrongValues) {
                const std::string file =
                    std::string(R"({"class": "RecordingLayer", "children": [)") + R"({"class": ")" +
                    kind + R"(", ")" + property + "\": " + value + "}]}";
                // Whatever is wrong with the child, its parent is returned.
                EXPECT_NE(read(file), nullptr) << file;
            }
        }
    }
    // Brackets that nest 200 deep and hold no node: the result must be null, with the nesting
    // handled on the way.
    EXPECT_EQ(read(std::string(200, '[') + std::string(200, ']')), nullptr);
    std::string deep = R"({"class": "Node")";
    for (int i = 0; i < 100; ++i) {
        // Each round opens a list and a node and leaves both open; the second loop closes them and
        // the last brace closes the root.
        deep += R"(, "children": [{"class": "Node")";
    }
    for (int i = 0; i < 100; ++i) {
        deep += "}]";
    }
    deep += "}";
    log.clear();
    EXPECT_NE(read(deep), nullptr);
    // One line for the whole chain: once the reader stops going down, the levels below are not
    // reported one by one.
    EXPECT_EQ(log.countPrefix("SceneFileReader: Test.json: "), 1);
    EXPECT_EQ(SceneFileReader::create(library)->readNodeGraphFromData(nullptr, 0, "Empty.json"),
              nullptr);
}

// As deep as the reader goes, a file loads whole and quietly; one level more loses only the
// deepest node, with one warning.
TEST_F(SceneFileReaderTest, SixtyFourNestedLevelsLoadWholeAndASixtyFifthLosesOnlyItsNode) {
    // A root with `levels` nodes nested under it, one inside the other.
    const auto chain = [](int levels) {
        // For two levels the text is a node holding a node holding a node, so the root is not
        // counted among the levels.
        std::string file = R"({"class": "Node")";
        for (int i = 0; i < levels; ++i) {
            file += R"(, "children": [{"class": "Node")";
        }
        for (int i = 0; i < levels; ++i) {
            file += "}]";
        }
        return file + "}";
    };
    // Levels below the root of what was built.
    const auto nesting = [](Node* node) {
        int levels = 0;
        // Follows the first child down to a node without children; a root alone gives 0.
        for (; node->getChildrenCount() > 0; node = node->getChildren().at(0)) {
            ++levels;
        }
        return levels;
    };
    struct Case {
        int levels;
        int built;
        int lines;
    };
    // One below the limit, the limit itself and one beyond: 65 levels are built as 64, with one
    // line in the log.
    for (const Case& c : {Case{63, 63, 0}, Case{64, 64, 0}, Case{65, 64, 1}}) {
        SCOPED_TRACE(c.levels);
        log.clear();
        Node* root = read(chain(c.levels));
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(nesting(root), c.built);
        EXPECT_EQ(log.countPrefix("SceneFileReader: Test.json: "), c.lines)
            << testing::PrintToString(log.texts());
        if (c.lines > 0) {
            // The prefix covers any deeper path, as the dropped node's own path is far longer than
            // "/children/0".
            EXPECT_EQ(log.countPrefix("SceneFileReader: Test.json: /children/0"), 1);
        }
    }
}

// A misspelt event name costs the list, not the button: one line says so and a tap still fires
// the default event.
TEST_F(SceneFileReaderTest, AMisspeltEventNameIsOneLineAndATapStillFiresTheButton) {
    struct Case {
        const char* name;
        const char* events;
    };
    // In the second case "touchDown" is a good name, yet no TouchDown may arrive below: one bad
    // entry discards the entire list.
    const Case cases[] = {
        {"misspelt alone", R"(["touchUpInsde"])"},
        {"misspelt after a good one", R"(["touchDown", "touchupinside"])"},
        {"a number among names", R"(["touchUpInside", 3])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        Node* root = read(std::string(R"({"class": "RecordingLayer", "children": [
            {"class": "Button", "member": "buttonUndo", "size": [40, 40], "position": [100, 100],
             "callback": "onUndoClicked", "events": )") +
                          c.events + "}]}");
        auto* layer = dynamic_cast<RecordingLayer*>(root);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(log.countPrefix("SceneFileReader: "), 1) << testing::PrintToString(log.texts());
        EXPECT_EQ(log.countPrefix("SceneFileReader: Test.json: /children/0 (buttonUndo): "
                                  "property \"events\": expected"),
                  1);
        ASSERT_NE(layer->member("buttonUndo"), nullptr);
        // The tap reaches the button through the running scene, so the graph has to be added to
        // the fixture's scene first.
        scene->addChild(root);
        backend.tap(Point(100, 100));
        backend.runFrames(1);
        // Exactly one event is expected, so a leftover registration for touchDown would fail here.
        EXPECT_EQ(layer->controlEvents, (std::vector{engine::ControlEvent::TouchUpInside}));
        // Takes the button away before the next case puts another at the same place. The layer is
        // not used after this.
        root->removeFromParent();
    }
}

TEST_F(SceneFileReaderTest, TheLibraryKeepsTheEngineKindsAndTheOrderOfRegistration) {
    engine::NodeLoaderLibrary* fresh = engine::NodeLoaderLibrary::create();
    // A library starts with the engine's own loaders, and the names come back in order of
    // registration rather than sorted.
    EXPECT_EQ(fresh->getClassNames(),
              (Events{"Node", "Layer", "Sprite", "Label", "BitmapFontLabel", "Scale9Sprite", "Menu",
                      "MenuItemImage", "MenuItemToggle", "Button", "FocusRing"}));
    for (const std::string& name : fresh->getClassNames()) {
        // The focus ring is read as the nine-slice picture it is drawn with.
        const std::string kind = name == "FocusRing" ? "Scale9Sprite" : name;
        EXPECT_EQ(engine::nodeKindName(fresh->getNodeLoader(name)->getKind()), kind);
    }
    // B, then A, then B again: registering a known name replaces its loader but keeps its first
    // place, so A stays last and B now makes plain nodes.
    fresh->registerNodeLoader("B", engine::NodeLoader::create(NodeKind::Sprite));
    fresh->registerNodeLoader("A", engine::NodeLoader::create(NodeKind::Layer));
    fresh->registerNodeLoader("B", engine::NodeLoader::create(NodeKind::Node));
    EXPECT_EQ(fresh->getClassNames().back(), "A");
    EXPECT_EQ(fresh->getNodeLoader("B")->getKind(), NodeKind::Node);
    // After removal the name gives null and leaves the list, which makes B the last one.
    fresh->unregisterNodeLoader("A");
    EXPECT_EQ(fresh->getNodeLoader("A"), nullptr);
    EXPECT_EQ(fresh->getClassNames().back(), "B");
}

}  // namespace
