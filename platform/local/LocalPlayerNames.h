#pragma once

#include <memory>

#include "services/PlayerNames.h"

namespace local {

class LocalGameServiceStore;

// The player's name as the local game service keeps it, beside its scores.
class LocalPlayerNames : public PlayerNames {
  public:
    explicit LocalPlayerNames(std::shared_ptr<LocalGameServiceStore> store)
        : store_(std::move(store)) {}

    std::string getName() override;
    bool setName(const std::string& name) override;
    bool isChosen() override;

  private:
    std::shared_ptr<LocalGameServiceStore> store_;
};

}  // namespace local
