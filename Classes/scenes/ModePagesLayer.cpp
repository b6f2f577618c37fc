/*
 * Runs a screen with one page for each of four game modes, whose rows a subclass supplies. The
 * scene file's nodes have to be bound before the first onEnter, which shows the current page; a
 * press on another pill shows that pill's page. Both ways go through showPage, which marks the
 * pills, empties the row node and has buildRows fill it again.
 */
#include "scenes/ModePagesLayer.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/ui/Label.h"
#include "scenes/MemberBinding.h"
#include "scenes/ScreenHelpers.h"

namespace {

// Indexed by the GameMode value: the loops below use one number as pill index and as mode, so the
// order here has to follow the enum.
constexpr const char* kPillNames[] = {"itemPageMove", "itemPageTime", "itemPageAction",
                                      "itemPageEndless"};
// The chosen pill stands whole; the others step back.
constexpr float kChosenScale = 0.56f;
constexpr float kOtherScale = 0.48f;
constexpr std::uint8_t kOtherOpacity = 150;

}  // namespace

bool ModePagesLayer::isShowing() {
    return screens::screenOf<ModePagesLayer>(engine::Director::getInstance()->getRunningScene()) !=
           nullptr;
}

bool ModePagesLayer::init() {
    if (!BaseLayer::init()) {
        return false;
    }
    screens::listenForBackKey(this,
                              [this] { onBackClicked(this, engine::ControlEvent::TouchUpInside); });
    return true;
}

bool ModePagesLayer::onAssignMember(engine::Ref* target, const char* memberName,
                                    engine::Node* node) {
    if (BaseLayer::onAssignMember(target, memberName, node)) {
        return true;
    }
    if (target != this) {
        return false;
    }
    for (int mode = 0; mode < 4; ++mode) {
        if (bindMember(kPillNames[mode], memberName, node, pills[mode])) {
            return true;
        }
    }
    return bindMember("nodeRows", memberName, node, nodeRows) ||
           bindMember("labelEmpty", memberName, node, labelEmpty);
}

engine::MenuItem::Callback ModePagesLayer::onResolveMenuItemCallback(engine::Ref* target,
                                                                     const char* name) {
    return screens::resolveItem<ModePagesLayer>(
        this, target, name, {{"onPageClicked", &ModePagesLayer::onPageClicked}});
}

engine::Button::Handler ModePagesLayer::onResolveControlCallback(engine::Ref* target,
                                                                 const char* name) {
    return screens::resolveControl<ModePagesLayer>(
        this, target, name, {{"onBackClicked", &ModePagesLayer::onBackClicked}});
}

void ModePagesLayer::onEnter() {
    BaseLayer::onEnter();
    // Only a first entry builds the page. Coming back from a screen above keeps the rows, and a
    // showPage called before the entry keeps its page.
    if (!pageShown) {
        showPage(page);
    }
}

void ModePagesLayer::showPage(GameMode mode) {
    // Recorded before the nodeRows check, so getPage and the pills are right even when no rows can
    // be shown.
    page = mode;
    pageShown = true;
    markPills();
    if (nodeRows == nullptr) {
        engine::logWarning("ModePagesLayer: the scene file has no nodeRows; nothing to show");
        return;
    }
    nodeRows->removeAllChildren();
    const bool any = buildRows(nodeRows, mode);
    if (labelEmpty != nullptr) {
        labelEmpty->setVisible(!any);
    }
}

void ModePagesLayer::markPills() {
    for (int mode = 0; mode < 4; ++mode) {
        // A pill the scene file lacks stays null and is passed over.
        if (engine::MenuItem* pill = pills[mode]) {
            const bool chosen = mode == page;
            pill->setScale(chosen ? kChosenScale : kOtherScale);
            pill->setOpacity(chosen ? 255 : kOtherOpacity);
        }
    }
}

engine::Label* ModePagesLayer::makeLabel(const std::string& text, bool bold, float size,
                                         const engine::Color3B& colour, bool rightAligned) {
    engine::Label* label = engine::Label::create(text, bold ? "arial_bold.ttf" : "arial.ttf", size);
    if (label != nullptr) {
        label->setColor(colour);
        label->setAnchorPoint(engine::Point(rightAligned ? 1.0f : 0.0f, 0.5f));
    }
    return label;
}

void ModePagesLayer::onPageClicked(engine::Ref* sender) {
    for (int mode = 0; mode < 4; ++mode) {
        // The null test matters: an unbound pill is null as well and would match a null sender.
        if (sender != nullptr && sender == pills[mode]) {
            // The pill already chosen makes no sound and rebuilds nothing.
            if (mode != page) {
                playPressEffect();
                showPage(static_cast<GameMode>(mode));
            }
            return;
        }
    }
}

void ModePagesLayer::onBackClicked(engine::Ref*, engine::ControlEvent) {
    // When goBack returns false the callback stays in place for a later press.
    if (goBack() && onClosed) {
        const std::function<void()> closed = std::move(onClosed);
        // A moved-from std::function has no specified content, so it is cleared by hand; doing so
        // before the call keeps the callback from running twice.
        onClosed = nullptr;
        closed();
    }
}
