/*
 * Reads a PO file line by line, holding one entry at a time. Keyword lines open its id or its
 * text, bare quoted lines extend whichever part is open, and finish() stores the entry once
 * another begins or the file ends. The flag plain carries the verdict on the current entry, so it
 * may change only after the previous one has been stored.
 */
#include "Po.h"

#include <cstdio>
#include <fstream>

namespace assetgen {
namespace {

// The text of one quoted PO string: "a\"b\n" -> a"b and a line break.
std::string unquoted(const std::string& line) {
    const std::size_t open = line.find('"');
    const std::size_t close = line.rfind('"');
    std::string out;
    // A lone quote is found from both ends at the same place, so it gives an empty text too.
    if (open == std::string::npos || close <= open) {
        return out;
    }
    for (std::size_t i = open + 1; i < close; ++i) {
        if (line[i] == '\\' && i + 1 < close) {
            const char next = line[++i];
            out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
        } else {
            out += line[i];
        }
    }
    return out;
}

}  // namespace

std::map<std::string, std::string> readPo(const std::string& path, const std::string& context) {
    std::map<std::string, std::string> texts;
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "assetgen: cannot read the catalogue %s\n", path.c_str());
        return texts;
    }
    enum class Part { None, Id, Text } part = Part::None;
    std::string id;
    std::string text;
    bool plain = true;
    bool contextNext = false;
    std::string entryContext;
    auto finish = [&] {
        // Drops the file's header, whose id is empty, and untranslated entries. If an id comes
        // twice, the later text wins.
        if (plain && !id.empty() && !text.empty()) {
            texts[id] = text;
        }
        id.clear();
        text.clear();
        part = Part::None;
    };
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("msgctxt", 0) == 0) {
            finish();
            contextNext = true;
            entryContext = unquoted(line);
        } else if (line.rfind("msgid_plural", 0) == 0 || line.rfind("msgstr[", 0) == 0) {
            // Not a plain text: this entry gives no picture its words.
            plain = false;
            // Closes the open part, so the quoted lines that continue a plural form are not added
            // to the id or the text.
            part = Part::None;
        } else if (line.rfind("msgid ", 0) == 0) {
            if (!contextNext) {
                finish();
            }
            // With context "page", an entry under msgctxt "page" passes and one without a msgctxt
            // does not.
            plain = contextNext ? entryContext == context : context.empty();
            contextNext = false;
            part = Part::Id;
            id = unquoted(line);
        } else if (line.rfind("msgstr ", 0) == 0) {
            part = Part::Text;
            text = unquoted(line);
        } else if (!line.empty() && line[0] == '"') {
            if (part == Part::Id) {
                id += unquoted(line);
            } else if (part == Part::Text) {
                text += unquoted(line);
            }
        }
    }
    // No further keyword follows the last entry, so it has to be stored here.
    finish();
    return texts;
}

}  // namespace assetgen
