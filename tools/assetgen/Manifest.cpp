#include "Manifest.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "Badges.h"
#include "Balls.h"
#include "Board.h"
#include "Buttons.h"
#include "Dialogs.h"
#include "Encoders.h"
#include "Fonts.h"
#include "Logo.h"
#include "Music.h"
#include "PageTexts.h"
#include "Palette.h"
#include "PalettePng.h"
#include "Po.h"
#include "Screens.h"
#include "Service.h"
#include "Sounds.h"
#include "Type.h"
#include "WebIcons.h"

namespace assetgen {
namespace {

using badges::Mode;
using buttons::State;
using palette::kAmber;
using palette::kCoral;
using palette::kPeriwinkle;

constexpr const char* kArt = "resources-ipad/";
constexpr const char* kFonts = "fonts/";
constexpr const char* kSheets = "texture-packer/";
constexpr const char* kSounds = "sounds/";
// A pictured button's face, lip, outline and icon with their soft edges.
constexpr std::size_t kButtonColours = 64;

// Effects are mono at 96 kbps, music joint stereo at 64 kbps, the lowest rate whose frames still
// hold LAME's info tag: the three loops are most of the browser's download, and the soft
// synthesized mix keeps its sound at that rate.
Resource effect(const std::string& name, dsp::Signal (*make)()) {
    // Only the function pointer is kept here, so the sound is synthesized when the row is asked
    // for. The null right channel selects mono.
    return {kSounds + name, [make] { return encoders::mp3(make(), nullptr, 96); }};
}

Resource track(const std::string& name, music::Stereo (*make)()) {
    return {kSounds + name, [make] {
                const music::Stereo take = make();
                return encoders::mp3(take.left, &take.right, 64);
            }};
}

// Takes plain functions as well as lambdas. The drawing function moves into the row, and each call
// draws a new canvas and encodes it as PNG.
Resource image(const std::string& name, std::function<Canvas()> draw) {
    return {kArt + name, [draw = std::move(draw)] { return draw().png(); }};
}

Bytes copyOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Opening a missing file does not throw; it just yields no bytes. So an empty result counts as
    // a failure and stops the run instead of writing an empty font.
    if (bytes.empty()) {
        std::fprintf(stderr, "assetgen: cannot read %s\n", path.c_str());
        std::exit(1);
    }
    return bytes;
}

// A button in its normal and pressed looks (and disabled, when asked): name.png, name_pressed.png.
void button(std::vector<Resource>& rows, const std::string& name, std::function<Canvas(State)> draw,
            bool disabled = false) {
    // Each row takes its own copy of draw, since the rows are called long after this parameter is
    // gone.
    rows.push_back(image(name + ".png", [draw] { return draw(State::Normal); }));
    rows.push_back(image(name + "_pressed.png", [draw] { return draw(State::Pressed); }));
    if (disabled) {
        rows.push_back(image(name + "_disabled.png", [draw] { return draw(State::Disabled); }));
    }
}

// A picture that carries words: its file, its English words and how to draw it with words
// ("" for the English).
struct Worded {
    std::string file;
    std::string english;
    std::function<Canvas(const std::string&)> draw;
};

std::vector<Worded> wordedPictures() {
    std::vector<Worded> pictures;
    const std::pair<const char*, const char*> titles[] = {
        {"pause_title.png", "Paused"},
        {"settings_title.png", "Settings"},
        {"load_title.png", "Load game"},
        {"save_title.png", "Save game"},
        {"result_title.png", "Game over"},
        {"highscores_title.png", "High scores"},
        {"leaderboards_title.png", "Leaderboards"},
        {"achievements_title.png", "Achievements"},
        {"name_title.png", "Your name"},
    };
    for (const auto& [file, text] : titles) {
        const std::string english = text;
        pictures.push_back({file, english, [english](const std::string& words) {
                                return screens::title(words.empty() ? english : words);
                            }});
    }
    // Mode badges: the named pill and the menu's cards.
    for (Mode mode : {Mode::Move, Mode::Time, Mode::Action, Mode::Endless}) {
        const std::string word = badges::word(mode);
        pictures.push_back(
            {"mode_" + word + "_2.png", badges::title(mode),
             [mode](const std::string& words) { return badges::pill(mode, words); }});
        for (int state = 1; state <= 3; ++state) {
            pictures.push_back({"item_mode_" + word + "_" + std::to_string(state) + ".png",
                                badges::title(mode), [mode, state](const std::string& words) {
                                    return badges::card(mode, state, words);
                                }});
        }
    }
    pictures.push_back({"new_high_score.png", "NEW BEST",
                        [](const std::string& words) { return badges::newBest(words); }});
    return pictures;
}

std::string& localeFolder() {
    static std::string folder;
    return folder;
}

// Each PO file of the locale folder by its language, in name order.
std::map<std::string, std::map<std::string, std::string>> catalogues(
    const std::string& context = "") {
    std::map<std::string, std::map<std::string, std::string>> found;
    if (localeFolder().empty()) {
        return found;
    }
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(localeFolder(), error)) {
        if (entry.path().extension() == ".po") {
            found[entry.path().stem().string()] = readPo(entry.path().string(), context);
        }
    }
    return found;
}

