/*
 * Dresses a save slot's button with child nodes that are found again by name. show adds a details
 * line and a pictogram, showEmpty adds a single word, and clear removes what either left. Neither
 * of the two clears first, so a slot shown again needs a call to clear before it. A null slot is
 * ignored by all three.
 */
#include "scenes/SlotSummary.h"

#include <sys/stat.h>

#include <algorithm>
#include <iomanip>
#include <locale>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/text/Translator.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "model/Game.h"

namespace slot_summary {
namespace {

constexpr float kPictureSize = 11.0f;
constexpr float kPictureGap = 3.0f;
constexpr float kDetailsY = 15.0f;
constexpr float kDetailsFontSize = 10.0f;
constexpr float kEmptyFontSize = 15.0f;
// The slot's inner width: a longer details line is scaled down to it.
constexpr float kDetailsWidth = 164.0f;
constexpr engine::Color3B kDetailsColour{255, 247, 234};
constexpr engine::Color3B kEmptyColour{124, 130, 200};

std::locale playersLocale() {
    try {
        // Throws when the environment's locale is unknown; the classic locale used instead prints
        // the time as 21:47:05.
        return std::locale("");
    } catch (const std::exception&) {
        // An environment naming a locale the system lacks.
        return std::locale::classic();
    }
}

// Returns null, with nothing added, when the label cannot be made. The name has to be one that
// clear looks for, or the label would stay on the slot.
engine::Label* addLabel(engine::Node* slot, const char* name, const std::string& text,
                        const char* font, float size, const engine::Color3B& colour,
                        const engine::Point& at) {
    engine::Label* label = engine::Label::create(text, font, size);
    if (label == nullptr) {
        return nullptr;
    }
    label->setName(name);
    label->setColor(colour);
    label->setPosition(at);
    slot->addChild(label);
    return label;
}

}  // namespace

std::string timeOfDay(std::time_t when) {
    // The time is broken down in the device's time zone.
    std::tm local{};
    localtime_r(&when, &local);
    std::ostringstream out;
    out.imbue(playersLocale());
    out << std::put_time(&local, "%X");
    std::string text = out.str();
    // The locale's time has seconds; a slot needs no more than the minute.
    const std::string seconds = engine::formatString(":%02d", local.tm_sec);
    const std::string minutes = engine::formatString("%02d", local.tm_min);
    // Minutes and seconds are sought together: in "9:47:05 PM" the match is "47:05", and cutting
    // the three characters after "47" leaves "9:47 PM". A locale that writes the time without this
    // pattern keeps its text whole.
    const std::size_t at = text.find(minutes + seconds);
    if (at != std::string::npos) {
        text.erase(at + minutes.size(), seconds.size());
    }
    return text;
}

// A failed stat, as for a missing file, gives no value, and detailsText then leaves the time out.
std::optional<std::time_t> modifiedTime(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return status.st_mtime;
}

std::string detailsText(const Game& game, const std::optional<std::time_t>& saved) {
    std::string text = engine::formatString(engine::translate("%d pts").c_str(), game.getScore());
    // A counter below zero is shown as 0.
    const int left = std::max(0, game.getCounter());
    if (game.getGameMode() == MoveMode) {
        // Singular and plural are separate texts to translate: 1 gives "1 move left", 0 gives "0
        // moves left". Each translation has to keep its %d.
        const std::string format = engine::translate(left == 1 ? "%d move left" : "%d moves left");
        text += " \u00b7 " + engine::formatString(format.c_str(), left);
    } else if (game.getGameMode() == TimeMode) {
        text += " \u00b7 " + engine::formatString(engine::translate("%d s left").c_str(), left);
    }
    if (saved) {
        text += " \u00b7 " + timeOfDay(*saved);
    }
    return text;
}

void clear(engine::Node* slot) {
    if (slot == nullptr) {
        return;
    }
    // One node is removed for each name, which is enough while every show is preceded by a clear.
    for (const char* name : {kPlayedPicture, kDetailsLabel, kEmptyLabel}) {
        if (engine::Node* old = slot->getChildByName(name)) {
            old->removeFromParent();
        }
    }
}

// The pictogram is added to the slot at coordinates taken from the date label, so that label has
// to be a direct child of the slot. Without a label the details line still appears, only the
// pictogram is left out.
void show(engine::Node* slot, engine::Node* dateLabel, const Game& game,
          const std::optional<std::time_t>& saved) {
    if (slot == nullptr) {
        return;
    }
    const engine::Size size = slot->getContentSize();
    if (engine::Label* details =
            addLabel(slot, kDetailsLabel, detailsText(game, saved), "arial.ttf", kDetailsFontSize,
                     kDetailsColour, engine::Point(size.width / 2, kDetailsY))) {
        const float width = details->getContentSize().width;
        if (width > kDetailsWidth) {
            details->setScale(kDetailsWidth / width);
        }
    }
    if (dateLabel == nullptr) {
        return;
    }
    engine::Sprite* picture = engine::Sprite::create("icon_played.png");
    if (picture == nullptr) {
        return;
    }
    const float dateWidth = dateLabel->getContentSize().width * dateLabel->getScaleX();
    // The anchor tells how much of the label lies left of its position: 80 wide at x 100 with
    // anchor 0.5, it starts at 60.
    const float dateLeft = dateLabel->getPositionX() - dateWidth * dateLabel->getAnchorPoint().x;
    // A picture without width would make the scale a division by zero.
    if (picture->getContentSize().width > 0) {
        picture->setScale(kPictureSize / picture->getContentSize().width);
    }
    picture->setName(kPlayedPicture);
    // For a label starting at 60 the centre is 60 - 3 - 5.5 = 51.5. The lower bound of 5.5 keeps a
    // centred picture from crossing the slot's left edge when the date is long.
    picture->setPosition(
        engine::Point(std::max(kPictureSize / 2, dateLeft - kPictureGap - kPictureSize / 2),
                      dateLabel->getPositionY()));
    slot->addChild(picture);
}

void showEmpty(engine::Node* slot) {
    if (slot == nullptr) {
        return;
    }
    const engine::Size size = slot->getContentSize();
    addLabel(slot, kEmptyLabel, engine::translate(kEmptyText), "arial_bold.ttf", kEmptyFontSize,
             kEmptyColour, engine::Point(size.width / 2, size.height / 2));
}

}  // namespace slot_summary
