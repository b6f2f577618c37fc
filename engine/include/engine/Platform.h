#pragma once

#include <string>

namespace engine {

// Calls that leave the engine for the operating system; a backend provides them.
class Platform {
  public:
    virtual ~Platform() = default;
    // Asks the system to open the address; returns whether something could open it.
    virtual bool openURL(const std::string& url) = 0;
};

}  // namespace engine
