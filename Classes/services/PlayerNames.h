#pragma once

#include <memory>
#include <string>

// Where the player's name on the leaderboards is kept, when the game service keeps one (the
// local service does; a platform service has its own account names and registers none).
class PlayerNames {
  public:
    static constexpr std::size_t kMaxLength = 12;

    virtual ~PlayerNames() = default;
    // The name the next score goes under.
    virtual std::string getName() = 0;
    // False for a blank name; nothing changes then.
    virtual bool setName(const std::string& name) = 0;
    // Whether the player was asked (and answered) already.
    virtual bool isChosen() = 0;

    // The one in use, or null.
    static PlayerNames* current();
    static void use(std::shared_ptr<PlayerNames> names);
};
