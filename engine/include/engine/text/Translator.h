#pragma once

#include <optional>
#include <string>

#include "engine/text/Catalogue.h"

namespace engine {

class Node;
class TextNode;

// The language the player reads. Texts are written in English and looked up in the language's
// catalogue ("locale/<code>.mo" through the search paths); a text the catalogue lacks stays
// English. Pictures with words have their language's drawing in "locale/<code>/pictures", which
// is searched first while the language is chosen. Text nodes that remember their English
// (applyTo) and sprites follow a switch of language at once (retranslate).
class Translator {
  public:
    // The language the texts are written in: it needs no catalogue.
    static constexpr const char* kSourceLanguage = "en";
    // A made-up language for layout checks: every text accented and 40 % longer.
    static constexpr const char* kPseudoLanguage = "qps";

    static Translator* getInstance();

    // False, and the language left as it was, when the language's catalogue cannot be read.
    bool setLanguage(const std::string& code);
    const std::string& getLanguage() const { return language_; }

    // The text in the current language; the English itself when there is no translation.
    std::string translate(const std::string& english) const;
    // Shows the text in the current language and keeps its English on the node; a text without
    // a letter (a "0" standing for a score) is shown as it is and not kept.
    void applyTo(TextNode* node, const std::string& english) const;
    // Every text node under root (root too) that keeps its English shows it anew, and every
    // sprite whose picture has another drawing now shows that one.
    void retranslate(Node* root) const;
    // The same for every scene on the director's stack.
    void retranslateScenes() const;

    // "Settings" -> "[Šéţţîñğš ļő]": the same words, accented, 40 % longer on every line;
    // printf directives such as "%d" and "%02d" are kept as they are.
    static std::string pseudo(const std::string& english);

  private:
    Translator() = default;
    void usePictures(const std::string& code);
    std::string language_ = kSourceLanguage;
    std::optional<Catalogue> catalogue_;
};

// Shorthand for Translator::getInstance()->translate(english).
std::string translate(const std::string& english);

// Shows a text the code has made (already in the player's language, often with a number in it):
// the node forgets any English it kept, so a switch of language leaves the text to the code.
void showCodeText(TextNode* node, const std::string& text);

}  // namespace engine
