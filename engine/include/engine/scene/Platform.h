#pragma once

#include <string>
#include <vector>

namespace engine {

// Calls that leave the engine for the operating system; a backend provides them.
class Platform {
  public:
    virtual ~Platform() = default;
    // Asks the system to open the address; returns whether something could open it.
    virtual bool openURL(const std::string& url) = 0;
    // The languages the player's system asks for, most wanted first, as the system writes
    // them ("de_DE.UTF-8", "pt-BR"); none when it does not say.
    virtual std::vector<std::string> preferredLanguages() const { return {}; }
};

}  // namespace engine
