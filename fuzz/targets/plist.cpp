// The property-list reader and writer: whatever is read must be written, and read back to the
// same document (two keys must never merge, nothing written may be unreadable).

#include <string_view>

#include "FuzzSupport.h"
#include "engine/base/Value.h"
#include "engine/io/Plist.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

std::vector<std::string> sorvel::fuzz::fuzzSeeds() {
    quietLogs();
    ValueMap settings;
    settings["best0"] = 1250;
    settings["sound"] = true;
    settings["music"] = false;
    settings["language"] = "en";
    settings["highscore_date_0"] = "05/03/2016";
    ValueMap nested;
    nested["list"] =
        ValueVector{Value(1), Value("two"), Value(2.5), Value(ValueVector{}), Value(ValueMap{})};
    nested["text"] = "<&> \"é\" 🎱\ttab\nline";
    nested["big"] = std::int64_t{-9007199254740993};
    nested["tiny"] = 1e-300;
    std::vector<std::string> seeds;
    for (const Value& root : {Value(settings), Value(nested), Value(ValueVector{Value(nested)})}) {
        if (auto xml = engine::Plist::serialize(root)) {
            seeds.push_back(*xml);
        }
    }
    return seeds;
}

std::vector<std::string> sorvel::fuzz::fuzzResourceSeeds() {
    return {"texture-packer/*.plist"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sorvel::fuzz::quietLogs();
    const auto value =
        engine::Plist::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!value) {
        return 0;
    }
    // Compared as text: NaN is a value that equals nothing, itself included.
    const auto written = engine::Plist::serialize(*value);
    if (!written) {
        sorvel::fuzz::fail("a value that was read cannot be written");
    }
    const auto reread = engine::Plist::parse(*written);
    if (!reread) {
        sorvel::fuzz::fail("what the writer wrote cannot be read");
    }
    const auto rewritten = engine::Plist::serialize(*reread);
    if (!rewritten || *rewritten != *written) {
        sorvel::fuzz::fail("a value changed on its way through the writer and the reader");
    }
    return 0;
}
