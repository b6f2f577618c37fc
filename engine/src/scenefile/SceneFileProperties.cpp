/*
 * Applies the JSON object of one scene file node to a node that already exists. applyProperties()
 * warns about keys the node's kind does not know, then goes through the property table in order
 * and calls the apply function of each key present. Small readers turn JSON into optional typed
 * values; the apply functions set them on the node or record them in the bindings of the
 * NodeReading. A false return becomes an "expected ..." warning, and the remaining properties are
 * still applied. The unchecked casts in the apply functions rely on each table row naming only
 * kinds whose nodes have that class.
 */
#include "SceneFileProperties.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "engine/base/Log.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Layer.h"
#include "engine/text/Translator.h"
#include "engine/ui/BitmapFontLabel.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemToggle.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"

namespace engine::scenefile {
namespace {

using json = nlohmann::json;

// One bit for each kind, so that a set of kinds fits in a single mask; the enumerator's value must
// stay below the number of bits in an unsigned.
constexpr unsigned bit(NodeKind kind) {
    return 1u << static_cast<unsigned>(kind);
}

constexpr unsigned kAll = ~0u;
// applyAlignment() and applyText() cast nodes of these kinds to TextNode without a check, so a
// kind added here must derive from it.
constexpr unsigned kText = bit(NodeKind::Label) | bit(NodeKind::BitmapFontLabel);
constexpr unsigned kPressable =
    bit(NodeKind::MenuItemImage) | bit(NodeKind::MenuItemToggle) | bit(NodeKind::Button);
constexpr unsigned kSized = bit(NodeKind::Node) | bit(NodeKind::Layer) | bit(NodeKind::Menu) |
                            bit(NodeKind::Scale9Sprite) | bit(NodeKind::Button);

constexpr float kDefaultFontSize = 12.0f;

// --- values ---------------------------------------------------------------------------------

std::optional<float> number(const json& value) {
    if (!value.is_number()) {
        return std::nullopt;
    }
    const double d = value.get<double>();
    // Values out of range are refused, not clamped, and the test is made on the double before it
    // is narrowed: 2e7 gives nothing, -5 passes.
    if (!std::isfinite(d) || std::fabs(d) > 1e7) {
        return std::nullopt;
    }
    return static_cast<float>(d);
}

// A whole number in [low, high]; JSON does not tell 2 from 2.0, so neither do we.
std::optional<int> integer(const json& value, long long low, long long high) {
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // The range is tested before the cast, because converting a double that does not fit an
        // int is undefined. 2.0 gives 2, while 2.5 gives nothing. Callers keep low and high within
        // the range of int.
        if (!std::isfinite(d) || d != std::trunc(d) || d < static_cast<double>(low) ||
            d > static_cast<double>(high)) {
            return std::nullopt;
        }
        return static_cast<int>(d);
    }
    if (!value.is_number_integer()) {
        return std::nullopt;
    }
    // An unsigned value above the long long maximum would turn negative when cast. It is held at
    // that maximum instead, so that it fails the upper limit below.
    const long long n =
        value.is_number_unsigned()
            ? static_cast<long long>(std::min<unsigned long long>(
                  value.get<unsigned long long>(),
                  static_cast<unsigned long long>(std::numeric_limits<long long>::max())))
            : value.get<long long>();
    if (n < low || n > high) {
        return std::nullopt;
    }
    return static_cast<int>(n);
}

std::optional<std::string> text(const json& value) {
    if (!value.is_string()) {
        return std::nullopt;
    }
    return value.get<std::string>();
}

// A length: a number of points, or "N%" of the given whole.
std::optional<float> length(const json& value, float whole) {
    if (value.is_number()) {
        return number(value);
    }
    if (!value.is_string()) {
        return std::nullopt;
    }
    const std::string& s = value.get_ref<const std::string&>();
    // A lone "%" has no number in front of it and is refused.
    if (s.size() < 2 || s.back() != '%') {
        return std::nullopt;
    }
    const std::string digits = s.substr(0, s.size() - 1);
    char* end = nullptr;
    const float percent = std::strtof(digits.c_str(), &end);
    // The number must use up everything before the percent sign, so "12x%" is refused. "50%" of a
    // whole of 480 gives 240.
    if (end != digits.c_str() + digits.size() || !std::isfinite(percent) ||
        std::fabs(percent) > 1e5f) {
        return std::nullopt;
    }
    return percent / 100.0f * whole;
}

// Both values must be readable or neither is used. The wholes matter only when lengths is true;
// otherwise percentages are refused and both entries must be plain numbers.
std::optional<Point> pair(const json& value, float wholeX, float wholeY, bool lengths) {
    if (!value.is_array() || value.size() != 2) {
        return std::nullopt;
    }
    const auto x = lengths ? length(value[0], wholeX) : number(value[0]);
    const auto y = lengths ? length(value[1], wholeY) : number(value[1]);
    if (!x || !y) {
        return std::nullopt;
    }
    return Point(*x, *y);
}

// A JSON value of another type simply compares unequal to the strings, so no type check is needed
// first. alignment() and corner() work the same way.
std::optional<Target> target(const json& value) {
    if (value == "root") {
        return Target::Root;
    }
    if (value == "owner") {
        return Target::Owner;
    }
    return std::nullopt;
}

std::optional<TextHAlignment> alignment(const json& value) {
    if (value == "left") {
        return TextHAlignment::Left;
    }
    if (value == "center") {
        return TextHAlignment::Center;
    }
    if (value == "right") {
        return TextHAlignment::Right;
    }
    return std::nullopt;
}

// The corner a position is measured from, as (from the right, from the top).
std::optional<std::pair<bool, bool>> corner(const json& value) {
    if (value == "bottomLeft") {
        return std::pair{false, false};
    }
    if (value == "bottomRight") {
        return std::pair{true, false};
    }
    if (value == "topLeft") {
        return std::pair{false, true};
    }
    if (value == "topRight") {
        return std::pair{true, true};
    }
    return std::nullopt;
}

// Exactly four numbers, in the order x, y, width, height; one bad entry refuses the whole array.
std::optional<Rect> insets(const json& value) {
    if (!value.is_array() || value.size() != 4) {
        return std::nullopt;
    }
    float v[4];
    for (std::size_t i = 0; i < 4; ++i) {
        const auto n = number(value[i]);
        if (!n) {
            return std::nullopt;
        }
        v[i] = *n;
    }
    return Rect(v[0], v[1], v[2], v[3]);
}

// Null when the key is absent. The pointer refers into the object itself, so it must not be kept
// beyond the object's life.
const json* member(const json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// --- pictures -------------------------------------------------------------------------------

// A picture is an image file name, or {"frame": name} for a frame of a loaded sprite sheet.
struct Picture {
    std::string name;
    bool frame = false;
};

std::optional<Picture> picture(const json& value) {
    if (value.is_string()) {
        return Picture{value.get<std::string>(), false};
    }
    // An object with any further key beside "frame" is refused, so a misspelt addition is reported
    // instead of ignored.
    if (value.is_object() && value.size() == 1 && value.contains("frame") &&
        value["frame"].is_string()) {
        return Picture{value["frame"].get<std::string>(), true};
    }
    return std::nullopt;
}

std::string describe(const Picture& picture) {
    return picture.frame ? "frame \"" + picture.name + "\"" : "image \"" + picture.name + "\"";
}

// The files a scene file names (pictures, fonts) are looked up in the resource folders, which a
// climbing name cannot leave; an absolute name would reach any file on the machine, so it is
// refused (logged, and the property left out).
bool refusedFileName(const NodeReading& reading, const std::string& name) {
    // Only a leading slash is refused here. An empty name passes and is left for the loading call
    // to deal with.
    if (name.empty() || name.front() != '/') {
        return false;
    }
    reading.problem("refusing the absolute file name \"" + name +
                    "\": files are named within the resource folders");
    return true;
}

// A frame name is not a file name, so it may start with a slash.
bool refusedPicture(const NodeReading& reading, const Picture& picture) {
    return !picture.frame && refusedFileName(reading, picture.name);
}

// A null result has already been logged, as a refused name or a missing picture, so callers just
// skip the sprite without a message of their own. makeScale9() follows the same rule.
Sprite* makeSprite(const NodeReading& reading, const Picture& picture) {
    if (refusedPicture(reading, picture)) {
        return nullptr;
    }
    Sprite* sprite = picture.frame ? Sprite::createWithSpriteFrameName(picture.name)
                                   : Sprite::create(picture.name);
    if (sprite == nullptr) {
        reading.problem(describe(picture) + " not found");
    }
    return sprite;
}

Scale9Sprite* makeScale9(const NodeReading& reading, const Picture& picture, const Rect& caps) {
    if (refusedPicture(reading, picture)) {
        return nullptr;
    }
    Scale9Sprite* sprite = picture.frame
                               ? Scale9Sprite::createWithSpriteFrameName(picture.name, caps)
                               : Scale9Sprite::create(picture.name, caps);
    if (sprite == nullptr) {
        reading.problem(describe(picture) + " not found");
    }
    return sprite;
}

// --- properties -----------------------------------------------------------------------------

// Applies one property; false when the value is of the wrong type or out of range (the caller
// logs that). Other problems (a missing image) are logged by the property itself.
using Apply = bool (*)(NodeReading& reading, const json& value);

// One row of the table. The name is the JSON key, kinds the mask of node kinds that accept it, and
// expected the end of the warning logged when apply returns false. A name may have several rows
// with different kinds, as "font" does.
struct Property {
    const char* name;
    unsigned kinds;
    const char* expected;
    Apply apply;
};

bool applyName(NodeReading& r, const json& v) {
    const auto s = text(v);
    if (s) {
        r.node->setName(*s);
    }
    return s.has_value();
}

bool applyMember(NodeReading& r, const json& v) {
    const auto s = text(v);
    if (!s || s->empty()) {
        return false;
    }
    r.bindings.member = *s;
    // The member name also serves as the node's name when it has none. This relies on "name"
    // standing before "member" in the table, so that a name given in the file wins.
    if (r.node->getName().empty()) {
        r.node->setName(*s);
    }
    return true;
}

bool applyMemberTarget(NodeReading& r, const json& v) {
    const auto t = target(v);
    if (t) {
        r.bindings.memberTarget = *t;
    }
    return t.has_value();
}

// On a node that is not a Scale9Sprite the insets are only checked here; applyBackgrounds() reads
// them again for the pictures of a button.
bool applyCapInsets(NodeReading& r, const json& v) {
    const auto caps = insets(v);
    if (caps) {
        if (auto* scale9 = dynamic_cast<Scale9Sprite*>(r.node)) {
            scale9->setCapInsets(*caps);
        }
    }
    return caps.has_value();
}

// Returns true even when the picture is refused or not found: that has been logged already, and
// false would add a misleading warning about the type of the value.
bool applyPicture(NodeReading& r, const Picture& p) {
    if (refusedPicture(r, p)) {
        return true;
    }
    if (auto* sprite = dynamic_cast<Sprite*>(r.node)) {
        const bool shown = p.frame ? sprite->setSpriteFrame(p.name) : sprite->setTexture(p.name);
        if (!shown) {
            r.problem(describe(p) + " not found");
        }
    } else if (auto* scale9 = dynamic_cast<Scale9Sprite*>(r.node)) {
        const bool shown = p.frame
                               ? scale9->setSpriteFrame(
                                     SpriteFrameCache::getInstance()->getSpriteFrameByName(p.name))
                               : scale9->setTexture(p.name);
        if (!shown) {
            r.problem(describe(p) + " not found");
        }
    }
    return true;
}

bool applyImage(NodeReading& r, const json& v) {
    const auto s = text(v);
    return s && applyPicture(r, Picture{*s, false});
}

// When a node has both "image" and "frame", this one is applied second, as the table lists it
// later.
bool applyFrame(NodeReading& r, const json& v) {
    const auto s = text(v);
    return s && applyPicture(r, Picture{*s, true});
}

// Reads the size from the node's object and not from the value being applied, since the font and
// the title each need it together with their own value. An absent size gives the default of 12;
// one that is not a number, not positive or above 1000 gives nothing.
std::optional<float> fontSizeOf(const NodeReading& r) {
    const json* size = member(r.object, "fontSize");
    if (size == nullptr) {
        return kDefaultFontSize;
    }
    const auto n = number(*size);
    if (!n || *n <= 0.0f || *n > 1000.0f) {
        return std::nullopt;
    }
    return n;
}

bool applyFont(NodeReading& r, const json& v) {
    const auto file = text(v);
    if (!file) {
        return false;
    }
    if (refusedFileName(r, *file)) {
        return true;
    }
    if (auto* label = dynamic_cast<Label*>(r.node)) {
        const auto size = fontSizeOf(r);
        // A bad size leaves the label's font alone without a message here, because applyFontSize()
        // has already reported it.
        if (size && !label->setFont(*file, *size)) {
            r.problem("font \"" + *file + "\" not found");
        }
    } else if (auto* bitmap = dynamic_cast<BitmapFontLabel*>(r.node)) {
        if (!bitmap->setFntFile(*file)) {
            r.problem("font \"" + *file + "\" not found");
        }
    }
    return true;
}

// Only checks the size. applyFont() and applyTitle() read it again when they have a font file to
// use it with.
bool applyFontSize(NodeReading& r, const json&) {
    return fontSizeOf(r).has_value();
}

bool applyWidth(NodeReading& r, const json& v) {
    const auto n = number(v);
    if (!n || *n < 0.0f) {
        return false;
    }
    // The table offers "width" to the BitmapFontLabel kind only, which is what makes this cast
    // valid. Widening the mask of such a row means revisiting its cast.
    static_cast<BitmapFontLabel*>(r.node)->setWidth(*n);
    return true;
}

bool applyAlignment(NodeReading& r, const json& v) {
    const auto a = alignment(v);
    if (a) {
        static_cast<TextNode*>(r.node)->setAlignment(*a);
    }
    return a.has_value();
}

// Scene files are written in English; the player reads the text in their language.
bool applyText(NodeReading& r, const json& v) {
    const auto s = text(v);
    if (s) {
        Translator::getInstance()->applyTo(static_cast<TextNode*>(r.node), *s);
    }
    return s.has_value();
}

bool applyFitWidth(NodeReading& r, const json& v) {
    const auto n = number(v);
    if (!n || *n <= 0.0f) {
        return false;
    }
    static_cast<Label*>(r.node)->setFitWidth(*n);
    return true;
}

// Builds the title label from three keys at once: the title itself, "font" and "fontSize". The
// font has no default, so a title without one is logged and left out, while a missing size falls
// back to the default.
bool applyTitle(NodeReading& r, const json& v) {
    const auto title = text(v);
    if (!title) {
        return false;
    }
    const json* font = member(r.object, "font");
    // Empty both when the key is absent and when its value is not a string; the test below treats
    // the two alike.
    const auto file = font != nullptr ? text(*font) : std::optional<std::string>();
    const auto size = fontSizeOf(r);
    if (!file || !size) {
        r.problem("a title needs a font file and a positive font size");
        return true;
    }
    if (refusedFileName(r, *file)) {
        return true;
    }
    Label* label = Label::create(*title, *file, *size);
    if (label == nullptr) {
        r.problem("font \"" + *file + "\" not found");
        return true;
    }
    // The label is created with the text as written in the file, and the translator takes it over
    // before the button receives it.
    Translator::getInstance()->applyTo(label, *title);
    static_cast<Button*>(r.node)->setTitleLabel(label);
    return true;
}

// The font of a button only serves its title.
bool checkButtonFont(NodeReading& r, const json& v) {
    // Checks the type only; applyTitle() fetches the file name itself.
    return r.kind != NodeKind::Button || v.is_string();
}

// Each state is handled by itself: a bad picture or an unknown state name is logged and the other
// states are still set. Only a value that is not an object makes the whole property fail.
bool applyBackgrounds(NodeReading& r, const json& v) {
    if (!v.is_object()) {
        return false;
    }
    static constexpr std::pair<const char*, ControlState> kStates[] = {
        {"normal", ControlState::Normal},
        {"highlighted", ControlState::Highlighted},
        {"disabled", ControlState::Disabled},
    };
    for (const auto& [key, value] : v.items()) {
        bool known = false;
        for (const auto& [name, state] : kStates) {
            if (key != name) {
                continue;
            }
            known = true;
            const auto p = picture(value);
            if (!p) {
                r.problem("background \"" + key +
                          "\": expected an image name or {\"frame\": name}");
            } else {
                const json* caps = member(r.object, "insets");
                // All states share the button's "insets". Malformed ones fall back to an empty
                // Rect without a message, since applyCapInsets() has already reported them.
                const Rect capInsets = caps != nullptr ? insets(*caps).value_or(Rect()) : Rect();
                if (Scale9Sprite* sprite = makeScale9(r, *p, capInsets)) {
                    static_cast<Button*>(r.node)->setBackgroundSpriteForState(sprite, state);
                }
            }
        }
        if (!known) {
            r.problem("unknown background state \"" + key + "\"");
        }
    }
    return true;
}

using ImageSetter = void (MenuItemImage::*)(Node*);

// Shared by the three picture properties of a menu item, which differ only in the setter passed
// in. False means the value has the wrong form; a picture that cannot be had is logged by
// makeSprite() and still counts as handled.
bool applyItemImage(NodeReading& r, const json& v, ImageSetter setter) {
    const auto p = picture(v);
    if (!p) {
        return false;
    }
    if (Sprite* sprite = makeSprite(r, *p)) {
        (static_cast<MenuItemImage*>(r.node)->*setter)(sprite);
    }
    return true;
}

bool applyNormal(NodeReading& r, const json& v) {
    return applyItemImage(r, v, &MenuItemImage::setNormalImage);
}
bool applySelected(NodeReading& r, const json& v) {
    return applyItemImage(r, v, &MenuItemImage::setSelectedImage);
}
bool applyDisabled(NodeReading& r, const json& v) {
    return applyItemImage(r, v, &MenuItemImage::setDisabledImage);
}

// Sub-items of a toggle: each {"normal", "selected", "disabled"} pictures. A sub-item without a
// normal picture that can be had is left out.
bool applyItems(NodeReading& r, const json& v) {
    if (!v.is_array()) {
        return false;
    }
    auto* toggle = static_cast<MenuItemToggle*>(r.node);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const json& item = v[i];
        const std::string where = "item " + std::to_string(i);
        if (!item.is_object()) {
            r.problem(where + ": expected an object of pictures");
            continue;
        }
        MenuItemImage* sub = MenuItemImage::create();
        bool usable = false;
        for (const auto& [key, value] : item.items()) {
            // A null setter marks a key that is none of the three picture names.
            ImageSetter setter = key == "normal"     ? &MenuItemImage::setNormalImage
                                 : key == "selected" ? &MenuItemImage::setSelectedImage
                                 : key == "disabled" ? &MenuItemImage::setDisabledImage
                                                     : nullptr;
            if (setter == nullptr) {
                r.problem(where + ": unknown property \"" + key + "\"");
                continue;
            }
            const auto p = picture(value);
            if (!p) {
                r.problem(where + ": \"" + key + "\": expected an image name or {\"frame\": name}");
                continue;
            }
            if (Sprite* sprite = makeSprite(r, *p)) {
                (sub->*setter)(sprite);
                // Set only once the normal sprite really exists. An item with just a "selected"
                // picture, or whose normal file is missing, stays unusable.
                usable = usable || key == "normal";
            }
        }
        if (sub != nullptr && usable) {
            toggle->addSubItem(sub);
        } else {
            r.problem(where + ": left out, it has no normal picture");
        }
    }
    return true;
}

// The index counts the sub-items that were kept, not the entries in the file: if the second of
// three entries was left out, index 1 selects the third. "items" must come earlier in the table,
// or there would be nothing to select.
bool applySelectedIndex(NodeReading& r, const json& v) {
    auto* toggle = static_cast<MenuItemToggle*>(r.node);
    const auto count = static_cast<long long>(toggle->getSubItems().size());
    // For a toggle without sub-items the upper limit is -1, so the range is empty and every index
    // is refused.
    const auto index = integer(v, 0, count - 1);
    if (index) {
        toggle->setSelectedIndex(static_cast<std::size_t>(*index));
    }
    return index.has_value();
}

// Percentages refer to the parent's size: in a parent of 480 x 320, ["50%", 40] gives 240 x 40. A
// negative side refuses the whole value.
bool applySize(NodeReading& r, const json& v) {
    const auto size = pair(v, r.parentSize.width, r.parentSize.height, true);
    if (!size || size->x < 0.0f || size->y < 0.0f) {
        return false;
    }
    const Size s(size->x, size->y);
    // A button takes the value as its preferred size; other nodes take it directly as their
    // content size.
    if (auto* button = dynamic_cast<Button*>(r.node)) {
        button->setPreferredSize(s);
    } else {
        r.node->setContentSize(s);
    }
    return true;
}

bool applyAnchor(NodeReading& r, const json& v) {
    // Plain numbers only, with no limit to 0 to 1, so an anchor may lie outside the node.
    const auto anchor = pair(v, 0, 0, false);
    if (anchor) {
        r.node->setAnchorPoint(*anchor);
    }
    return anchor.has_value();
}

bool applyScale(NodeReading& r, const json& v) {
    // A single number scales both axes. Anything else, a number out of range included, goes on to
    // pair(), which accepts only an array of two numbers.
    if (const auto uniform = number(v)) {
        r.node->setScale(*uniform);
        return true;
    }
    const auto xy = pair(v, 0, 0, false);
    if (xy) {
        r.node->setScale(xy->x, xy->y);
    }
    return xy.has_value();
}

bool applyRotation(NodeReading& r, const json& v) {
    const auto degrees = number(v);
    if (degrees) {
        r.node->setRotation(*degrees);
    }
    return degrees.has_value();
}

// Checks the value only. applyPosition() does the work, so a corner without a position moves
// nothing.
bool applyCorner(NodeReading&, const json& v) {
    return corner(v).has_value();
}

bool applyPosition(NodeReading& r, const json& v) {
    auto position = pair(v, r.parentSize.width, r.parentSize.height, true);
    if (!position) {
        return false;
    }
    const json* from = member(r.object, "corner");
    // No corner, or one that is not recognised, counts as the bottom left; applyCorner() has
    // already warned about the latter.
    const auto [fromRight, fromTop] =
        (from != nullptr ? corner(*from) : std::nullopt).value_or(std::pair{false, false});
    // From the right or the top, the offset is measured inwards. In a parent of 480 x 320 with
    // corner "topRight", [20, "10%"] reads as (20, 32) and places the node at (460, 288).
    if (fromRight) {
        position->x = r.parentSize.width - position->x;
    }
    if (fromTop) {
        position->y = r.parentSize.height - position->y;
    }
    r.node->setPosition(*position);
    return true;
}

bool applyVisible(NodeReading& r, const json& v) {
    // Only true and false are taken; 1 or "true" is refused.
    if (v.is_boolean()) {
        r.node->setVisible(v.get<bool>());
    }
    return v.is_boolean();
}

bool applyOpacity(NodeReading& r, const json& v) {
    // The range is enforced before the narrowing cast, otherwise 256 would wrap round to 0.
    const auto opacity = integer(v, 0, 255);
    if (opacity) {
        r.node->setOpacity(static_cast<std::uint8_t>(*opacity));
    }
    return opacity.has_value();
}

bool applyColor(NodeReading& r, const json& v) {
    if (!v.is_array() || v.size() != 3) {
        return false;
    }
    // The components are gathered first, so that one bad entry leaves the node's colour untouched.
    std::uint8_t rgb[3];
    for (std::size_t i = 0; i < 3; ++i) {
        const auto c = integer(v[i], 0, 255);
        if (!c) {
            return false;
        }
        rgb[i] = static_cast<std::uint8_t>(*c);
    }
    r.node->setColor(Color3B(rgb[0], rgb[1], rgb[2]));
    return true;
}

bool applyZ(NodeReading& r, const json& v) {
    const auto z = integer(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (z) {
        r.node->setLocalZOrder(*z);
    }
    return z.has_value();
}

bool applyTag(NodeReading& r, const json& v) {
    const auto tag = integer(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (tag) {
        r.node->setTag(*tag);
    }
    return tag.has_value();
}

bool applyEnabled(NodeReading& r, const json& v) {
    if (!v.is_boolean()) {
        return false;
    }
    const bool enabled = v.get<bool>();
    // The kinds in this row share no common cast, so the class is found by trying each. Both menu
    // item kinds are reached through MenuItem.
    if (auto* item = dynamic_cast<MenuItem*>(r.node)) {
        item->setEnabled(enabled);
    } else if (auto* button = dynamic_cast<Button*>(r.node)) {
        button->setEnabled(enabled);
    } else if (auto* menu = dynamic_cast<Menu*>(r.node)) {
        menu->setEnabled(enabled);
    }
    return true;
}

bool applyCallback(NodeReading& r, const json& v) {
    const auto s = text(v);
    if (!s || s->empty()) {
        return false;
    }
    // Only the handler's name is recorded; nothing is connected to the node here.
    r.bindings.callback = *s;
    return true;
}

bool applyCallbackTarget(NodeReading& r, const json& v) {
    const auto t = target(v);
    if (t) {
        r.bindings.callbackTarget = *t;
    }
    return t.has_value();
}

// All or nothing: an empty array or one unknown name refuses the whole value and leaves the events
// in the bindings as they were.
bool applyEvents(NodeReading& r, const json& v) {
    if (!v.is_array() || v.empty()) {
        return false;
    }
    static constexpr std::pair<const char*, ControlEvent> kEvents[] = {
        {"touchDown", ControlEvent::TouchDown},
        {"touchUpInside", ControlEvent::TouchUpInside},
        {"touchUpOutside", ControlEvent::TouchUpOutside},
        {"touchCancel", ControlEvent::TouchCancel},
    };
    unsigned mask = 0;
    for (const json& name : v) {
        // Zero stands for "no such event", so an event added to the table must have a value other
        // than zero.
        unsigned found = 0;
        for (const auto& [text, event] : kEvents) {
            if (name == text) {
                found = static_cast<unsigned>(event);
            }
        }
        if (found == 0) {
            return false;
        }
        // The events are combined as bits: ["touchDown", "touchCancel"] records both in one
        // ControlEvent value.
        mask |= found;
    }
    r.bindings.events = static_cast<ControlEvent>(mask);
    return true;
}

// The control a screen's focus starts on, by name, when not the first in reading order.
bool applyFocusStart(NodeReading& r, const json& v) {
    // The table can only restrict this key to the Scale9Sprite kind, which is how a focus ring is
    // read, so the actual class has to be tested here.
    auto* ring = dynamic_cast<FocusRing*>(r.node);
    if (ring == nullptr) {
        r.problem("\"focusStart\" is for a FocusRing");
        return true;  // said once; not a wrong type as well
    }
    if (v.is_string() && !v.get<std::string>().empty()) {
        ring->setStartName(v.get<std::string>());
        return true;
    }
    return false;
}

// For keys that need no work here but must be in the table, so that they do not raise the unknown
// property warning.
bool applyNothing(NodeReading&, const json&) {
    return true;
}

// In the order they are applied.
constexpr Property kProperties[] = {
    {"class", kAll, "", applyNothing},
    {"children", kAll, "", applyNothing},
    {"name", kAll, "a string", applyName},
    {"member", kAll, "a member name", applyMember},
    {"memberTarget", kAll, "\"root\" or \"owner\"", applyMemberTarget},
    {"insets", bit(NodeKind::Scale9Sprite) | bit(NodeKind::Button), "[x, y, width, height]",
     applyCapInsets},
    {"image", bit(NodeKind::Sprite) | bit(NodeKind::Scale9Sprite), "an image file name",
     applyImage},
    {"frame", bit(NodeKind::Sprite) | bit(NodeKind::Scale9Sprite), "a sprite frame name",
     applyFrame},
    {"fontSize", bit(NodeKind::Label) | bit(NodeKind::Button), "a positive number", applyFontSize},
    {"font", kText, "a font file name", applyFont},
    {"font", bit(NodeKind::Button), "a font file name", checkButtonFont},
    {"width", bit(NodeKind::BitmapFontLabel), "a number of points, 0 or more", applyWidth},
    {"alignment", kText, "\"left\", \"center\" or \"right\"", applyAlignment},
    {"text", kText, "a string", applyText},
    {"fitWidth", bit(NodeKind::Label), "a positive number of points", applyFitWidth},
    {"title", bit(NodeKind::Button), "a string", applyTitle},
    {"backgrounds", bit(NodeKind::Button), "an object of pictures by state", applyBackgrounds},
    {"normal", bit(NodeKind::MenuItemImage), "an image name or {\"frame\": name}", applyNormal},
    {"selected", bit(NodeKind::MenuItemImage), "an image name or {\"frame\": name}", applySelected},
    {"disabled", bit(NodeKind::MenuItemImage), "an image name or {\"frame\": name}", applyDisabled},
    {"items", bit(NodeKind::MenuItemToggle), "an array of sub-items", applyItems},
    {"selectedIndex", bit(NodeKind::MenuItemToggle), "the index of one of its items",
     applySelectedIndex},
    {"size", kSized, "[width, height] in points or \"N%\"", applySize},
    {"anchor", kAll, "[x, y]", applyAnchor},
    {"scale", kAll, "a number or [x, y]", applyScale},
    {"rotation", kAll, "a number of degrees", applyRotation},
    {"corner", kAll, "\"bottomLeft\", \"bottomRight\", \"topLeft\" or \"topRight\"", applyCorner},
    {"position", kAll, "[x, y] in points or \"N%\"", applyPosition},
    {"visible", kAll, "true or false", applyVisible},
    {"opacity", kAll, "an integer 0 to 255", applyOpacity},
    {"color", kAll, "[red, green, blue], integers 0 to 255", applyColor},
    {"z", kAll, "an integer", applyZ},
    {"tag", kAll, "an integer", applyTag},
    {"enabled",
     bit(NodeKind::Menu) | bit(NodeKind::MenuItemImage) | bit(NodeKind::MenuItemToggle) |
         bit(NodeKind::Button),
     "true or false", applyEnabled},
    {"focusStart", bit(NodeKind::Scale9Sprite), "the name of a control", applyFocusStart},
    {"callback", kPressable, "a handler name", applyCallback},
    {"callbackTarget", kPressable, "\"root\" or \"owner\"", applyCallbackTarget},
    {"events", bit(NodeKind::Button), "an array of control event names", applyEvents},
};

bool knownFor(const std::string& key, NodeKind kind) {
    for (const Property& property : kProperties) {
        // The search goes on when the name matches but the kind does not, since a later row may
        // have the same name for other kinds.
        if (key == property.name && (property.kinds & bit(kind)) != 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Puts the file and the node's path before the text, so callers pass only what went wrong.
void NodeReading::problem(const std::string& text) const {
    logWarning("SceneFileReader: %s: %s: %s", file.c_str(), path.c_str(), text.c_str());
}

// Tests the real class of the node, so a subclass passes for the kind of its base, and any node
// passes as Node. Null fails for every kind, as a dynamic_cast of null gives null.
bool isOfKind(Node* node, NodeKind kind) {
    switch (kind) {
        case NodeKind::Node:
            return node != nullptr;
        case NodeKind::Layer:
            return dynamic_cast<Layer*>(node) != nullptr;
        case NodeKind::Sprite:
            return dynamic_cast<Sprite*>(node) != nullptr;
        case NodeKind::Label:
            return dynamic_cast<Label*>(node) != nullptr;
        case NodeKind::BitmapFontLabel:
            return dynamic_cast<BitmapFontLabel*>(node) != nullptr;
        case NodeKind::Scale9Sprite:
            return dynamic_cast<Scale9Sprite*>(node) != nullptr;
        case NodeKind::Menu:
            return dynamic_cast<Menu*>(node) != nullptr;
        case NodeKind::MenuItemImage:
            return dynamic_cast<MenuItemImage*>(node) != nullptr;
        case NodeKind::MenuItemToggle:
            return dynamic_cast<MenuItemToggle*>(node) != nullptr;
        case NodeKind::Button:
            return dynamic_cast<Button*>(node) != nullptr;
    }
    return false;
}

// The first pass follows the file's keys and only reports unknown ones. The second follows the
// table, so the order of keys in the file has no effect and a property can rely on those in
// earlier rows.
void applyProperties(NodeReading& reading) {
    for (const auto& [key, value] : reading.object.items()) {
        if (!knownFor(key, reading.kind)) {
            reading.problem("unknown property \"" + key + "\" for a " + nodeKindName(reading.kind));
        }
    }
    for (const Property& property : kProperties) {
        // This filter keeps an apply function from seeing a node of a kind outside its row, which
        // its cast depends on. The node must also really be of reading.kind.
        if ((property.kinds & bit(reading.kind)) == 0) {
            continue;
        }
        const json* value = member(reading.object, property.name);
        if (value != nullptr && !property.apply(reading, *value)) {
            reading.problem(std::string("property \"") + property.name + "\": expected " +
                            property.expected);
        }
    }
}

}  // namespace engine::scenefile
