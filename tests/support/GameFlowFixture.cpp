#include "support/GameFlowFixture.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <vector>

#include "achievements/Achieve.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/KeyCode.h"
#include "storage/AudioManager.h"
#include "support/ServicesFixture.h"
#include "support/TestFonts.h"

namespace sorvel::test {
namespace {

namespace fs = std::filesystem;

void resetGameSingletons() {
    resetServiceSingletons();
    Achieve::resetInstance();
    engine::AutoreleasePool::current().drain();
}

// Every image file a scene file names (frames of sprite sheets aside).
void collectImages(const nlohmann::json& value, std::set<std::string>& images) {
    if (value.is_object()) {
        for (const auto& [key, child] : value.items()) {
            if (key != "frame") {
                collectImages(child, images);
            }
        }
    } else if (value.is_array()) {
        for (const auto& child : value) {
            collectImages(child, images);
        }
    } else if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text.size() > 4 && text.ends_with(".png")) {
            images.insert(text);
        }
    }
}

void writePlainImage(const std::string& path) {
    engine::Image image;
    constexpr int kSide = 64;
    image.initWithRawData(kSide, kSide, std::vector<unsigned char>(kSide * kSide * 4, 200));
    image.saveToFile(path);
}

}  // namespace

GameFlowFixture::GameFlowFixture(const std::string& generatedResources,
                                 const std::string& sourceFolder) {
    resetGameSingletons();
    backend = std::make_unique<engine::headless::HeadlessBackend>();
    plugins = std::make_unique<TestPlugins>();
    useResources(generatedResources, sourceFolder);
    app = std::make_unique<GameApp>();
}

GameFlowFixture::~GameFlowFixture() {
    // Screens leave while the services they may call are still there.
    backend.reset();
    app.reset();
    resetGameSingletons();
    plugins.reset();
    resources.reset();
}

void GameFlowFixture::useResources(const std::string& generated, const std::string& source) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!generated.empty()) {
        files->setResourceRoot(generated);
        return;
    }
    resources = std::make_unique<engine::headless::TemporaryFolder>(false);
    const fs::path root = resources->path();
    std::error_code error;
    fs::create_directories(root / "interfaces", error);
    fs::create_directories(root / "resources-ipad", error);
    fs::create_directories(root / "fonts", error);
    fs::create_directories(root / "sounds", error);
    // The recording audio device only needs the sound files to be there.
    for (const char* const* table : {kSfxResources, kAudioResources}) {
        for (const char* const* file = table; *file != nullptr; ++file) {
            files->writeStringToFile("sound", (root / "sounds" / *file).string());
        }
    }
    std::set<std::string> images;
    for (int i = 1; i <= 10; ++i) {
        images.insert("logo_" + std::to_string(i) + ".png");
    }
    for (const auto& entry :
         fs::directory_iterator(fs::path(source) / "Resources/interfaces", error)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        fs::copy_file(entry.path(), root / "interfaces" / entry.path().filename(),
                      fs::copy_options::overwrite_existing, error);
        const std::string text = files->getStringFromFile(entry.path().string());
        collectImages(nlohmann::json::parse(text, nullptr, false), images);
    }
    for (const std::string& image : images) {
        writePlainImage((root / "resources-ipad" / image).string());
    }
    if (hasDejaVu()) {
        fs::copy_file(kDejaVu, root / "fonts" / "arial.ttf", fs::copy_options::overwrite_existing,
                      error);
    }
    files->setResourceRoot(resources->path());
}

void GameFlowFixture::useFrameSize(const engine::Size& frameSize) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string root = files->getResourceRoot();
    backend.reset();
    resetGameSingletons();
    backend = std::make_unique<engine::headless::HeadlessBackend>(frameSize);
    files->setResourceRoot(root);
}

bool GameFlowFixture::launch() {
    const bool launched = backend->launch(*app);
    srand48(kSeed);
    return launched;
}

engine::Node* GameFlowFixture::screen() const {
    engine::Scene* scene = runningScene();
    return scene != nullptr ? scene->getChildren().at(1) : nullptr;
}

engine::Node* GameFlowFixture::find(const std::string& name, engine::Node* from) const {
    engine::Node* start = from != nullptr ? from : runningScene();
    if (start == nullptr) {
        return nullptr;
    }
    for (engine::Node* child : start->getChildren()) {
        if (child->getName() == name) {
            return child;
        }
        if (engine::Node* found = find(name, child)) {
            return found;
        }
    }
    return nullptr;
}

engine::Point GameFlowFixture::centreOf(engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2));
}

bool GameFlowFixture::tap(const std::string& name) {
    return tap(find(name));
}

bool GameFlowFixture::tap(engine::Node* node) {
    if (node == nullptr) {
        return false;
    }
    backend->tap(centreOf(node));
    return true;
}

void GameFlowFixture::pressBack() {
    backend->pressKey(engine::KeyCode::Back);
}

}  // namespace sorvel::test
