/*
 * Chooses the language for the translator and keeps the choice in Persistence. At start a kept
 * code wins over the system's preference; later changes go through choose, which also redraws the
 * texts on screen.
 */
#include "storage/LanguageSetting.h"

#include "engine/base/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/Platform.h"
#include "engine/text/Translator.h"
#include "storage/Persistence.h"
#include "utils/Languages.h"

namespace {

engine::Translator* translator() {
    return engine::Translator::getInstance();
}

}  // namespace

void LanguageSetting::applyAtStart() {
    Persistence* persistence = Persistence::sharedInstance();
    std::string code;
    if (persistence->hasLanguageCode()) {
        code = persistence->getLanguageCode();
    } else {
        engine::Platform* platform = engine::Application::getPlatform();
        // Without a platform the match runs on an empty list, so it still yields a code to keep.
        code = Languages::match(platform != nullptr ? platform->preferredLanguages()
                                                    : std::vector<std::string>{});
        engine::log("LanguageSetting: first start, the system asks for %s", code.c_str());
        persistence->setLanguageCode(code);
    }
    // The fallback changes only what is shown; the kept code stays as it is.
    if (!translator()->setLanguage(code)) {
        translator()->setLanguage(engine::Translator::kSourceLanguage);
    }
}

bool LanguageSetting::choose(const std::string& code) {
    // The translator is switched before anything is saved, so a language it refuses never reaches
    // the store.
    if (!Languages::isKnown(code) || !translator()->setLanguage(code)) {
        engine::logWarning("LanguageSetting: no language \"%s\"", code.c_str());
        return false;
    }
    Persistence::sharedInstance()->setLanguageCode(code);
    translator()->retranslateScenes();
    return true;
}

std::string LanguageSetting::current() {
    return translator()->getLanguage();
}
