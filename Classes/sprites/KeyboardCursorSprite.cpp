#include "sprites/KeyboardCursorSprite.h"

#include <algorithm>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/InputSource.h"
#include "engine/events/Touch.h"
#include "engine/ui/Sprite.h"
#include "model/Game.h"

namespace {

const engine::Color3B kFrameColour(255, 255, 255);
// Thickness of the frame's sides, in points.
constexpr float kLine = 1.5f;

}  // namespace

KeyboardCursorSprite* KeyboardCursorSprite::create(const CursorBoard& board) {
    return engine::createAutoreleased<KeyboardCursorSprite>(
        [&](KeyboardCursorSprite& cursor) { return cursor.initWithBoard(board); });
}

bool KeyboardCursorSprite::initWithBoard(const CursorBoard& owner) {
    if (!Node::init() || owner.board == nullptr || owner.picture == nullptr || !owner.cellCentre ||
        !owner.touch) {
        return false;
    }
    board = owner;
    setVisible(false);
    // A frame around one cell: four thin sides, centred on the node's origin.
    const engine::Size square = board.square;
    const float w = square.width;
    const float h = square.height;
    const struct {
        engine::Size size;
        engine::Point centre;
    } sides[] = {
        {{w, kLine}, {0, (h - kLine) / 2}},
        {{w, kLine}, {0, -(h - kLine) / 2}},
        {{kLine, h}, {-(w - kLine) / 2, 0}},
        {{kLine, h}, {(w - kLine) / 2, 0}},
    };
    for (const auto& side : sides) {
        if (engine::Sprite* bar = engine::Sprite::createSolid(side.size, kFrameColour)) {
            bar->setPosition(side.centre);
            addChild(bar);
        }
    }
    return true;
}

void KeyboardCursorSprite::onEnter() {
    Node::onEnter();
    // Entered again after a dialog: the listener from the first entry is still there.
    if (listening) {
        return;
    }
    listening = true;
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::KeyCode key, engine::Event*) { handleKey(key); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    // Back to the mouse: the frame goes away until the next key.
    auto* pointer = engine::EventListenerCustom::create(
        engine::kPointerMovedEvent, [this](engine::EventCustom*) { setVisible(false); });
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(pointer, this);
}

bool KeyboardCursorSprite::canTakeFocus() const {
    // A game being watched is not played from the keys.
    return board.picture != nullptr && (!board.played || board.played());
}

void KeyboardCursorSprite::showFocus(bool shown) {
    setVisible(shown);
    if (shown) {
        place();
    }
}

bool KeyboardCursorSprite::focusKey(engine::KeyCode key) {
    const int last = Game::kBoardSize - 1;
    const bool atEdge = (key == engine::KeyCode::UpArrow && cell.row == last) ||
                        (key == engine::KeyCode::DownArrow && cell.row == 0) ||
                        (key == engine::KeyCode::LeftArrow && cell.column == 0) ||
                        (key == engine::KeyCode::RightArrow && cell.column == last);
    // Past the edge the focus goes on to the controls beside the board.
    return !atEdge && handleKey(key);
}

bool KeyboardCursorSprite::handleKey(engine::KeyCode key) {
    if (!canTakeFocus()) {
        return false;
    }
    int rows = 0;
    int columns = 0;
    bool tapped = false;
    switch (key) {
        case engine::KeyCode::UpArrow:
            rows = 1;
            break;
        case engine::KeyCode::DownArrow:
            rows = -1;
            break;
        case engine::KeyCode::LeftArrow:
            columns = -1;
            break;
        case engine::KeyCode::RightArrow:
            columns = 1;
            break;
        case engine::KeyCode::Enter:
        case engine::KeyCode::Space:
            tapped = true;
            break;
        case engine::KeyCode::Hint:
            return board.showHint && board.showHint();
        default:
            return false;
    }
    // The first press only brings the cursor up where it is.
    if (!isVisible()) {
        setVisible(true);
        place();
        return true;
    }
    if (tapped) {
        tap();
        return true;
    }
    const int last = Game::kBoardSize - 1;
    cell = Cell(std::clamp(cell.row + rows, 0, last), std::clamp(cell.column + columns, 0, last));
    place();
    return true;
}

// Row 0 is the bottom row, as the board draws it.
void KeyboardCursorSprite::pointAt(const Cell& target) {
    cell = target;
    setVisible(true);
    place();
}

void KeyboardCursorSprite::place() {
    const engine::Point world = board.picture->convertToWorldSpace(board.cellCentre(cell));
    setPosition(board.board->convertToNodeSpace(world));
}

void KeyboardCursorSprite::tap() {
    auto* touch = new (std::nothrow) engine::Touch();
    if (touch == nullptr) {
        return;
    }
    touch->begin(0, board.picture->convertToWorldSpace(board.cellCentre(cell)));
    board.touch(touch);
    touch->release();
}
