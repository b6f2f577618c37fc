#pragma once

#include <string>

namespace engine::headless {

// A fresh folder for one test, removed with everything in it when the object goes. While it
// lives it is FileUtils' writable folder (unless asked otherwise), and the key-value store is
// reloaded from it, so a test starts from a clean installation.
class TemporaryFolder {
  public:
    explicit TemporaryFolder(bool makeWritablePath = true);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // "" when the folder could not be made.
    const std::string& path() const { return path_; }
    bool isValid() const { return !path_.empty(); }
    // path() + "/" + name.
    std::string file(const std::string& name) const;

  private:
    std::string path_;
    std::string previousWritablePath_;
    bool previousPlayerOnly_ = false;
    bool madeWritable_ = false;
};

}  // namespace engine::headless
