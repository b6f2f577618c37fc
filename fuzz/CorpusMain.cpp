// The regression run of a fuzz target without libFuzzer: feeds its seeds, and the files of any
// folders or files named on the command line, to the target's entry point.
//
//   fuzz_corpus_<target> [--resources DIR] [--write-seeds OUT] [FILE_OR_FOLDER...]
//
// --resources adds the target's files of a generated resource tree to the seeds;
// --write-seeds writes the seeds to OUT (the starting corpus of a fuzzing run) instead of
// running them.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzSupport.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> filesIn(const fs::path& path) {
    std::vector<fs::path> files;
    std::error_code error;
    if (fs::is_directory(path, error)) {
        for (const auto& entry : fs::recursive_directory_iterator(path, error)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
    } else if (fs::is_regular_file(path, error)) {
        files.push_back(path);
    }
    return files;
}

int usage() {
    std::fprintf(stderr,
                 "usage: fuzz_corpus_<target> [--resources DIR] [--write-seeds OUT] "
                 "[FILE_OR_FOLDER...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string resources;
    std::string seedFolder;
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if ((argument == "--resources" || argument == "--write-seeds") && i + 1 < argc) {
            (argument == "--resources" ? resources : seedFolder) = argv[++i];
        } else if (argument.rfind("--", 0) == 0) {
            return usage();
        } else {
            inputs.push_back(argument);
        }
    }

    if (!resources.empty()) {
        sorvel::fuzz::setResourceTree(resources);
    }
    std::vector<std::string> seeds = sorvel::fuzz::fuzzSeeds();
    if (seeds.empty()) {
        std::fprintf(stderr, "the target made no seeds\n");
        return 1;
    }
    if (!resources.empty()) {
        for (const std::string& pattern : sorvel::fuzz::fuzzResourceSeeds()) {
            const fs::path folder = fs::path(resources) / fs::path(pattern).parent_path();
            const std::string extension = fs::path(pattern).extension().string();
            for (const fs::path& file : filesIn(folder)) {
                if (file.extension() == extension) {
                    seeds.push_back(sorvel::fuzz::readFile(file.string()));
                }
            }
        }
    }

    if (!seedFolder.empty()) {
        fs::create_directories(seedFolder);
        for (std::size_t i = 0; i < seeds.size(); ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "seed-%03zu", i);
            sorvel::fuzz::writeFile((fs::path(seedFolder) / name).string(), seeds[i].data(),
                                    seeds[i].size());
        }
        std::printf("%zu seeds written to %s\n", seeds.size(), seedFolder.c_str());
        return 0;
    }

    std::size_t count = 0;
    const auto run = [&count](const std::string& input) {
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
        ++count;
    };
    for (const std::string& seed : seeds) {
        run(seed);
    }
    for (const std::string& input : inputs) {
        for (const fs::path& file : filesIn(input)) {
            run(sorvel::fuzz::readFile(file.string()));
        }
    }
    std::printf("%zu inputs ran without a finding\n", count);
    return 0;
}
