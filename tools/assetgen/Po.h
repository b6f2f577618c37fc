#pragma once

#include <map>
#include <string>

namespace assetgen {

// The translations of one gettext PO file, English text to the language's: the entries without
// a context (the pictures that carry words), or those of one context ("page": the browser
// page's own texts). Plural entries are left out; an empty translation is none. A file that
// cannot be read gives no texts (and a line on stderr).
std::map<std::string, std::string> readPo(const std::string& path, const std::string& context = "");

}  // namespace assetgen
