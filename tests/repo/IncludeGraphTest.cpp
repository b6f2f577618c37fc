/*
 * Reads the sources and CMake lists under SORVEL_SOURCE_DIR as plain text and checks that the
 * includes agree with the declared library links. A scan turns a tree into a graph of folders or
 * of files, which is searched for cycles; regular expressions pull the library declarations out of
 * the list files, and their links are followed to everything reachable. The first two tests try
 * the scan and the search on small planted trees, the others read the real one. Text that a
 * pattern does not match is passed over silently, so several tests also demand a minimum number of
 * finds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "headless/TemporaryFolder.h"

// The game's folders are its layers: model, utils, storage, plugin, services, achievements,
// sprites, state, scenes, and the application at the top. A file includes only from its own
// folder and the folders below it, each folder is one library that links only the ones below,
// and the build hides no cycle. Inside a folder the files are layered too: no two files reach
// each other through their includes.
namespace {

namespace fs = std::filesystem;

// Units of the tree (folders, or files) and the units each one includes from.
using IncludeGraph = std::map<std::string, std::set<std::string>>;

// A file that cannot be opened gives an empty text rather than an error, so a caller that would
// pass on no matches has to check for that itself, as TheScreenBaseKnowsNoScreen does.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Which folder of the tree a source file belongs to; "." for the files at the top.
std::string folderOf(const fs::path& root, const fs::path& file) {
    // Only the first component counts, so nested folders belong to their top one: a/b/X.h has
    // three components and gives "a", while Top.h has one and gives ".".
    const fs::path relative = fs::relative(file, root);
    return std::distance(relative.begin(), relative.end()) > 1 ? relative.begin()->string() : ".";
}

// Which file of the tree a source file is, as its path without the extension: a header and its
// source are one unit, since each sees what the other includes.
std::string fileOf(const fs::path& root, const fs::path& file) {
    // a/A.h and a/A.cpp both become "a/A". The generic form keeps forward slashes, which the
    // expected cycles and the lookups by name are written with.
    return fs::relative(file, root).replace_extension().generic_string();
}

using UnitOf = std::string (*)(const fs::path& root, const fs::path& file);

// Every quoted include of a file of the tree that names a file of the tree, by unit (folder
// unless told otherwise).
IncludeGraph scanIncludes(const fs::path& root, UnitOf unitOf = folderOf) {
    // Just the quoted form matches, so a system header such as <vector> adds no edge. The path
    // between the quotes is group 1.
    static const std::regex include(R"re(#include\s+"([^"]+)")re");
    IncludeGraph graph;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) {
            continue;
        }
        const std::string from = unitOf(root, entry.path());
        // Indexing creates the unit with no edges, so a file or folder that includes nothing still
        // counts in the graph's size.
        graph[from];
        // The regex iterators point into this string, so it has to be a named variable that
        // outlives the loop.
        const std::string text = readText(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), include), end; it != end; ++it) {
            // The name is looked up from the root of the tree, not from the folder of the
            // including file. One that names no file there, such as "middle/none.h" in the first
            // test, adds no edge.
            const fs::path target = root / (*it)[1].str();
            if (fs::exists(target)) {
                const std::string to = unitOf(root, target);
                // Without this, A.cpp including its own A.h would show up as the cycle "a/A ->
                // a/A", and so would any include within one folder in a scan by folder.
                if (to != from) {
                    graph[from].insert(to);
                }
            }
        }
    }
    return graph;
}

// A cycle of units as "a -> b -> a", or "" when there is none.
std::string findCycle(const IncludeGraph& graph) {
    // Depth-first search. A unit not met yet reads as 0, because indexing creates it. Meeting a 1
    // again closes a cycle; a 2 was searched to the end without finding one and is skipped, so no
    // unit is entered twice.
    std::map<std::string, int> mark;  // 1 on the current path, 2 done
    std::vector<std::string> path;
    std::string cycle;
    // A lambda cannot call itself through an auto variable, hence the std::function, captured by
    // reference.
    std::function<bool(const std::string&)> visit = [&](const std::string& node) {
        mark[node] = 1;
        path.push_back(node);
        const auto edges = graph.find(node);
        if (edges != graph.end()) {
            for (const std::string& next : edges->second) {
                if (mark[next] == 1) {
                    // The path may begin with units that merely lead to the cycle, so the text
                    // starts where the repeated unit stands: with the path x, a, b and next equal
                    // to a, x is left out and the result is "a -> b -> a".
                    bool on = false;
                    for (const std::string& step : path) {
                        on = on || step == next;
                        if (on) {
                            cycle += step + " -> ";
                        }
                    }
                    cycle += next;
                    return true;
                }
                if (mark[next] == 0 && visit(next)) {
                    return true;
                }
            }
        }
        // Reached only when no edge led to a cycle. On success the path and the marks stay as they
        // are, since the search ends there.
        path.pop_back();
        mark[node] = 2;
        return false;
    };
    // The map is sorted, so the starting unit is the same on each run and the tests can compare
    // the exact text: of high, low and middle, the search starts at high.
    for (const auto& [node, edges] : graph) {
        if (mark[node] == 0 && visit(node)) {
            return cycle;
        }
    }
    return "";
}

// One declared library. The deps are the direct links by name; linkedBelow adds the indirect ones.
struct Library {
    std::string folder;
    std::set<std::string> deps;
};

// The game's libraries as Classes/CMakeLists.txt declares them, by name.
std::map<std::string, Library> declaredLibraries(const std::string& cmake) {
    // Group 1 is the library, group 2 its single folder, group 3 the rest up to the closing
    // parenthesis. From sorvel_library(game_a DIR a DEPS game_b engine_c) come game_a, a and "
    // DEPS game_b engine_c"; the prefix test below then keeps game_b alone, dropping the keyword
    // and the engine's library.
    static const std::regex library(R"re(sorvel_library\((\w+)\s+DIR\s+(\w+)([^)]*)\))re");
    std::map<std::string, Library> libraries;
    for (std::sregex_iterator it(cmake.begin(), cmake.end(), library), end; it != end; ++it) {
        Library declared{(*it)[2].str(), {}};
        std::istringstream words((*it)[3].str());
        for (std::string word; words >> word;) {
            if (word.rfind("game_", 0) == 0) {
                declared.deps.insert(word);
            }
        }
        libraries[(*it)[1].str()] = declared;
    }
    return libraries;
}

// Collects every library that name links, directly or through others: if a links b and b links c,
// a gives {b, c}. The name itself is in the result only when a chain of links leads back to it,
// which is what NoGameLibraryIsLinkedIntoOneBelowIt looks for.
std::set<std::string> linkedBelow(const std::map<std::string, Library>& libraries,
                                  const std::string& name) {
    std::set<std::string> reached;
    std::vector<std::string> open{name};
    while (!open.empty()) {
        const std::string next = open.back();
        open.pop_back();
        const auto found = libraries.find(next);
        // A linked name without a declaration stays in the result but leads no further.
        if (found == libraries.end()) {
            continue;
        }
        for (const std::string& dep : found->second.deps) {
            // Only the first arrival at a library queues it, so the loop ends even when the links
            // form a cycle.
            if (reached.insert(dep).second) {
                open.push_back(dep);
            }
        }
    }
    return reached;
}

const fs::path kClasses = fs::path(SORVEL_SOURCE_DIR) / "Classes";

TEST(IncludeGraphTest, TheCycleFinderFindsAPlantedCycle) {
    engine::headless::TemporaryFolder folder(false);
    const fs::path root = folder.path();
    for (const char* dir : {"low", "middle", "high"}) {
        fs::create_directories(root / dir);
    }
    std::ofstream(root / "low/A.h") << "#pragma once\n";
    // Neither the include in angle brackets here nor the absent middle/none.h below may add an
    // edge.
    std::ofstream(root / "middle/B.cpp") << "#include \"low/A.h\"\n#include <vector>\n";
    std::ofstream(root / "high/C.cpp") << "#include \"middle/B.h\"\n#include \"middle/none.h\"\n";
    std::ofstream(root / "middle/B.h") << "#pragma once\n";
    EXPECT_EQ(findCycle(scanIncludes(root)), "");
    // This closes the loop, low to high. The header it names has to exist before the second scan,
    // or the include would be dropped and no cycle found.
    std::ofstream(root / "low/A.cpp") << "#include \"high/C.h\"\n";
    std::ofstream(root / "high/C.h") << "#pragma once\n";
    EXPECT_EQ(findCycle(scanIncludes(root)), "high -> middle -> low -> high");
}

TEST(IncludeGraphTest, TheCycleFinderFindsCyclesBetweenFilesOfOneFolder) {
    // Each case writes its files (path, text) into a fresh tree.
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> files;
        const char* cycle;
    };
    // The rows depend on a header and its source being one unit. In the second row neither header
    // includes anything, yet A.cpp reaches B.h and B.cpp reaches A.h, which gives "a/A -> a/B ->
    // a/A".
    const Case cases[] = {
        {"a header chain",
         {{"a/A.h", "#include \"a/B.h\"\n"},
          {"a/B.h", "#include \"a/C.h\"\n"},
          {"a/C.h", "#pragma once\n"}},
         ""},
        {"each source includes the other's header",
         {{"a/A.h", ""},
          {"a/A.cpp", "#include \"a/B.h\"\n"},
          {"a/B.h", ""},
          {"a/B.cpp", "#include \"a/A.h\"\n"}},
         "a/A -> a/B -> a/A"},
        {"three files round, one through a header",
         {{"a/A.cpp", "#include \"a/B.h\"\n"},
          {"a/B.h", "#include \"a/C.h\"\n"},
          {"a/C.h", ""},
          {"a/C.cpp", "#include \"a/A.h\"\n"},
          {"a/A.h", ""}},
         "a/A -> a/B -> a/C -> a/A"},
        {"a file includes its own header",
         {{"a/A.h", ""}, {"a/A.cpp", "#include \"a/A.h\"\n"}},
         ""},
        {"a source without a header of its own",
         {{"a/A.h", ""},
          {"a/A.cpp", "#include \"a/Table.h\"\n"},
          {"a/Table.h", ""},
          {"a/AllOfThem.cpp", "#include \"a/A.h\"\n#include \"a/Table.h\"\n"}},
         ""},
        {"a cycle across folders and the top",
         {{"Top.cpp", "#include \"a/A.h\"\n"},
          {"Top.h", ""},
          {"a/A.cpp", "#include \"Top.h\"\n"},
          {"a/A.h", ""}},
         "Top -> a/A -> Top"},
    };
    for (const Case& c : cases) {
        engine::headless::TemporaryFolder folder(false);
        const fs::path root = folder.path();
        for (const auto& [path, text] : c.files) {
            // For Top.cpp the parent is the root itself; create_directories accepts a folder that
            // exists.
            fs::create_directories((root / path).parent_path());
            std::ofstream(root / path) << text;
        }
        EXPECT_EQ(findCycle(scanIncludes(root, fileOf)), c.cycle) << c.name;
    }
}

// The files at the top take part as the unit ".", so a folder that includes one of them while they
// include that folder is a cycle too.
TEST(IncludeGraphTest, TheGameFoldersIncludeEachOtherInOneDirectionOnly) {
    EXPECT_EQ(findCycle(scanIncludes(kClasses)), "");
}

TEST(IncludeGraphTest, NoTwoGameFilesReachEachOtherThroughTheirIncludes) {
    // The size counts units, not files: a header with its source adds one.
    const IncludeGraph files = scanIncludes(kClasses, fileOf);
    // The scan sees the tree: the game screen's source includes the pause dialog's header.
    ASSERT_GE(files.size(), 90u);
    ASSERT_TRUE(files.count("scenes/GameLayer") &&
                files.at("scenes/GameLayer").count("scenes/PauseLayer"));
    EXPECT_EQ(findCycle(files), "") << "a cycle of files in Classes/ (a header and its source "
                                       "count as one file)";
}

TEST(IncludeGraphTest, EveryFolderIncludesOnlyFromTheLibrariesItsOwnLinks) {
    const auto libraries = declaredLibraries(readText(kClasses / "CMakeLists.txt"));
    ASSERT_GE(libraries.size(), 9u);
    // The declarations turned round, from folder to library, because the scan speaks of folders
    // and the links of libraries.
    std::map<std::string, std::string> libraryOf;
    for (const auto& [name, library] : libraries) {
        libraryOf[library.folder] = name;
    }
    for (const auto& [from, targets] : scanIncludes(kClasses)) {
        if (from == ".") {
            continue;  // the application object sits on top of everything
        }
        ASSERT_TRUE(libraryOf.count(from)) << "no library for Classes/" << from;
        // The folder's own library is normally not in this set, and need not be: the scan leaves
        // out includes within one folder.
        const std::set<std::string> below = linkedBelow(libraries, libraryOf[from]);
        for (const std::string& to : targets) {
            // A target of "." fails here as well, since the declaration pattern takes only word
            // characters as a folder. The count comes first so that indexing does not add an entry
            // for an unknown folder.
            EXPECT_TRUE(libraryOf.count(to) && below.count(libraryOf[to]))
                << "Classes/" << from << " includes from Classes/" << to << ", which "
                << libraryOf[from] << " does not link";
        }
    }
}

TEST(IncludeGraphTest, NoGameLibraryIsLinkedIntoOneBelowIt) {
    const std::string cmake = readText(kClasses / "CMakeLists.txt");
    const auto libraries = declaredLibraries(cmake);
    for (const auto& [name, library] : libraries) {
        EXPECT_FALSE(linkedBelow(libraries, name).count(name)) << name << " links itself";
    }
    // Links added after the declarations would go round them; only the application may.
    static const std::regex link(R"re(target_link_libraries\((\w+)([^)]*)\))re");
    // Group 1 is the target and group 2 all that follows it, so a game_ name anywhere in the call
    // is caught: (x PRIVATE game_y) fails.
    for (std::sregex_iterator it(cmake.begin(), cmake.end(), link), end; it != end; ++it) {
        if ((*it)[1].str() != "game_app") {
            EXPECT_EQ((*it)[2].str().find("game_"), std::string::npos) << (*it)[0].str();
        }
    }
}

TEST(IncludeGraphTest, TheScreenBaseKnowsNoScreen) {
    // Matches the headers in scenes/ whose names end in Layer. The base's own header is one of
    // them and is allowed, so that its source can include it.
    static const std::regex screen(R"re(#include\s+"scenes/(\w+Layer)\.h")re");
    for (const char* file : {"scenes/BaseLayer.h", "scenes/BaseLayer.cpp"}) {
        const std::string text = readText(kClasses / file);
        ASSERT_FALSE(text.empty()) << file;
        for (std::sregex_iterator it(text.begin(), text.end(), screen), end; it != end; ++it) {
            EXPECT_EQ((*it)[1].str(), "BaseLayer") << file << " includes " << (*it)[0].str();
        }
    }
}

TEST(IncludeGraphTest, TheRulesUseOnlyTheEnginesObjectsFilesAndLog) {
    // Standard headers in angle brackets do not match and are therefore unrestricted; a quoted one
    // must start with model/ or be on the list below.
    static const std::regex include(R"re(#include\s+"([^"]+)")re");
    const std::set<std::string> allowed = {"engine/base/Ref.h", "engine/base/Value.h",
                                           "engine/io/Plist.h", "engine/io/FileUtils.h",
                                           "engine/base/Log.h"};
    for (const auto& entry : fs::directory_iterator(kClasses / "model")) {
        const std::string text = readText(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), include), end; it != end; ++it) {
            const std::string name = (*it)[1].str();
            EXPECT_TRUE(name.rfind("model/", 0) == 0 || allowed.count(name))
                << entry.path().filename() << " includes " << name;
        }
    }
}

// The engine's core as engine/CMakeLists.txt declares it: each library with the folders it is
// built from (src/scene -> "scene", plugin -> "plugin") and the engine libraries it links.
struct EngineLibraries {
    // A library can be built from several folders. Its entry here keeps the last one read, so look
    // folders up in libraryOfFolder, which has an entry for each.
    std::map<std::string, Library> byName;
    std::map<std::string, std::string> libraryOfFolder;
};

EngineLibraries declaredEngineLibraries(const std::string& cmake) {
    // Unlike the pattern for the game, group 2 takes everything after DIR, because several folders
    // may stand before DEPS. With (engine_a DIR src/b src/c DEPS engine_d), the folders b and c
    // both map to engine_a, and engine_d is its one link.
    static const std::regex library(R"re(sorvel_library\((\w+)\s+DIR\s+([^)]*)\))re");
    EngineLibraries engine;
    for (std::sregex_iterator it(cmake.begin(), cmake.end(), library), end; it != end; ++it) {
        Library declared;
        bool deps = false;
        std::istringstream words((*it)[2].str());
        for (std::string word; words >> word;) {
            if (word == "DEPS") {
                deps = true;
            } else if (deps && word.rfind("engine_", 0) == 0) {
                // Before DEPS a word is a folder, after it a link. Folders under backend/ are not
                // recorded.
                declared.deps.insert(word);
            } else if (!deps && word.rfind("backend/", 0) != 0) {
                const std::string folder = fs::path(word).filename().string();
                engine.libraryOfFolder[folder] = (*it)[1].str();
                declared.folder = folder;
            }
        }
        // A library built from backend/ folders alone gets no entry, so linkedBelow can reach its
        // name but does not follow its links.
        if (!declared.folder.empty()) {
            engine.byName[(*it)[1].str()] = declared;
        }
    }
    return engine;
}

// The order matters: kEngineHeaders is computed from kEngine at start-up, and constants of one
// file are initialised from top to bottom.
const fs::path kEngine = fs::path(SORVEL_SOURCE_DIR) / "engine";
const fs::path kEngineHeaders = kEngine / "include" / "engine";

// Where the sources of a folder of the core live.
fs::path sourceFolder(const std::string& folder) {
    return folder == "plugin" ? kEngine / "plugin" : kEngine / "src" / folder;
}

TEST(IncludeGraphTest, EveryEngineHeaderSitsInTheFolderOfItsSource) {
    const EngineLibraries engine = declaredEngineLibraries(readText(kEngine / "CMakeLists.txt"));
    ASSERT_GE(engine.libraryOfFolder.size(), 11u);
    // Maps a source's name without extension to its folder, so src/b/X.cpp gives "X" -> "b".
    // Sources in nested folders count for the outer one.
    std::map<std::string, std::string> folderOfSource;
    for (const auto& [folder, library] : engine.libraryOfFolder) {
        for (const auto& entry : fs::recursive_directory_iterator(sourceFolder(folder))) {
            if (entry.path().extension() == ".cpp") {
                folderOfSource[entry.path().stem().string()] = folder;
            }
        }
    }
    int placed = 0;
    for (const auto& entry : fs::directory_iterator(kEngineHeaders)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_directory()) {
            ADD_FAILURE() << "engine/" << name << " sits in no folder";
            continue;
        }
        EXPECT_TRUE(engine.libraryOfFolder.count(name))
            << "engine/" << name << "/ mirrors no source folder";
        for (const auto& header : fs::directory_iterator(entry.path())) {
            // A header with no source of the same name cannot be placed this way and is accepted
            // in whichever folder it sits; only the matched ones are counted.
            const auto source = folderOfSource.find(header.path().stem().string());
            if (source != folderOfSource.end()) {
                EXPECT_EQ(source->second, name)
                    << "engine/" << name << "/" << header.path().filename().string();
                ++placed;
            }
        }
    }
    EXPECT_GE(placed, 70);
}

TEST(IncludeGraphTest, ActionsAndEventsAreBuiltWithTheNodesThatRunThem) {
    const EngineLibraries engine = declaredEngineLibraries(readText(kEngine / "CMakeLists.txt"));
    for (const char* folder : {"scene", "actions", "events"}) {
        // The lookup goes through count because at would throw; a folder without a library then
        // fails the comparison and is named in the message.
        EXPECT_EQ(engine.libraryOfFolder.count(folder) ? engine.libraryOfFolder.at(folder) : "",
                  "engine_scene")
            << folder;
    }
}

TEST(IncludeGraphTest, EveryEngineFolderIncludesOnlyFromTheLibrariesItsOwnLinks) {
    // Group 1 is the folder directly below engine/, which decides the library that the include
    // needs.
    static const std::regex include(R"re(#include\s+"engine/(\w+)/\w+\.h")re");
    const EngineLibraries engine = declaredEngineLibraries(readText(kEngine / "CMakeLists.txt"));
    int crossings = 0;
    for (const auto& [from, library] : engine.libraryOfFolder) {
        std::set<std::string> allowed = linkedBelow(engine.byName, library);
        // linkedBelow does not normally return the library it starts from. Adding it lets folders
        // of one library include each other, as scene, actions and events do within engine_scene.
        allowed.insert(library);
        for (const fs::path& root : {sourceFolder(from), kEngineHeaders / from}) {
            // Iterating over a folder that does not exist would throw, so the test stops here with
            // the path instead.
            ASSERT_TRUE(fs::is_directory(root)) << root;
            for (const auto& entry : fs::recursive_directory_iterator(root)) {
                const std::string text = readText(entry.path());
                for (std::sregex_iterator it(text.begin(), text.end(), include), end; it != end;
                     ++it) {
                    const std::string to = (*it)[1].str();
                    const auto target = engine.libraryOfFolder.find(to);
                    EXPECT_TRUE(target != engine.libraryOfFolder.end() &&
                                allowed.count(target->second))
                        << fs::relative(entry.path(), kEngine).string() << " includes "
                        << (*it)[0].str() << ", which " << library << " does not link";
                    // Adds one for an include from another folder; those within the same folder
                    // are checked but not counted.
                    crossings += to != from;
                }
            }
        }
    }
    EXPECT_GE(crossings, 100);  // the scan saw the includes at all
}

}  // namespace
