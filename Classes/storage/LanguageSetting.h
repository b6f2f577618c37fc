#pragma once

#include <string>

// The player's language: kept under "language", shown through the engine's translator.
class LanguageSetting {
  public:
    LanguageSetting() = delete;

    // At start: the kept language; on a fresh installation the system's (falling back to
    // English), which is kept from then on. A kept language without a catalogue reads English.
    static void applyAtStart();
    // The switch: shows every text in the language at once and keeps it. False, and nothing
    // changed, for a language the game does not have.
    static bool choose(const std::string& code);
    // The language shown now.
    static std::string current();
};
