/*
 * Writes a small throwaway CMake project for each row of a table, runs the configure step on it as
 * a child process, and checks the exit status and the output. The generated list file includes the
 * repository's own SorvelTargets.cmake, then the row's body, then the closing check, so a row
 * holds just the calls under test. The project is configured but not built, so cmake and Ninja
 * must be installed while its C++ sources only have to exist.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "headless/TemporaryFolder.h"
#include "support/CaseName.h"
#include "support/ChildProcess.h"

namespace {

// A small project on the build's own helpers: what it asks for must be built, or the configure
// step says so; nothing is dropped quietly.
struct Case {
    const char* name;
    const char* lists;    // the body of the project's list file
    const char* message;  // what the failed configure says; null: it succeeds
};

class BuildListsTest : public ::testing::TestWithParam<Case> {};

TEST_P(BuildListsTest, WhatIsAskedForIsBuiltOrTheConfigureFails) {
    const Case& c = GetParam();
    engine::headless::TemporaryFolder folder{false};
    ASSERT_TRUE(folder.isValid());
    std::filesystem::create_directories(folder.file("lib"));
    std::filesystem::create_directories(folder.file("empty"));
    std::filesystem::create_directories(folder.file("two"));
    std::ofstream(folder.file("lib/one.cpp")) << "int one() { return 1; }\n";
    std::ofstream(folder.file("two/two.cpp")) << "int two() { return 2; }\n";
    // The link check comes after the row's body, so a row may name a library before declaring it:
    // two_folders_in_one_library lists one in DEPS first, declares it on the next line and still
    // succeeds.
    std::ofstream(folder.file("CMakeLists.txt"))
        << "cmake_minimum_required(VERSION 3.20)\nproject(probe CXX)\n"
        << "add_library(sorvel_warnings INTERFACE)\n"
        << "include(" << SORVEL_SOURCE_DIR << "/cmake/SorvelTargets.cmake)\n"
        << c.lists << "\nsorvel_check_links()\n";
    const sorvel::test::ProcessResult result = sorvel::test::runProcess(
        {"cmake", "-S", folder.path(), "-B", folder.file("build"), "-G", "Ninja"});
    if (c.message == nullptr) {
        EXPECT_EQ(result.status, 0) << result.output;
    } else {
        EXPECT_NE(result.status, 0) << result.output;
        // A nonzero status alone could come from another breakage, such as a missing generator, so
        // the output must also name the expected cause.
        EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
    }
}

const Case kCases[] = {
    {"all_there",
     "sorvel_library(one DIR lib)\nadd_library(whole INTERFACE)\n"
     "sorvel_link(whole INTERFACE one)",
     nullptr},
    {"a_dependency_nothing_builds", "sorvel_library(one DIR lib DEPS not_built)",
     "one -> not_built"},
    {"an_interface_of_a_missing_library",
     "add_library(whole INTERFACE)\nsorvel_link(whole INTERFACE one_missing)",
     "whole -> one_missing"},
    {"a_folder_without_sources", "sorvel_library(nothing DIR empty)",
     "sorvel_library(nothing): no sources in empty"},
    {"two_folders_in_one_library",
     "sorvel_library(both DIR lib two DEPS one)\nsorvel_library(one DIR lib)", nullptr},
    {"an_empty_folder_beside_a_full_one", "sorvel_library(both DIR lib empty)",
     "sorvel_library(both): no sources in empty"},
    {"no_folder_at_all", "sorvel_library(nothing DEPS one)", "sorvel_library(nothing): no DIR"},
};

INSTANTIATE_TEST_SUITE_P(Lists, BuildListsTest, ::testing::ValuesIn(kCases),
                         sorvel::test::CaseName());

}  // namespace
