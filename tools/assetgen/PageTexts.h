#pragma once

#include <map>
#include <string>

#include "Bytes.h"

namespace assetgen {

// The browser page's own texts (what it says before the game runs, or after it has ended) in
// each language, as a script the page reads: `sorvelPageTexts = {"de": {"Loading…": ...}}`.
// The page keeps its English texts itself and looks them up by them.
Bytes pageTextsScript(const std::map<std::string, std::map<std::string, std::string>>& languages);

}  // namespace assetgen
