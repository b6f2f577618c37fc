/*
 * Runs the key-value store through write, flush and restart against a real file in a temporary
 * folder. A restart is played by resetInstance() followed by getInstance(), so whatever is read
 * afterwards came from disk and not from memory. Later tests put a cut-off document, a folder or a
 * process without free descriptors in the way, then compare return values, log lines and the bytes
 * left on disk. The store is one shared instance, so a pointer taken before a reset is fetched
 * again after it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Plist.h"
#include "headless/TemporaryFolder.h"
#include "support/LogCapture.h"
#include "support/NoFreeDescriptors.h"

namespace {

using engine::FileUtils;
using engine::KeyValueStore;

// The store writes to storePath() without being told to: a test below checks that getFilePath()
// gives this same path.
class KeyValueStoreTest : public ::testing::Test {
  protected:
    engine::headless::TemporaryFolder folder;
    std::string storePath() const { return folder.file(KeyValueStore::kFileName); }
};

TEST_F(KeyValueStoreTest, MissingKeysAndKeysOfAnotherTypeReadAsTheDefault) {
    KeyValueStore* store = KeyValueStore::getInstance();
    store->setIntegerForKey("best0", 120);
    store->setBoolForKey("sound", false);
    store->setStringForKey("language", "fr");

    EXPECT_EQ(store->getIntegerForKey("best0", 0), 120);
    EXPECT_FALSE(store->getBoolForKey("sound", true));
    EXPECT_EQ(store->getStringForKey("language", "en"), "fr");

    EXPECT_EQ(store->getIntegerForKey("never_written", 7), 7);
    EXPECT_TRUE(store->getBoolForKey("never_written", true));
    EXPECT_EQ(store->getStringForKey("never_written", "en"), "en");

    // Each key exists here but holds another type. "sound" holds false, which a conversion would
    // turn into 0, so reading -1 shows that the default is returned and nothing is converted.
    EXPECT_EQ(store->getIntegerForKey("language", -1), -1);
    EXPECT_EQ(store->getIntegerForKey("sound", -1), -1);
    EXPECT_TRUE(store->getBoolForKey("best0", true));
    EXPECT_EQ(store->getStringForKey("best0", "none"), "none");

    store->setIntegerForKey("best0", 130);  // replacing keeps one entry
    EXPECT_EQ(store->getIntegerForKey("best0"), 130);
}

TEST_F(KeyValueStoreTest, FlushedValuesSurviveARestartAndUnflushedOnesDoNot) {
    KeyValueStore* store = KeyValueStore::getInstance();
    EXPECT_EQ(store->getFilePath(), storePath());
    store->setIntegerForKey("number_of_games_2", 3);
    // The characters <, & and > have a meaning in XML, so this value comes back intact only if
    // they are escaped on the way out and restored on the way in.
    store->setStringForKey("highscore_date_0", "05/03/2016 <&>");
    store->setBoolForKey("music", false);
    ASSERT_TRUE(store->flush());
    // Set after the flush and never flushed. The reset below must drop it, so the 3 from the flush
    // is read back and not 99.
    store->setIntegerForKey("number_of_games_2", 99);

    KeyValueStore::resetInstance();
    store = KeyValueStore::getInstance();
    EXPECT_EQ(store->getIntegerForKey("number_of_games_2"), 3);
    EXPECT_EQ(store->getStringForKey("highscore_date_0"), "05/03/2016 <&>");
    EXPECT_FALSE(store->getBoolForKey("music", true));

    // The file is a plain property list with typed values.
    const auto root = engine::Plist::readFile(storePath());
    ASSERT_TRUE(root.has_value());
    EXPECT_TRUE(root->asMap().find("number_of_games_2")->isInteger());
    EXPECT_TRUE(root->asMap().find("music")->isBool());
}

TEST_F(KeyValueStoreTest, ADamagedFileReadsEmptyAndIsKeptAsideOnTheNextFlush) {
    // The text stops inside the integer element. The 5 must not be taken as a value, which is why
    // the read below expects the default -1.
    const std::string damaged = "<plist><dict><key>best0</key><integer>5";
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(damaged, storePath()));
    KeyValueStore::resetInstance();

    // The capture starts before getInstance() because loading the file, and so the complaint about
    // it, happens in that call.
    sorvel::test::LogCapture log;
    KeyValueStore* store = KeyValueStore::getInstance();
    EXPECT_EQ(log.countPrefix("KeyValueStore: "), 1);
    EXPECT_EQ(store->getIntegerForKey("best0", -1), -1);
    // Loading alone changes nothing on disk. The damaged text stays at its own path until a flush
    // needs that path.
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile(storePath()), damaged);

    store->setIntegerForKey("best0", 8);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile(storePath() + ".damaged"), damaged);
    KeyValueStore::resetInstance();
    EXPECT_EQ(KeyValueStore::getInstance()->getIntegerForKey("best0"), 8);
}

TEST_F(KeyValueStoreTest, AFailedFlushReportsFalseAndStaysDirty) {
    KeyValueStore* store = KeyValueStore::getInstance();
    store->setIntegerForKey("best1", 1);
    ASSERT_TRUE(store->flush());
    // A folder where the file should be makes the rename fail.
    ASSERT_TRUE(FileUtils::getInstance()->removeFile(storePath()));
    // rename() cannot put a plain file in the place of a directory. The file put inside also keeps
    // the folder from being removed by a plain rmdir(), so the obstacle stays until the test
    // clears it.
    ASSERT_EQ(::mkdir(storePath().c_str(), 0755), 0);
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile("x", storePath() + "/inside"));

    sorvel::test::LogCapture log;
    store->setIntegerForKey("best1", 2);
    EXPECT_FALSE(store->flush());
    // No setter runs between these two flushes. A store that forgot its unsaved changes after the
    // first failure would have nothing left to write and could report success here.
    EXPECT_FALSE(store->flush());
    // Said once, not once per setter call, until a flush succeeds again.
    for (int i = 0; i < 50; ++i) {
        store->setBoolForKey("sound", i % 2 == 0);
        EXPECT_FALSE(store->flush());
    }
    // 52 flushes have failed by now, 2 before the loop and 50 in it, yet the log holds two lines
    // in all: one from the store and one from FileUtils.
    EXPECT_EQ(log.countPrefix("KeyValueStore: could not write"), 1);
    EXPECT_EQ(log.countPrefix("FileUtils: cannot write"), 1);
    EXPECT_EQ(log.lines().size(), 2u) << testing::PrintToString(log.texts());

    // Once a flush succeeds, a new failure is said again.
    ASSERT_TRUE(FileUtils::getInstance()->removeFile(storePath() + "/inside"));
    ASSERT_EQ(::rmdir(storePath().c_str()), 0);
    // No value is set before this call, so it writes what the failed flushes left pending. Its
    // success also ends the silence about failures.
    EXPECT_TRUE(store->flush());
    ASSERT_TRUE(FileUtils::getInstance()->removeFile(storePath()));
    ASSERT_EQ(::mkdir(storePath().c_str(), 0755), 0);
    // A fresh change gives the next flush something to write. The same capture is still running,
    // so the count below is a total: 1 from the first run of failures plus 1 from this one.
    store->setIntegerForKey("best1", 3);
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(log.countPrefix("KeyValueStore: could not write"), 2);
}

// With no descriptor free at start-up the store cannot be read: that is no damage, and the
// settings on disk must outlive the run.
TEST_F(KeyValueStoreTest, AStoreThatCannotBeReadIsLeftUntouched) {
    KeyValueStore* store = KeyValueStore::getInstance();
    store->setIntegerForKey("best0", 300);
    ASSERT_TRUE(store->flush());
    // The exact bytes are kept, because the test must show that the file was not rewritten at all,
    // not merely that it still parses.
    const std::string saved = FileUtils::getInstance()->getStringFromFile(storePath());
    KeyValueStore::resetInstance();

    sorvel::test::LogCapture log;
    {
        // Descriptors are exhausted in this scope only, around the load. They are free again for
        // the flushes below, so those fail because the load failed and not because the file cannot
        // be opened.
        sorvel::test::NoFreeDescriptors exhausted;
        ASSERT_TRUE(exhausted.isActive());
        store = KeyValueStore::getInstance();
    }
    EXPECT_EQ(store->getIntegerForKey("best0", -1), -1);  // runs on defaults
    for (int i = 0; i < 20; ++i) {
        store->setBoolForKey("sound", i % 2 == 0);
        EXPECT_FALSE(store->flush());
    }
    // Two store lines cover the failed load and all 20 refused flushes together, so the refusal is
    // not repeated for each setter.
    EXPECT_EQ(log.countPrefix("KeyValueStore: "), 2) << testing::PrintToString(log.texts());
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile(storePath()), saved);
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist(storePath() + ".damaged"));

    // With descriptors available again a restart finds the old 300, which a single successful
    // flush above would have lost.
    KeyValueStore::resetInstance();
    EXPECT_EQ(KeyValueStore::getInstance()->getIntegerForKey("best0"), 300);
}

TEST_F(KeyValueStoreTest, AnEarlierDamagedCopyIsNeverOverwritten) {
    const std::string first = "<plist><dict><key>best0</key>";
    const std::string second = "<plist><dict><key>best1</key>";
    for (const std::string& damaged : {first, second}) {
        // The second pass overwrites the good file that the first pass flushed, so the store meets
        // new damage while ".damaged" is already taken. The first text must stay there and the
        // second go to ".damaged.1".
        ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(damaged, storePath()));
        KeyValueStore::resetInstance();
        // A value is set so that the flush has something to write, and it is the flush that moves
        // the damaged file aside.
        KeyValueStore::getInstance()->setIntegerForKey("best2", 1);
        ASSERT_TRUE(KeyValueStore::getInstance()->flush());
    }
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile(storePath() + ".damaged"), first);
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile(storePath() + ".damaged.1"), second);
}

}  // namespace
