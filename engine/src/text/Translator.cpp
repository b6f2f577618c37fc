/*
 * Holds the current language and turns English texts into it, falling back to the English when the
 * catalogue has no entry. setLanguage switches the catalogue and the picture search paths together
 * but leaves existing nodes alone; retranslateScenes must follow to refresh what is already built.
 * That refresh relies on applyTo having stored the English source in each text node, while
 * showCodeText clears it for text the program composes itself. The pseudo language needs no
 * catalogue: it decorates the English so that untranslated or cramped texts stand out.
 */
#include "engine/text/Translator.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/io/FileUtils.h"
#include "engine/media/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextNode.h"

namespace engine {
namespace {

// The two strings are parallel: a letter is replaced by the one at the same index, such as g at 3
// by ğ. Both must keep the same length and order; other characters pass unchanged.
char32_t accented(char32_t c) {
    static constexpr std::u32string_view kPlain = U"aceginorsuyzACEGINORSUYZ";
    static constexpr std::u32string_view kAccented = U"áçéğîñõŕšüýžÁÇÉĞÎÑÕŔŠÜÝŽ";
    const std::size_t at = kPlain.find(c);
    return at == std::u32string_view::npos ? c : kAccented[at];
}

bool isDirectiveEnd(char32_t c) {
    return std::u32string_view(U"diuxXfFeEgGcsp%").find(c) != std::u32string_view::npos;
}

void appendPseudoLine(std::u32string& out, std::u32string_view line) {
    static constexpr std::u32string_view kFiller = U"ļőŋğ";
    out += U'[';
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == U'%') {
            // Copy the directive whole, so the text still formats.
            std::size_t end = i + 1;
            while (end < line.size() && !isDirectiveEnd(line[end])) {
                ++end;
            }
            // The last character is included only if an end was found; a directive cut off by the
            // end of the line is copied as it stands. "%5.1f" and "%%" both come through whole.
            out.append(line.substr(i, end - i + (end < line.size() ? 1 : 0)));
            i = end;
            continue;
        }
        out += accented(line[i]);
    }
    // Brackets count towards the 40 %; the padding is a word of its own, so it may wrap.
    const auto extra = static_cast<std::size_t>(std::ceil(0.4 * static_cast<double>(line.size())));
    if (extra > 2) {
        out += U' ';
        for (std::size_t i = 0; i + 3 < extra; ++i) {
            out += kFiller[i % kFiller.size()];
        }
    }
    out += U']';
}

}  // namespace

Translator* Translator::getInstance() {
    static Translator* instance = new Translator();
    return instance;
}

// Paths under locale/ are dropped first, so switching languages does not pile up folders. The new
// folder goes in front to be searched before the common ones, and the order of the rest is kept.
void Translator::usePictures(const std::string& code) {
    FileUtils* files = FileUtils::getInstance();
    std::vector<std::string> paths;
    for (const std::string& path : files->getSearchPaths()) {
        if (!path.starts_with("locale/")) {
            paths.push_back(path);
        }
    }
    if (code != kSourceLanguage && code != kPseudoLanguage) {
        paths.insert(paths.begin(), "locale/" + code + "/pictures");
    }
    files->setSearchPaths(paths);
}

// Nothing changes until the catalogue has loaded, so on failure the language, catalogue and search
// paths all stay as they were.
bool Translator::setLanguage(const std::string& code) {
    if (code == kSourceLanguage || code == kPseudoLanguage) {
        language_ = code;
        catalogue_.reset();
        usePictures(code);
        return true;
    }
    // Codes are ours ("de", "pt_BR"); anything else never reaches the file system.
    for (char c : code) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        if (!allowed) {
            logWarning("Translator: \"%s\" is not a language code", code.c_str());
            return false;
        }
    }
    // The loop above accepts an empty code because it has no character to refuse.
    if (code.empty()) {
        logWarning("Translator: an empty language code");
        return false;
    }
    auto catalogue = Catalogue::load("locale/" + code + ".mo");
    if (!catalogue) {
        logWarning("Translator: no catalogue for %s; staying with %s", code.c_str(),
                   language_.c_str());
        return false;
    }
    language_ = code;
    catalogue_ = std::move(catalogue);
    usePictures(code);
    return true;
}

std::string Translator::translate(const std::string& english) const {
    if (english.empty()) {
        return english;
    }
    if (language_ == kPseudoLanguage) {
        return pseudo(english);
    }
    if (catalogue_) {
        if (const std::string* own = catalogue_->find(english)) {
            return *own;
        }
    }
    return english;
}

void Translator::applyTo(TextNode* node, const std::string& english) const {
    if (node == nullptr) {
        return;
    }
    // A placeholder without words ("0" where a score will stand) is the code's to change.
    const bool words = std::any_of(english.begin(), english.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
    // The English is stored, not the translation, so that each later language change starts again
    // from the source.
    node->setSourceText(words ? english : std::string());
    node->setString(words ? translate(english) : english);
}

void showCodeText(TextNode* node, const std::string& text) {
    if (node == nullptr) {
        return;
    }
    node->setSourceText({});
    node->setString(text);
}

void Translator::retranslate(Node* root) const {
    if (root == nullptr) {
        return;
    }
    if (auto* text = dynamic_cast<TextNode*>(root); text != nullptr && text->hasSourceText()) {
        text->setString(translate(text->getSourceText()));
    }
    if (auto* sprite = dynamic_cast<Sprite*>(root); sprite != nullptr && sprite->getTexture()) {
        // A picture loaded from a file: the file of that name the search paths find now.
        const std::string& path = sprite->getTexture()->getPath();
        // Only the file name is kept, so "locale/de/pictures/logo.png" is looked up as "logo.png"
        // and can resolve to another language's folder or the common one. Without a slash, npos +
        // 1 is 0 and the whole path is the name.
        const std::string name = path.substr(path.find_last_of('/') + 1);
        const std::string now = FileUtils::getInstance()->fullPathForFilename(name);
        if (!path.empty() && !now.empty() && now != path) {
            sprite->setTexture(name);
        }
    }
    for (Node* child : root->getChildren()) {
        retranslate(child);
    }
}

// Walks the whole stack, so scenes covered by the current one are already in the new language when
// they return.
void Translator::retranslateScenes() const {
    for (Scene* scene : Director::getInstance()->getSceneStack()) {
        retranslate(scene);
    }
}

// Each line gets its own brackets and padding, so the line breaks survive. An empty line becomes
// "[]".
std::string Translator::pseudo(const std::string& english) {
    const std::u32string text = utf8::decode(english);
    std::u32string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(U'\n', start);
        appendPseudoLine(out, std::u32string_view(text).substr(start, end - start));
        if (end == std::u32string::npos) {
            break;
        }
        out += U'\n';
        start = end + 1;
    }
    return utf8::encode(out);
}

std::string translate(const std::string& english) {
    return Translator::getInstance()->translate(english);
}

}  // namespace engine
