/*
 * Converts between XML property lists and Value trees. Reading goes from readFile to parse, where
 * pugixml builds a document and Reader walks it recursively into a Value; writing goes from
 * writeFile to serialize, where Writer builds the document that is then printed as text. Both
 * directions share kMaxDepth and isWritableText, so the writer refuses or replaces what the reader
 * would reject. An error anywhere in the tree fails the whole conversion: callers get nullopt or
 * false, never a partial result.
 */
#include "engine/io/Plist.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <unordered_set>

#include <pugixml.hpp>

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/io/FileUtils.h"

namespace engine {
namespace {

// Deeper documents are refused rather than walked, so a hostile file cannot exhaust the stack.
constexpr int kMaxDepth = 200;

// Joins the direct text and CDATA children, because one string may be split over several nodes:
// "a<![CDATA[b]]>c" gives "abc". Text inside nested elements is not included.
std::string textOf(const pugi::xml_node& node) {
    std::string text;
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
        }
    }
    return text;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool parseInteger(const std::string& raw, std::int64_t& out) {
    const std::string text = trimmed(raw);
    if (text.empty()) {
        return false;
    }
    // strtoll reports overflow through errno and does not clear it on success, so an old error
    // would otherwise make a good number fail.
    errno = 0;
    char* end = nullptr;
    // The base is picked by hand rather than with base 0, which would read a leading zero as
    // octal: "010" gives 10 and "0x1F" gives 31. A bare "0x" is too short for hex, so base 10
    // stops at the "x" and the end check refuses it, as it does "12a".
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    out = std::strtoll(text.c_str(), &end, hex ? 16 : 10);
    return errno == 0 && end != nullptr && *end == '\0';
}

bool parseReal(const std::string& raw, double& out) {
    const std::string text = trimmed(raw);
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    // strtod also takes "inf" and "nan", the forms in which "%.17g" prints such values. Range
    // errors are not treated as failures, so "1e999" reads as infinity.
    out = std::strtod(text.c_str(), &end);
    return end != nullptr && *end == '\0';
}

// Whether the writer puts text out unchanged, so what was read is what is written back: valid
// UTF-8 without the characters XML 1.0 cannot carry, and no carriage return (any reader takes
// one for a line end; only "&#13;" can bring one in). Text that is not would come back
// altered, and two keys differing only there would become one.
bool isWritableText(const std::string& text) {
    bool plain = true;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            plain = false;
        } else if (byte < 0x20 && c != '\t' && c != '\n') {
            return false;
        }
    }
    // Pure ASCII has passed every test by now and skips the decoding below.
    if (plain) {
        return true;
    }
    const std::u32string codepoints = utf8::decode(text);
    for (char32_t cp : codepoints) {
        if (cp == 0xFFFE || cp == 0xFFFF) {
            return false;
        }
    }
    // Malformed UTF-8 shows up as a difference: the bytes must survive decoding and encoding
    // unchanged.
    return utf8::encode(codepoints) == text;
}

// Turns one element and its descendants into a Value. A nullopt from any level is passed straight
// up, and error keeps the reason set where the failure happened.
class Reader {
  public:
    std::string error;

