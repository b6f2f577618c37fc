#pragma once

#include <functional>
#include <set>
#include <string>

#include "engine/events/KeyCode.h"
#include "engine/scene/Layer.h"

namespace engine {
class Button;
class Event;
class Label;
class Node;
class Touch;
}  // namespace engine

// The one question the game asks before anything that cannot be taken back: a card over the
// dimmed screen with a title, a line or two saying what will happen, and two buttons, the safe
// answer on the left (the default) and the destructive verb on the right. Laid out by the
// "ConfirmLayer" scene file.
//
// The safe answer is also what the back key, Enter or Space (until the arrows move the focus to
// the other button) and a tap outside the card give. While the card is up nothing under it hears
// a touch or a key. When its screen leaves the stage the question goes away unanswered.
class ConfirmLayer : public engine::Layer {
  public:
    static constexpr int kZOrder = 1000;
    static constexpr float kShowSeconds = 0.2f;
    static constexpr float kRise = 24.0f;

    struct Question {
        std::string title;
        std::string body;     // one or two lines ("\n")
        std::string keep;     // the safe answer
        std::string confirm;  // the destructive verb
    };

    // Opens the question over `host` (a screen). `onConfirm` runs on the destructive answer,
    // `onKeep` (may be empty) on the safe one, each after the card has gone. Null when the scene
    // file cannot be read or a question is already open over the host (that one stands).
    static ConfirmLayer* ask(engine::Node* host, const Question& question,
                             std::function<void()> onConfirm, std::function<void()> onKeep = {});
    // The question open over `host`, or null.
    static ConfirmLayer* openOver(const engine::Node* host);

    static ConfirmLayer* create();
    bool init() override;
    void onExit() override;

    // Closes the card and runs the answer's handler; later answers do nothing.
    void answer(bool confirmed);

    engine::Button* getKeepButton() const { return buttonKeep; }
    engine::Button* getConfirmButton() const { return buttonConfirm; }
    engine::Node* getCard() const { return card; }
    const Question& getQuestion() const { return question; }
    bool isFocusOnConfirm() const { return focusOnConfirm; }

  private:
    bool build(const Question& asked);
    void listen();
    void onKey(engine::KeyCode key, bool pressed, engine::Event* event);
    void moveFocus();
    bool touchedCard(engine::Touch* touch) const;

    Question question;
    std::function<void()> onConfirm;
    std::function<void()> onKeep;
    engine::Node* card = nullptr;  // children of this layer, held by the tree
    engine::Node* focusRing = nullptr;
    engine::Button* buttonKeep = nullptr;
    engine::Button* buttonConfirm = nullptr;
    bool focusOnConfirm = false;
    bool answered = false;
    bool touchBeganOutside = false;
    // Keys pressed while the card was up: a release whose press opened the card is not an answer.
    std::set<engine::KeyCode> pressedHere;
};
