#pragma once

#include <string>

#include "engine/media/TextAlignment.h"
#include "engine/scene/Node.h"

namespace engine {

// What every kind of text label offers, whatever draws its glyphs: the string and how shorter
// lines align under the longest. Screens keep their labels as TextNode so a layout may use a
// TrueType or a bitmap font for the same member.
class TextNode : public Node {
  public:
    virtual void setString(const std::string& text) = 0;
    virtual const std::string& getString() const = 0;
    virtual void setAlignment(TextHAlignment alignment) = 0;
    virtual TextHAlignment getAlignment() const = 0;

    // The English a translated text was made from, so a switch of language can show it anew;
    // empty for texts that are not translated (numbers, names).
    void setSourceText(const std::string& english) { sourceText_ = english; }
    const std::string& getSourceText() const { return sourceText_; }
    bool hasSourceText() const { return !sourceText_.empty(); }

  private:
    std::string sourceText_;
};

}  // namespace engine
