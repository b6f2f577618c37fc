// The desktop's native-initialisation hook: makes the one application, the window and the
// backend, registers the desktop's plugins and runs the game.
#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "GameApp.h"
#include "VerifyCommand.h"
#include "desktop/system/DataFolderLock.h"
#include "desktop/system/DesktopDataFolder.h"
#include "desktop/system/DesktopLog.h"
#include "desktop/system/DesktopOptions.h"
#include "desktop/system/DesktopPlatform.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Application.h"
#include "local/GameCatalogue.h"
#include "local/LocalGameServiceStore.h"
#include "local/LocalPlugins.h"
#include "model/TableOutput.h"
#include "sdl/InputScript.h"
#include "sdl/SdlBackend.h"

namespace {

// The name the player's scores carry until they choose one: the account's user name.
std::string accountName() {
    if (const passwd* account = ::getpwuid(::getuid());
        account != nullptr && account->pw_name != nullptr && account->pw_name[0] != '\0') {
        return account->pw_name;
    }
    const char* user = std::getenv("USER");
    return user != nullptr && user[0] != '\0' ? user : "Player";
}

// The generated resources sit beside the program as "resources/".
std::string resourcesBesideProgram() {
    char buffer[PATH_MAX];
    // readlink does not end the text with a zero byte, so the string below is built from the
    // returned length.
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) {
        return "resources";
    }
    const std::string program(buffer, static_cast<std::size_t>(length));
    // Cuts at the last slash: "/opt/sorvel/sorvel" gives "/opt/sorvel/resources".
    return program.substr(0, program.rfind('/')) + "/resources";
}

// Names on the command line are relative to where the program was started, not to the
// resource folder FileUtils looks in.
std::string fromWorkingFolder(const std::string& path) {
    // With an error code the call does not throw; on failure the path is used as it was typed.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.string();
}

}  // namespace

int main(int argc, char** argv) {
    bufferTableOutput();
    std::string error;
    const std::optional<desktop::DesktopOptions> parsed =
        desktop::DesktopOptions::parse(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "sorvel: %s\n%s", error.c_str(), desktop::DesktopOptions::usage());
        return 2;
    }
    const desktop::DesktopOptions& options = *parsed;
    if (options.help) {
        std::fputs(desktop::DesktopOptions::usage(), stdout);
        return 0;
    }
    if (!options.verify.empty()) {
        return desktop::verifyReplay(options.verify, stdout);
    }
    engine::sdl::SdlWindowOptions window;
    window.engine.applicationName = "Sorvel";
    window.engine.writablePath = desktop::desktopDataFolder("sorvel");
    window.width = options.width;
    window.height = options.height;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(window.engine.writablePath, true);
    const std::string writable = files->getWritablePath();
    // One copy a data folder: a second would undo the first one's settings and best scores.
    const desktop::DataFolderLock lock(writable);
    if (lock.getState() == desktop::DataFolderLock::State::Taken) {
        engine::logError("sorvel: another copy of the game is running on %s", writable.c_str());
        std::fprintf(stderr,
                     "sorvel: Sorvel is already running with the saves in %s; "
                     "switch to that window, or close it first.\n",
                     writable.c_str());
        return 1;
    }
    // A player's terminal hears only warnings and errors; the rest is kept in the data folder.
    desktop::DesktopLog diagnostics(writable);
    if (!options.verbose) {
        diagnostics.install();
    }
    engine::logTagged(engine::LogLevel::Debug, "main", "main");
    // A file-size limit (ulimit -f) must fail a save with EFBIG, as a full disk does, rather
    // than end the game.
    std::signal(SIGXFSZ, SIG_IGN);

    const std::string resources =
        options.resources.empty() ? resourcesBesideProgram() : fromWorkingFolder(options.resources);
    if (!files->isDirectoryExist(resources)) {
        engine::logWarning("sorvel: no resource folder at %s", resources.c_str());
    }
    files->setResourceRoot(resources);

    GameApp application;
    desktop::DesktopPlatform platform;
    engine::Application::setPlatform(&platform);
    auto store = std::make_shared<local::LocalGameServiceStore>(
        writable + "/" + local::LocalGameServiceStore::kFileName, accountName());
    local::LocalPlugins::registerAll(store, local::gameCatalogue());

    std::unique_ptr<engine::sdl::SdlBackend> backend =
        engine::sdl::SdlBackend::create(application, window);
    if (!backend) {
        return 1;
    }
    engine::sdl::InputScript script;
    if (!options.script.empty() && !script.load(fromWorkingFolder(options.script))) {
        return 2;
    }

    backend->launch();
    if (options.seed) {
        srand48(*options.seed);
    }
    local::LocalPlugins::announceStart(*store);

    engine::sdl::SdlRunOptions run;
    run.frames = options.frames;
    run.screenshot = options.screenshot;
    if (!script.steps().empty()) {
        run.beforeFrame = [&](unsigned long long frame) { script.play(frame, *backend); };
    }
    const int status = backend->run(run);
    backend->shutdown();
    local::LocalPlugins::unregisterAll();
    engine::Application::setPlatform(nullptr);
    return status;
}
