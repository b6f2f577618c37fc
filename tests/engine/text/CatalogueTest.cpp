/*
 * Checks that a compiled message catalogue, held in memory or loaded from disk, gives back its
 * translations and that damaged input is refused. moFile turns kTexts into bytes, parse reads them
 * into an optional catalogue, and find then looks up the English text. The refusal cases start
 * from one good file and spoil a single spot each, expecting both an empty result and a log line.
 * The last test goes through load instead, which needs the resource root set first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MoFile.h"
#include "engine/io/FileUtils.h"
#include "engine/text/Catalogue.h"
#include "support/LogCapture.h"

namespace {

using engine::Catalogue;
using sorvel::test::moFile;

// The plural entry gives its length explicitly because it holds a NUL between its forms; built
// from the bare literal, the string would end at the first form.
const std::vector<std::pair<std::string, std::string>> kTexts = {
    {"", "Content-Type: text/plain; charset=UTF-8\n"},
    {"Settings", "Einstellungen"},
    {"No scores yet.\nFinish a game.", "Noch keine Punkte.\nBeende ein Spiel."},
    {"Untranslated", ""},
    {"%d point", std::string("%d Punkt\0%d Punkte", 17)},
};

TEST(CatalogueTest, FindsTheTextsOfBothByteOrders) {
    for (bool bigEndian : {false, true}) {
        const auto catalogue = Catalogue::parse(moFile(kTexts, bigEndian));
        ASSERT_TRUE(catalogue.has_value()) << bigEndian;
        // find returns a pointer that is null when there is no text, so it is checked before the
        // next line dereferences it.
        ASSERT_NE(catalogue->find("Settings"), nullptr);
        EXPECT_EQ(*catalogue->find("Settings"), "Einstellungen");
        EXPECT_EQ(*catalogue->find("No scores yet.\nFinish a game."),
                  "Noch keine Punkte.\nBeende ein Spiel.");
        // The singular form stands for a plural; an empty translation is none; the header
        // is no text.
        EXPECT_EQ(*catalogue->find("%d point"), "%d Punkt");
        EXPECT_EQ(catalogue->find("Untranslated"), nullptr);
        EXPECT_EQ(catalogue->find(""), nullptr);
        EXPECT_EQ(catalogue->find("Sound"), nullptr);
        // Five entries go in; the header and the empty translation do not count, which leaves
        // three.
        EXPECT_EQ(catalogue->size(), 3u);
    }
}

TEST(CatalogueTest, BrokenFilesAreRefusedWithALogLine) {
    const std::vector<unsigned char> good = moFile(kTexts);
    // Copies the good file and changes one byte, so a case fails for that byte alone.
    auto with = [&](std::size_t at, unsigned char value) {
        std::vector<unsigned char> bytes = good;
        bytes[at] = value;
        return bytes;
    };
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    // The files are little-endian, so a field's last byte is its highest. Byte 11 ends the count
    // and byte 15 the offset of the originals' table. 28 + 8 * 2 + 7 = 51 skips the header and two
    // 8-byte entries and lands on the top byte of the third original's text offset.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"header only", std::vector<unsigned char>(good.begin(), good.begin() + 20)},
        {"wrong magic", with(0, 0x00)},
        {"huge count", with(11, 0x7f)},
        {"table past the end", with(15, 0x7f)},
        {"text past the end", std::vector<unsigned char>(good.begin(), good.end() - 12)},
        {"text offset past the end", with(28 + 8 * 2 + 7, 0x7f)},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps one case's log line from satisfying the next.
        sorvel::test::LogCapture log;
        EXPECT_FALSE(Catalogue::parse(c.bytes).has_value()) << c.name;
        EXPECT_GT(log.countPrefix("Catalogue: "), 0) << c.name;
    }
}

TEST(CatalogueTest, EveryBuiltCatalogueLoadsWithItsTexts) {
    engine::FileUtils::getInstance()->setResourceRoot(SORVEL_RESOURCE_DIR);
    for (const char* code : {"de", "fr", "es", "it", "pt_BR", "pl", "ru", "uk", "tr"}) {
        const auto catalogue = Catalogue::load(std::string("locale/") + code + ".mo");
        ASSERT_TRUE(catalogue.has_value()) << code;
        EXPECT_NE(catalogue->find("Settings"), nullptr) << code;
    }
    sorvel::test::LogCapture log;
    EXPECT_FALSE(Catalogue::load("locale/xx.mo").has_value());
    EXPECT_TRUE(log.contains("Catalogue: cannot read locale/xx.mo"));
}

}  // namespace
