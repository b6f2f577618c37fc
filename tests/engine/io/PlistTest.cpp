/*
 * Checks the property list reader and writer against each other, against hand-written documents
 * and against Python's plistlib. Most tests send a value tree through Plist::serialize and
 * Plist::parse and compare what comes back. The others feed in text or trees that must be refused,
 * where the result is an empty optional and usually a log line with a known prefix. Together they
 * pin one rule: what one side accepts, the other must accept too, and two keys must never merge on
 * the way.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/io/FileUtils.h"
#include "engine/io/Plist.h"
#include "headless/TemporaryFolder.h"
#include "support/ChildProcess.h"
#include "support/LogCapture.h"

namespace {

using engine::Plist;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// Shared by the round trip and the Python check, whose expected output spells out this tree. A
// change here must be made there as well.
Value sampleTree() {
    ValueMap inner;
    inner["flag_off"] = false;
    inner["list"] = ValueVector{Value(1), Value("two"), Value(ValueVector{}), Value(ValueMap{})};
    ValueMap root;
    // The keys go in unsorted, "zeta" first, so a map or writer that sorts them is caught by the
    // order checks.
    root["zeta"] = "last letter first";
    root["count"] = 42;
    root["negative"] = -7;
    // This is 2^53 + 1, the first positive integer a double cannot hold. Passing through a double
    // would turn it into 9007199254740992.
    root["big"] = std::int64_t{9007199254740993};
    root["ratio"] = 0.1;
    // Printed with a fixed number of decimals, or held in a float, this would become 0.
    root["tiny"] = 1e-300;
    root["flag_on"] = true;
    root["empty"] = "";
    root["inner"] = inner;
    root["rows"] = ValueVector{Value(ValueVector{Value("0"), Value("3")}),
                               Value(ValueVector{Value("7"), Value("0")})};
    return Value(root);
}

// Lists the keys in iteration order, so that order is compared by itself and does not depend on
// what == does with two maps.
std::vector<std::string> keysOf(const ValueMap& map) {
    std::vector<std::string> keys;
    for (const auto& entry : map) {
        keys.push_back(entry.first);
    }
    return keys;
}

TEST(Plist, RoundTripKeepsEveryTypeAndTheKeyOrder) {
    const Value tree = sampleTree();
    const auto xml = Plist::serialize(tree);
    ASSERT_TRUE(xml.has_value());
    EXPECT_NE(xml->find("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\""),
              std::string::npos);

    const auto back = Plist::parse(*xml);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, tree);
    EXPECT_EQ(keysOf(back->asMap()), keysOf(tree.asMap()));
    EXPECT_TRUE(back->asMap().find("count")->isInteger());
    EXPECT_TRUE(back->asMap().find("ratio")->isReal());
}

TEST(Plist, TextSurvivesOrIsMadeSafe) {
    struct Case {
        std::string written;
        std::string read;
    };
    // Most rows must come back unchanged. Line endings are the exception, as \r\n and a lone \r
    // both become \n. A control character XML cannot hold, or a byte that is not UTF-8, turns into
    // U+FFFD, whose UTF-8 bytes are EF BF BD.
    const Case cases[] = {
        {"a & b < c > d \"quoted\" 'single'", "a & b < c > d \"quoted\" 'single'"},
        {"]]> and &amp; stay text", "]]> and &amp; stay text"},
        {"  spaced out  ", "  spaced out  "},
        {"   ", "   "},
        {"tab\there\nnew line", "tab\there\nnew line"},
        {"Ünïcödé ✓ 🎱", "Ünïcödé ✓ 🎱"},
        {"dos\r\nline\rend", "dos\nline\nend"},
        {"bell\x07", "bell\xEF\xBF\xBD"},
        {"bad \xFF byte", "bad \xEF\xBF\xBD byte"},
    };
    for (const Case& c : cases) {
        ValueMap map;
        // The same text serves as key and as value, so escaping is checked in both places by one
        // row.
        map[c.written] = c.written;
        const auto back = Plist::parse(Plist::serialize(Value(map)).value_or(""));
        ASSERT_TRUE(back.has_value()) << c.written;
        ASSERT_EQ(back->asMap().size(), 1u) << c.written;
        EXPECT_EQ(back->asMap().begin()->first, c.read);
        EXPECT_EQ(back->asMap().begin()->second.asString(), c.read);
    }
}

TEST(Plist, NullIsLeftOutOfDictionariesAndKeepsArrayIndices) {
    ValueMap map;
    map["kept"] = 1;
    map["null"] = Value();
    // Dropping the null in the middle would move 3 from index 1 + 1 to index 1. Something has to
    // be written in its place, and the size of 3 and array[2] below check that.
    map["array"] = ValueVector{Value(1), Value(), Value(3)};
    const auto back = Plist::parse(Plist::serialize(Value(map)).value_or(""));
    ASSERT_TRUE(back.has_value());
    EXPECT_FALSE(back->asMap().contains("null"));
    const ValueVector& array = back->asMap().find("array")->asVector();
    ASSERT_EQ(array.size(), 3u);
    EXPECT_EQ(array[2].asInt(), 3);
    // A null at the top has no dictionary to be left out of and no index to hold, so there is
    // nothing to write and the result is empty.
    EXPECT_FALSE(Plist::serialize(Value()).has_value());
}

TEST(Plist, ReadsForeignElementsAndLayout) {
    const char* xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
  <dict>
    <key>when</key> <date>2016-03-05T10:00:00Z</date>
    <key>blob</key>
    <data>
      AAEC
      AwQ=
    </data>
    <key>hex</key><integer> 0x1F </integer>
    <key>cdata</key><string><![CDATA[<raw>]]></string>
    <key>entity</key><string>&lt;&#233;&gt;</string>
    <key>empty</key><string/>
  </dict>
</plist>)";
    const auto value = Plist::parse(xml);
    ASSERT_TRUE(value.has_value());
    const ValueMap& map = value->asMap();
    EXPECT_EQ(map.find("when")->asString(), "2016-03-05T10:00:00Z");
    // Data stays as its base64 text and is not decoded. Only the line breaks and indentation
    // between "AAEC" and "AwQ=" are removed.
    EXPECT_EQ(map.find("blob")->asString(), "AAECAwQ=");
    // The number is written as " 0x1F ", so both the blanks and the hexadecimal prefix must be
    // understood: 1 * 16 + 15 = 31.
    EXPECT_EQ(map.find("hex")->asInt(), 31);
    EXPECT_EQ(map.find("cdata")->asString(), "<raw>");
    EXPECT_EQ(map.find("entity")->asString(), "<é>");
    EXPECT_EQ(map.find("empty")->asString(), "");
}

TEST(Plist, DamagedDocumentsGiveNoValueAndALogLine) {
    // 5000 open arrays make a reader that recurses without a limit run out of stack. The closing
    // tags are absent too, so the document is wrong whichever problem is noticed first.
    std::string deep = "<plist>";
    for (int i = 0; i < 5000; ++i) {
        deep += "<array>";
    }
    // The cases range from no XML at all to well-formed XML with a wrong structure, such as a key
    // without a value. The long integer lies far beyond 9223372036854775807, the largest 64-bit
    // value, and must be refused, not wrapped or clamped.
    const std::string cases[] = {
        "",
        "not xml at all",
        "<plist><dict><key>a</key><integer>1</integer>",
        "<plist version=\"1.0\"></plist>",
        "<other><dict/></other>",
        "<plist><dict><key>a</key></dict></plist>",
        "<plist><dict><string>value without key</string></dict></plist>",
        "<plist><integer>12x</integer></plist>",
        "<plist><integer>99999999999999999999999</integer></plist>",
        "<plist><real>one</real></plist>",
        "<plist><array><widget/></array></plist>",
        deep,
    };
    for (const std::string& xml : cases) {
        // A new capture for each case, so a line logged for an earlier document cannot satisfy the
        // check for this one.
        sorvel::test::LogCapture log;
        // Only 60 characters go into a failure message, since the nested case is 35007 characters
        // long.
        EXPECT_FALSE(Plist::parse(xml).has_value()) << xml.substr(0, 60);
        EXPECT_GE(log.countPrefix("Plist: "), 1) << xml.substr(0, 60);
    }
}

TEST(Plist, WhatWeWriteIsReadByPythonPlistlib) {
#ifndef SORVEL_PYTHON
    GTEST_SKIP() << "no Python interpreter";
#else
    engine::headless::TemporaryFolder folder(false);
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.file("check.plist");
    ValueMap map = sampleTree().asMap();
    map["symbols"] = "<&> \"é\" 🎱";
    ASSERT_TRUE(Plist::writeFile(Value(map), path));

    const std::string script =
        "import json,plistlib,sys\n"
        "d=plistlib.load(open(sys.argv[1],'rb'))\n"
        "print(json.dumps(d,ensure_ascii=True,separators=(',',':')))\n";
    const sorvel::test::ProcessResult run =
        sorvel::test::runProcess({SORVEL_PYTHON, "-c", script, path});
    const std::string& output = run.output;
    EXPECT_EQ(run.status, 0) << output;
    EXPECT_EQ(output,
              "{\"zeta\":\"last letter first\",\"count\":42,\"negative\":-7,"
              "\"big\":9007199254740993,\"ratio\":0.1,\"tiny\":1e-300,\"flag_on\":true,"
              "\"empty\":\"\",\"inner\":{\"flag_off\":false,\"list\":[1,\"two\",[],{}]},"
              "\"rows\":[[\"0\",\"3\"],[\"7\",\"0\"]],"
              "\"symbols\":\"<&> \\\"\\u00e9\\\" \\ud83c\\udfb1\"}\n");
#endif
}

// Whatever the reader accepts must come back unchanged from the writer; text it could not write
// back (two keys would merge) is refused.
TEST(Plist, TheReaderRefusesTextTheWriterWouldChange) {
    // In the first case the keys are "a\r" and "a\n", and the writer would make both "a\n". In the
    // second, the bytes FF and FE would both become U+FFFD. The rest hold text XML does not allow:
    // a control character, an overlong UTF-8 sequence and U+FFFF.
    const std::string cases[] = {
        "<plist><dict><key>a&#13;</key><integer>1</integer><key>a\n</key><integer>2</integer>"
        "</dict></plist>",
        "<plist><dict><key>k\xFF</key><integer>1</integer><key>k\xFE</key><integer>2</integer>"
        "</dict></plist>",
        "<plist><string>bell&#7;</string></plist>",
        "<plist><array><string>over\xC0\xAFlong</string></array></plist>",
        "<plist><string>&#xFFFF;</string></plist>",
    };
    for (const std::string& xml : cases) {
        sorvel::test::LogCapture log;
        EXPECT_FALSE(Plist::parse(xml).has_value()) << xml;
        EXPECT_GE(log.countPrefix("Plist: damaged property list"), 1) << xml;
    }
    // Tab and line feed are control characters that XML does allow, and C3 A9 is a proper UTF-8
    // sequence, so the refusals above must not reach them.
    const auto fine = Plist::parse(
        "<plist><dict><key>tab\tand\nline</key><string>\xC3\xA9"
        "</string></dict></plist>");
    ASSERT_TRUE(fine.has_value());
    const auto again = Plist::parse(Plist::serialize(*fine).value_or(""));
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(*again, *fine);
}

TEST(Plist, TheWriterRefusesWhatTheReaderWouldRefuse) {
    // Wraps a string in the given number of one-element arrays: nested(2) is [["leaf"]].
    const auto nested = [](int levels) {
        Value value("leaf");
        for (int i = 0; i < levels; ++i) {
            value = Value(ValueVector{value});
        }
        return value;
    };
    sorvel::test::LogCapture log;
    const auto deepest = Plist::serialize(nested(200));
    ASSERT_TRUE(deepest.has_value());
    EXPECT_TRUE(Plist::parse(*deepest).has_value());
    // 200 levels pass in both directions and 201 are refused. If the two limits drifted apart, the
    // writer could produce a file that the reader rejects.
    EXPECT_FALSE(Plist::serialize(nested(201)).has_value());
    EXPECT_EQ(log.countPrefix("Plist: refusing to write values nested deeper than 200 levels"), 1);

    // Keys that differ only in characters XML cannot hold would read back as one.
    ValueMap merging;
    // Both control characters would be written as U+FFFD, which leaves two equal keys and loses
    // one of the values. The whole tree is refused instead.
    merging["a\x01"] = 1;
    merging["a\x02"] = 2;
    log.clear();
    EXPECT_FALSE(Plist::serialize(Value(merging)).has_value());
    EXPECT_EQ(log.countPrefix("Plist: refusing to write two keys"), 1);
}

}  // namespace
