#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/media/Image.h"
#include "engine/scene/EngineLifecycle.h"

namespace sorvel::test {

// The resource tree the build generated, looked up the way the game looks it up: the resource
// root is the tree and the search paths are the game's own.
class GeneratedTree : public ::testing::Test {
  protected:
    void SetUp() override {
        savedRoot = files->getResourceRoot();
        savedPaths = files->getSearchPaths();
        files->setResourceRoot(SORVEL_RESOURCE_DIR);
        files->setSearchPaths({"interfaces", "sounds", "fonts", "texture-packer"});
        files->addSearchPath("resources-ipad");
    }
    void TearDown() override {
        engine::resetEngine();
        files->setSearchPaths(savedPaths);
        files->setResourceRoot(savedRoot);
    }

    // A generated picture, decoded by the engine; invalid when missing.
    engine::Image image(const std::string& name) const {
        engine::Image picture;
        picture.initWithImageFile(name);
        return picture;
    }

    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string savedRoot;
    std::vector<std::string> savedPaths;
};

}  // namespace sorvel::test
