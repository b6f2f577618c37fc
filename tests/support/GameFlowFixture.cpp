/*
 * Boots the whole game on a headless backend and drives it as a player would. The constructor
 * clears the singletons, then builds backend, plugins and app, and launch starts the app on that
 * backend. Lookups walk the node tree of the running scene; taps go to the backend and need a
 * frame to take effect, so the helpers that answer a question run frames between steps.
 */
#include "support/GameFlowFixture.h"

#include "achievements/Achieve.h"
#include "engine/events/KeyCode.h"
#include "engine/io/FileUtils.h"
#include "support/ServicesFixture.h"

namespace sorvel::test {
namespace {

void resetGameSingletons() {
    resetServiceSingletons();
    Achieve::resetInstance();
    // The service reset drained the pool before Achieve went, so anything autoreleased since then
    // needs this drain.
    engine::AutoreleasePool::current().drain();
}

}  // namespace

GameFlowFixture::GameFlowFixture(const std::string& generatedResources) {
    resetGameSingletons();
    backend = std::make_unique<engine::headless::HeadlessBackend>();
    plugins = std::make_unique<TestPlugins>();
    useResources(generatedResources);
    app = std::make_unique<GameApp>();
}

GameFlowFixture::~GameFlowFixture() {
    // Screens leave while the services they may call are still there.
    backend.reset();
    app.reset();
    resetGameSingletons();
    plugins.reset();
}

void GameFlowFixture::useResources(const std::string& generated) {
    if (generated.empty()) {
        // Records a failure without leaving the function, so the constructor still runs to its
        // end.
        ADD_FAILURE() << "the test program has no generated resource tree (SORVEL_RESOURCE_DIR)";
    }
    engine::FileUtils::getInstance()->setResourceRoot(generated);
}

void GameFlowFixture::useFrameSize(const engine::Size& frameSize) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Read before the old backend goes, then set again once the new one exists.
    const std::string root = files->getResourceRoot();
    backend.reset();
    resetGameSingletons();
    backend = std::make_unique<engine::headless::HeadlessBackend>(frameSize);
    files->setResourceRoot(root);
}

bool GameFlowFixture::launch() {
    const bool launched = backend->launch(*app);
    // Seeding after the start-up keeps random draws made there from shifting the sequence a case
    // sees.
    srand48(kSeed);
    return launched;
}

engine::Node* GameFlowFixture::screen() const {
    engine::Scene* scene = runningScene();
    // A running scene must already hold two children here; only a missing scene gives null.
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
        // A match deep under an earlier child wins over a later sibling, and the starting node
        // itself is not compared.
        if (engine::Node* found = find(name, child)) {
            return found;
        }
    }
    return nullptr;
}

engine::Point GameFlowFixture::centreOf(engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    // A 100 x 40 node gives the local point (50, 20), which is then mapped to world space.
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

bool GameFlowFixture::answer(bool confirm) {
    if (!tap(confirm ? "buttonConfirm" : "buttonKeep")) {
        return false;
    }
    runFrames(1);
    return true;
}

bool GameFlowFixture::tapAndConfirm(const std::string& name) {
    if (!tap(name)) {
        return false;
    }
    // Delivers the tap, so the question can open before time advances. If none opens, the result
    // is false although the first tap has landed.
    runFrames(1);
    // The card rises into place before it is pressed.
    advance(0.25);
    return answer(true);
}

}  // namespace sorvel::test