    std::optional<Value> read(const pugi::xml_node& node, int depth) {
        // The root is read at depth 0 and each array or dict adds one, so depth 200 is still
        // accepted and 201 is not. Writer counts the same way, which keeps its deepest output
        // readable.
        if (depth > kMaxDepth) {
            return fail("nested too deeply");
        }
        const std::string name = node.name();
        if (name == "dict") {
            return readDict(node, depth);
        }
        if (name == "array") {
            ValueVector vector;
            for (pugi::xml_node child : node.children()) {
                // The document is parsed with whitespace kept, so the indentation between elements
                // arrives as text nodes and has to be passed over.
                if (child.type() != pugi::node_element) {
                    continue;
                }
                auto value = read(child, depth + 1);
                if (!value) {
                    return std::nullopt;
                }
                vector.push_back(std::move(*value));
            }
            return Value(std::move(vector));
        }
        // Dates stay plain text. Since Value has no date type in the writer's switch, a date that
        // is read and then saved comes out as a <string>.
        if (name == "string" || name == "date") {
            std::string text = textOf(node);
            if (!isWritableText(text)) {
                return fail("a string with bytes that are no text");
            }
            return Value(std::move(text));
        }
        if (name == "data") {
            // Base64 text; kept as the string it is, without the line breaks of its layout.
            std::string text;
            // The Base64 is not decoded or checked, only stripped of whitespace. Like a date, it
            // is written back as a <string>.
            for (char c : textOf(node)) {
                if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
                    text.push_back(c);
                }
            }
            if (!isWritableText(text)) {
                return fail("data with bytes that are no text");
            }
            return Value(std::move(text));
        }
        if (name == "integer") {
            std::int64_t number = 0;
            if (!parseInteger(textOf(node), number)) {
                return fail("bad integer \"" + textOf(node) + "\"");
            }
            return Value(number);
        }
        if (name == "real") {
            double number = 0;
            if (!parseReal(textOf(node), number)) {
                return fail("bad real \"" + textOf(node) + "\"");
            }
            return Value(number);
        }
        if (name == "true") {
            return Value(true);
        }
        if (name == "false") {
            return Value(false);
        }
        return fail("unknown element <" + name + ">");
    }

  private:
    // Expects keys and values in turn. An engaged key means that the next element is its value; an
    // optional is used instead of testing for an empty string because "" is itself a legal key.
    // For <key>a</key><integer>1</integer>, the first element fills key and the second stores 1
    // under "a" and empties it again.
    std::optional<Value> readDict(const pugi::xml_node& node, int depth) {
        ValueMap map;
        std::optional<std::string> key;
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) {
                continue;
            }
            if (!key) {
                if (std::strcmp(child.name(), "key") != 0) {
                    return fail(std::string("<") + child.name() + "> where a <key> belongs");
                }
                key = textOf(child);
                if (!isWritableText(*key)) {
                    return fail("a key with bytes that are no text");
                }
                continue;
            }
            auto value = read(child, depth + 1);
            if (!value) {
                return std::nullopt;
            }
            map.set(*key, std::move(*value));
            key.reset();
        }
        // A key still pending after the last child means the dictionary ended halfway through a
        // pair.
        if (key) {
            return fail("key \"" + *key + "\" has no value");
        }
        return Value(std::move(map));
    }

    std::optional<Value> fail(const std::string& why) {
        error = why;
        return std::nullopt;
    }
};

// XML 1.0 cannot carry most control characters, and a reader rejects invalid UTF-8; both are
// replaced so the file stays readable everywhere. Line ends come back as "\n" from any reader.
std::string xmlSafe(const std::string& text, bool& changed) {
    // Most text takes this way out and is returned byte for byte, with changed left as it was.
    if (isWritableText(text)) {
        return text;
    }
    std::string out;
    out.reserve(text.size());
    const std::u32string codepoints = utf8::decode(text);
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        char32_t cp = codepoints[i];
        if (cp == U'\r') {
            // In "\r\n" the "\r" is dropped and the "\n" that follows is kept, while a lone "\r"
            // becomes "\n". Both "a\r\nb" and "a\rb" therefore turn into "a\nb".
            if (i + 1 < codepoints.size() && codepoints[i + 1] == U'\n') {
                continue;
            }
            cp = U'\n';
        } else if ((cp < 0x20 && cp != U'\t' && cp != U'\n') || cp == 0xFFFE || cp == 0xFFFF) {
            cp = utf8::kReplacement;
        }
        utf8::append(out, cp);
    }
    if (out != text) {
        // Only ever set to true, so one flag can gather the result of many calls.
        changed = true;
    }
    return out;
}

// Appends a Value tree to a pugixml document, the counterpart of Reader. A failed write leaves a
// half-built document behind, which serialize discards. changedText records that some key or
// string was altered by xmlSafe; that alone does not make the write fail.
class Writer {
  public:
    bool changedText = false;
    std::string error;

