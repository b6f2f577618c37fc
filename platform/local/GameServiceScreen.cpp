/*
 * Builds and runs a plain full-window list that is pushed over the game and dismissed by the back
 * key or a touch. createScene stores the callback, lays out the lines once through build and puts
 * the layer into a scene of its own, which the caller has to push. The listeners set up in init
 * both end in close, which pops the scene and then reports the dismissal.
 */
#include "local/GameServiceScreen.h"

#include <algorithm>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Translator.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace local {
namespace {

constexpr const char* kFont = "arial.ttf";
constexpr const char* kScreenName = "GameServiceScreen";
const engine::Color3B kBackground(24, 28, 48);
const engine::Color3B kBright(255, 214, 90);
const engine::Color3B kDim(150, 156, 176);
const engine::Color3B kHeading(255, 255, 255);

// Null when the label cannot be made, so each caller checks the result before placing it.
engine::Label* text(const std::string& value, float size, const engine::Color3B& color) {
    engine::Label* label = engine::Label::create(value, kFont, size);
    if (label != nullptr) {
        label->setColor(color);
    }
    return label;
}

}  // namespace

// Returns null when the scene or the layer cannot be made; onClosed is then never called, and the
// caller has to answer in its place.
engine::Scene* GameServiceScreen::createScene(const std::string& title,
                                              const std::vector<Line>& lines,
                                              std::function<void()> onClosed) {
    engine::Scene* scene = engine::Scene::create();
    auto* screen = engine::createAutoreleased<GameServiceScreen>();
    if (scene == nullptr || screen == nullptr) {
        return nullptr;
    }
    // isShowing finds the screen by this name, so it has to be set before the scene is shown.
    screen->setName(kScreenName);
    screen->onClosed_ = std::move(onClosed);
    screen->build(title, lines);
    scene->addChild(screen);
    return scene;
}

// Looks only among the direct children of the running scene, which is where createScene puts the
// layer.
bool GameServiceScreen::isShowing() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    return running != nullptr && running->getChildByName(kScreenName) != nullptr;
}

bool GameServiceScreen::init() {
    if (!Layer::init()) {
        return false;
    }
    auto* keys = engine::EventListenerKeyboard::create();
    // On release, so the release of the same key does not reach the screen below afterwards.
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
        if (key == engine::KeyCode::Back) {
            close();
        }
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    auto* touches = engine::EventListenerTouchOneByOne::create();
    // Touches are swallowed so that the game's own buttons do not react underneath. Each touch is
    // claimed when it begins, and the screen closes when it ends.
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    touches->onTouchEnded = [this](engine::Touch*, engine::Event*) { close(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
    return true;
}

void GameServiceScreen::build(const std::string& title, const std::vector<Line>& lines) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    setContentSize(window);
    // Drawn at order -1, behind the labels, which are added at the default order.
    if (engine::Sprite* background = engine::Sprite::createSolid(window, kBackground)) {
        background->setAnchorPoint(engine::Point(0, 0));
        addChild(background, -1);
    }
    const float margin = 16.0f;
    float top = window.height - margin;
    if (engine::Label* heading = text(engine::translate(title), 22.0f, kHeading)) {
        heading->setAnchorPoint(engine::Point(0.5f, 1.0f));
        heading->setPosition(window.width * 0.5f, top);
        addChild(heading);
    }
    top -= 40.0f;
    const float footer = 30.0f;
    // Lines share the room between title and footer, at most 22 units each. With a window 320
    // high, top is 264 here and 234 units remain: 10 lines get 22 each, 20 lines get 11.7. An
    // empty list must not reach the division.
    const float step =
        lines.empty() ? 0.0f : std::min(22.0f, (top - footer) / static_cast<float>(lines.size()));
    // Text follows the line height but stops shrinking at 8: a step of 22 gives 13.64, while 11.7
    // would give about 7.3 and is raised to 8.
    const float size = std::max(8.0f, step * 0.62f);
    for (const Line& line : lines) {
        // A heading keeps its own colour whatever its bright flag says.
        const engine::Color3B color = line.heading ? kHeading : line.bright ? kBright : kDim;
        // Whole lines the catalogue knows ("No scores yet"); composed ones come translated.
        if (engine::Label* label =
                text(engine::translate(line.text), line.heading ? size * 1.15f : size, color)) {
            label->setAnchorPoint(engine::Point(0.0f, 1.0f));
            label->setPosition(margin + (line.heading ? 0.0f : 8.0f), top);
            addChild(label);
        }
        top -= step;
    }
    if (engine::Label* hint = text(engine::translate("Esc or Backspace: back"), 10.0f, kDim)) {
        hint->setAnchorPoint(engine::Point(0.5f, 0.0f));
        hint->setPosition(window.width * 0.5f, 10.0f);
        addChild(hint);
    }
}

// Both listeners lead here and other code may call it too. The flag is set before the pop and the
// callback, so a second call, even one made from inside the callback, does not pop another scene.
void GameServiceScreen::close() {
    if (closed_) {
        return;
    }
    closed_ = true;
    engine::Director::getInstance()->popScene();
    if (onClosed_) {
        // Moved out first: the callback may show another screen.
        std::function<void()> onClosed = std::move(onClosed_);
        onClosed();
    }
}

}  // namespace local
