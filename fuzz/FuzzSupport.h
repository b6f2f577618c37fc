#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Shared by the fuzz targets. Each target (one file in targets/) defines the libFuzzer entry
// point and `fuzzSeeds`, the inputs its corpus starts from, made by the game's own writers
// wherever the game writes that kind of file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace sorvel::fuzz {

std::vector<std::string> fuzzSeeds();
// Files of the generated resource tree that also seed the target, as "folder/*.extension";
// the regression run and `./run fuzz` add them when the tree has been built.
std::vector<std::string> fuzzResourceSeeds();

// The generated resource tree, "" when there is none: the regression run's --resources, or
// SORVEL_FUZZ_RESOURCES in the environment of a libFuzzer run (fuzz/fuzz.sh sets it).
void setResourceTree(const std::string& folder);
const std::string& resourceTree();

// Logs go nowhere: a fuzzer runs millions of inputs, most of them logged as damaged.
void quietLogs();

// A folder of this process, made on first use and removed at exit; on /dev/shm when there is
// one, since most targets write their input to a file first.
const std::string& scratchFolder();
std::string scratchFile(const std::string& name);

// Quiet logs and the scratch folder as the game's writable folder (where its saves and settings
// store go), set once however often it is called.
void useScratchFolderForSaves();
// The settings store file in that folder.
std::string settingsStorePath();
// Quiet logs and the scratch folder as the resource root, set once however often it is called.
void useScratchFolderForResources();
// A picture of one grey level in the scratch folder (a texture that a fuzzed file names).
void writeScratchPicture(const std::string& name, int width, int height, unsigned char grey);

// Writes the bytes as they are (no atomic replace: the fuzzer writes thousands a second).
void writeFile(const std::string& path, const void* data, std::size_t size);
std::string readFile(const std::string& path);

// Stops the run with a message: a property of the reader did not hold for this input.
[[noreturn]] void fail(const char* what);

}  // namespace sorvel::fuzz