    // False (with the reason in error) for what the reader would refuse.
    bool write(pugi::xml_node parent, const Value& value, int depth) {
        if (depth > kMaxDepth) {
            error = formatString("values nested deeper than %d levels", kMaxDepth);
            return false;
        }
        switch (value.getType()) {
            case Value::Type::Null:
                // Keeps array indices; dictionaries skip null entries before getting here.
                parent.append_child("string");
                break;
            case Value::Type::Boolean:
                parent.append_child(value.asBool() ? "true" : "false");
                break;
            case Value::Type::Integer:
                appendText(parent.append_child("integer"), std::to_string(value.asInt64()));
                break;
            case Value::Type::Real:
                // Seventeen significant digits are enough to read back exactly the same double;
                // 0.1 is written as 0.10000000000000001. A whole number such as 2.0 prints as "2"
                // but keeps its type through the <real> element.
                appendText(parent.append_child("real"), formatString("%.17g", value.asDouble()));
                break;
            case Value::Type::String: {
                pugi::xml_node node = parent.append_child("string");
                if (!value.asString().empty()) {
                    appendText(node, xmlSafe(value.asString(), changedText));
                }
                break;
            }
            case Value::Type::Vector: {
                pugi::xml_node node = parent.append_child("array");
                for (const Value& element : value.asVector()) {
                    if (!write(node, element, depth + 1)) {
                        return false;
                    }
                }
                break;
            }
            case Value::Type::Map: {
                pugi::xml_node node = parent.append_child("dict");
                // Holds the keys as written, after replacement, for this dictionary only; nested
                // ones have their own set.
                std::unordered_set<std::string> written;
                for (const auto& [key, element] : value.asMap()) {
                    if (element.isNull()) {
                        continue;
                    }
                    const std::string text = xmlSafe(key, changedText);
                    // Two keys that differ only in replaced characters would read back as one.
                    if (!written.insert(text).second) {
                        error = "two keys that read back as \"" + text + "\"";
                        return false;
                    }
                    pugi::xml_node keyNode = node.append_child("key");
                    if (!text.empty()) {
                        appendText(keyNode, text);
                    }
                    if (!write(node, element, depth + 1)) {
                        return false;
                    }
                }
                break;
            }
        }
        return true;
    }

  private:
    static void appendText(pugi::xml_node node, const std::string& text) {
        // set_value stops at the first NUL. Strings and keys come through xmlSafe first, which
        // replaces control characters, and numbers contain none, so nothing is cut off.
        node.append_child(pugi::node_pcdata).set_value(text.c_str());
    }
};

}  // namespace

std::optional<Value> Plist::parse(std::string_view xml) {
    pugi::xml_document document;
    // Whitespace is kept so that a string of spaces reads back as written.
    const pugi::xml_parse_result result =
        document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!result) {
        logWarning("Plist: damaged XML at offset %lld: %s", static_cast<long long>(result.offset),
                   result.description());
        return std::nullopt;
    }
    // When there is no <plist>, pugixml returns an empty node without children, so the loop finds
    // nothing and the check on root covers both cases. Only the first element inside <plist> is
    // read; later ones are ignored.
    const pugi::xml_node plist = document.child("plist");
    pugi::xml_node root;
    for (pugi::xml_node child : plist.children()) {
        if (child.type() == pugi::node_element) {
            root = child;
            break;
        }
    }
    if (!root) {
        logWarning("Plist: no <plist> element with a value");
        return std::nullopt;
    }
    Reader reader;
    std::optional<Value> value = reader.read(root, 0);
    if (!value) {
        logWarning("Plist: damaged property list: %s", reader.error.c_str());
    }
    return value;
}

std::optional<Value> Plist::readFile(const std::string& path) {
    const auto data = FileUtils::getInstance()->getDataFromFile(path);
    if (!data) {
        logWarning("Plist: cannot read %s", path.c_str());
        return std::nullopt;
    }
    std::optional<Value> value =
        parse(std::string_view(reinterpret_cast<const char*>(data->data()), data->size()));
    if (!value) {
        // parse has already logged the reason but does not know the path, so it is added here.
        logWarning("Plist: %s is not a readable property list", path.c_str());
    }
    return value;
}

std::optional<std::string> Plist::serialize(const Value& root) {
    // A null root is refused because there is no element that reads back as null. Inside the tree,
    // nulls are handled by Writer.
    if (root.isNull()) {
        logWarning("Plist: nothing to write (null root)");
        return std::nullopt;
    }
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    document.append_child(pugi::node_doctype)
        .set_value(
            "plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    pugi::xml_node plist = document.append_child("plist");
    plist.append_attribute("version") = "1.0";

    Writer writer;
    if (!writer.write(plist, root, 0)) {
        logWarning("Plist: refusing to write %s, which could not be read back",
                   writer.error.c_str());
        return std::nullopt;
    }
    if (writer.changedText) {
        logWarning("Plist: text with characters XML cannot hold was written with replacements");
    }
    std::ostringstream out;
    // The tabs and line breaks added between elements are the whitespace nodes that Reader skips.
    document.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

bool Plist::writeFile(const Value& root, const std::string& path) {
    // Serializing comes first, so a value that is refused leaves the file at path as it was.
    const std::optional<std::string> xml = serialize(root);
    if (!xml) {
        return false;
    }
    return FileUtils::getInstance()->writeStringToFile(*xml, path);
}

}  // namespace engine