std::vector<Resource> build() {
    std::vector<Resource> rows;

    // The ball sprite sheet: a texture a colour ("ball-hd.png", then "ball-hd-2.png" on), each
    // with a full palette of its own and dithered into it, which keeps the shading smooth at a
    // third of the bytes of full colour.
    std::vector<std::string> ballPages;
    for (int page = 0; page < balls::sheet().pages(); ++page) {
        ballPages.push_back(page == 0 ? "ball-hd.png"
                                      : "ball-hd-" + std::to_string(page + 1) + ".png");
    }
    rows.push_back({std::string(kSheets) + "ball-hd.plist",
                    [ballPages] { return balls::sheet().plist(ballPages); }});
    for (int page = 0; page < balls::sheet().pages(); ++page) {
        rows.push_back({kSheets + ballPages[page],
                        [page] { return palettePng(balls::sheet().texture(page), 256, true); }});
    }

    // Fonts: the TrueType face the scene files call "arial", and the bitmap fonts.
    rows.push_back(
        {std::string(kFonts) + "arial.ttf", [] { return copyOf(Typeface::file(Weight::Book)); }});
    rows.push_back({std::string(kFonts) + "arial_bold.ttf",
                    [] { return copyOf(Typeface::file(Weight::Bold)); }});
    for (const fonts::FontRecipe& recipe : fonts::recipes()) {
        const std::string name = recipe.name;
        rows.push_back({kFonts + name + ".fnt", [name] { return fonts::render(name).fnt; }});
        rows.push_back({kFonts + name + ".png", [name] { return fonts::render(name).page; }});
    }

    // Board and trays.
    rows.push_back(image("bg_board.png", board::tray));
    rows.push_back(image("board.png", board::cells));
    rows.push_back(image("tray_next.png", board::nextTray));
    rows.push_back(image("tray_power.png", board::powerTray));
    rows.push_back(image("growth_track.png", board::growthTrack));
    rows.push_back(image("growth_fill.png", board::growthFill));

    // The title logo's frames.
    for (int i = 1; i <= logo::kFrames; ++i) {
        // The heaviest pictures of the download: a full palette keeps the ball's shine smooth.
        rows.push_back({std::string(kArt) + "logo_" + std::to_string(i) + ".png",
                        [i] { return palettePng(logo::frame(i), 256); }});
    }

    // Backgrounds, one sky per screen, and the bars and cards around the content.
    const char* const screensWithSky[] = {"splash",   "menu", "game",   "pause",
                                          "settings", "load", "result", "highscores"};
    rows.push_back(image("background.png", [] { return screens::background(0); }));
    unsigned seed = 1;
    for (const char* screen : screensWithSky) {
        rows.push_back(image(std::string("background_") + screen + ".png",
                             [seed] { return screens::background(seed); }));
        ++seed;
    }
    rows.push_back(image("awning.png", screens::awning));
    rows.push_back(image("bar_top.png", screens::topBar));
    rows.push_back(image("bar_bottom.png", screens::bottomBar));
    rows.push_back(image("card.png", screens::card));  // nine-slice, insets 16 points
    rows.push_back(image("ads_background.png", screens::adsBackground));
    for (const Worded& picture : wordedPictures()) {
        rows.push_back({std::string(kArt) + picture.file,
                        [picture] { return palettePng(picture.draw(""), kLetteringColours); }});
    }
    for (Mode mode : {Mode::Move, Mode::Time, Mode::Action, Mode::Endless}) {
        const std::string word = badges::word(mode);
        rows.push_back(image("mode_" + word + ".png", [mode] { return badges::badge(mode); }));
    }
    // The same pictures with the words of each translated language, found before the English
    // ones while that language is chosen.
    for (const auto& [language, texts] : catalogues()) {
        for (const Worded& picture : wordedPictures()) {
            const auto own = texts.find(picture.english);
            // A word the language shares with English ("ACTION") needs no picture of its own.
            if (own == texts.end() || own->second == picture.english) {
                continue;
            }
            const std::string words = own->second;
            rows.push_back({"locale/" + language + "/pictures/" + picture.file, [picture, words] {
                                return palettePng(picture.draw(words), kLetteringColours);
                            }});
        }
    }

    // Buttons: nine-slice backgrounds for text buttons (48 x 48 points, insets 16 points on
    // every side), then the pictured ones, drawn at the size they are shown.
    button(
        rows, "button_primary", [](State s) { return buttons::nineSlice(kAmber, s); }, true);
    button(
        rows, "button_secondary", [](State s) { return buttons::nineSlice(kPeriwinkle, s); }, true);
    button(
        rows, "button_danger", [](State s) { return buttons::nineSlice(kCoral, s); }, true);
    struct Pictured {
        const char* name;
        const palette::Tone* tone;
        Icon icon;
        double width, height, iconSize;  // points
        bool disabled;
    };
    const Pictured pictured[] = {
        {"button_play", &kAmber, Icon::Play, 64, 64, 28, false},
        {"button_load", &kPeriwinkle, Icon::Load, 52, 52, 24, false},
        {"button_undo", &kPeriwinkle, Icon::Undo, 40, 40, 22, true},
        {"button_pause", &kPeriwinkle, Icon::Pause, 40, 40, 20, false},
        {"button_finish", &kPeriwinkle, Icon::Flag, 56, 40, 22, false},
        {"button_back", &kPeriwinkle, Icon::Back, 40, 40, 22, false},
        {"button_delete", &kCoral, Icon::Bin, 40, 40, 22, false},
        {"button_share", &kPeriwinkle, Icon::Share, 32, 32, 18, false},
        {"button_reset", &kCoral, Icon::Reset, 32, 32, 18, false},
    };
    for (const Pictured& p : pictured) {
        button(
            rows, p.name,
            [p](State s) {
                return buttons::icon(*p.tone, p.icon, s, p.width, p.height, p.iconSize);
            },
            p.disabled);
    }
    // Newer pictured buttons are indexed: the browser's download has no room for full colour.
    struct IndexedButton {
        const char* name;
        Icon icon;
        int size;
        int glyph;
    };
    for (const IndexedButton& button : {IndexedButton{"button_hint", Icon::Bulb, 40, 22},
                                        IndexedButton{"button_daily", Icon::Calendar, 52, 26}}) {
        for (const State state : {State::Normal, State::Pressed}) {
            const std::string suffix = state == State::Pressed ? "_pressed" : "";
            rows.push_back({std::string(kArt) + button.name + suffix + ".png", [state, button] {
                                return palettePng(
                                    buttons::icon(kPeriwinkle, button.icon, state, button.size,
                                                  button.size, button.glyph),
                                    kButtonColours);
                            }});
        }
    }
    // Pictograms beside the words of text buttons: light, and dark for amber buttons.
    const std::pair<const char*, Icon> glyphs[] = {
        {"icon_resume", Icon::Play},   {"icon_restart", Icon::Reset},    {"icon_save", Icon::Save},
        {"icon_settings", Icon::Cog},  {"icon_menu", Icon::Home},        {"icon_done", Icon::Check},
        {"icon_replay", Icon::Replay}, {"icon_played", Icon::Stopwatch}, {"icon_bin", Icon::Bin},
    };
    for (const auto& [name, icon] : glyphs) {
        const std::string base = name;
        const Icon picture = icon;
        rows.push_back(
            image(base + ".png", [picture] { return buttons::glyph(picture, palette::kText); }));
        rows.push_back(image(base + "_dark.png",
                             [picture] { return buttons::glyph(picture, palette::kTextOnAmber); }));
    }

    // Over a screen for a moment: the confirmation, its focus ring, the toast, a refused move.
    rows.push_back(image("dialog_dim.png", dialogs::dim));
    rows.push_back(image("dialog_card.png", dialogs::card));  // nine-slice, insets 20 points
    rows.push_back(image("dialog_focus.png", dialogs::focusRing));
    rows.push_back(image("toast.png", dialogs::toast));
    rows.push_back(image("refused_move.png", dialogs::refusedMove));

    // Round menu items, normal and pressed.
    const std::pair<const char*, Icon> items[] = {
        {"item_extra", Icon::Dots},   {"item_settings", Icon::Cog},   {"item_rank", Icon::Podium},
        {"item_trophies", Icon::Cup}, {"item_rate", Icon::Star},      {"item_social", Icon::Heads},
        {"item_shop", Icon::Bag},     {"item_twitter", Icon::Bubble},
    };
    for (const auto& [name, icon] : items) {
        const std::string base = name;
        const Icon picture = icon;
        rows.push_back(image(base + "_1.png",
                             [picture] { return buttons::roundItem(picture, State::Normal); }));
        rows.push_back(image(base + "_2.png",
                             [picture] { return buttons::roundItem(picture, State::Pressed); }));
    }

    // Settings switches and the game service's mark.
    rows.push_back(image("settings_on_1.png", [] { return buttons::toggle(true, false); }));
    rows.push_back(image("settings_on_2.png", [] { return buttons::toggle(true, true); }));
    rows.push_back(image("settings_off_1.png", [] { return buttons::toggle(false, false); }));
    rows.push_back(image("settings_off_2.png", [] { return buttons::toggle(false, true); }));
    rows.push_back(
        image("settings_connect_1.png", [] { return buttons::toggle(true, false, true); }));
    rows.push_back(
        image("settings_connect_2.png", [] { return buttons::toggle(true, true, true); }));
    rows.push_back(
        image("settings_connect_3.png", [] { return buttons::toggle(true, false, true, true); }));
    rows.push_back(
        image("settings_disconnect_1.png", [] { return buttons::toggle(false, false, true); }));
    rows.push_back(
        image("settings_disconnect_2.png", [] { return buttons::toggle(false, true, true); }));
    rows.push_back(image("settings_google_play.png", buttons::gameService));

    // Save slots.
    rows.push_back(image("button_slot.png", buttons::slot));
    rows.push_back(image("button_empty.png", buttons::emptySlot));

    // Keyboard focus, the service screens' rows, medals and ranks, and the unlock toast.
    rows.push_back(image("focus_ring.png", service::focusRing));
    for (Mode mode : {Mode::Move, Mode::Time, Mode::Action, Mode::Endless}) {
        const std::string word = badges::word(mode);
        for (int tier = 1; tier <= 5; ++tier) {
            const std::string base = "medal_" + word + "_" + std::to_string(tier);
            rows.push_back(
                image(base + ".png", [mode, tier] { return service::medal(mode, tier, true); }));
            rows.push_back(image(base + "_locked.png",
                                 [mode, tier] { return service::medal(mode, tier, false); }));
        }
    }
    for (int place = 1; place <= 3; ++place) {
        rows.push_back(image("rank_" + std::to_string(place) + ".png",
                             [place] { return service::rankDisc(place); }));
    }
    rows.push_back(image("rank_n.png", [] { return service::rankDisc(0); }));
    rows.push_back(image("row.png", [] { return service::row(false); }));
    rows.push_back(image("row_new.png", [] { return service::row(true); }));
    rows.push_back(image("progress_track.png", [] { return service::progress(false); }));
    rows.push_back(image("progress_fill.png", [] { return service::progress(true); }));
    rows.push_back(image("toast.png", service::toast));
    rows.push_back(image("icon_check.png", service::check));
    rows.push_back(image("icon_lock.png", service::padlock));

    // Sound effects and the three music loops.
    rows.push_back(effect("sorvel_hit.mp3", sounds::hit));
    rows.push_back(effect("sorvel_explode.mp3", sounds::explode));
    rows.push_back(effect("sorvel_move.mp3", sounds::move));
    rows.push_back(effect("sorvel_cantmove.mp3", sounds::cantMove));
    rows.push_back(effect("slide_in.mp3", sounds::slideIn));
    rows.push_back(effect("button_press.mp3", sounds::press));
    rows.push_back(effect("game_end.mp3", sounds::gameEnd));
    rows.push_back(
        {std::string(kSounds) + "tick.wav", [] { return encoders::wav(sounds::tick()); }});
    rows.push_back(track("menu.mp3", music::menu));
    rows.push_back(track("Sorvel.mp3", music::game));
    rows.push_back(track("Monkeys Spinning Monkeys.mp3", music::result));

    // The browser game's app icons, served beside its page rather than packaged with the game.
    // Indexed, as the logo frames are: the icons are part of the browser's download.
    rows.push_back(
        {"web/icon-192.png", [] { return palettePng(webicons::icon(192, false), 256); }});
    rows.push_back(
        {"web/icon-512.png", [] { return palettePng(webicons::icon(512, false), 256); }});
    rows.push_back(
        {"web/icon-maskable-512.png", [] { return palettePng(webicons::icon(512, true), 256); }});
    // And the page's own words in each language, from the same catalogues as the game's.
    rows.push_back({"web/page-texts.js", [] { return pageTextsScript(catalogues("page")); }});
    return rows;
}

}  // namespace

void setLocaleFolder(const std::string& folder) {
    localeFolder() = folder;
}

// The list is built on the first call and then kept, so the reference and its rows stay valid for
// the whole run.
const std::vector<Resource>& manifest() {
    static const std::vector<Resource> rows = build();
    return rows;
}

}  // namespace assetgen
