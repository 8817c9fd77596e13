/*
 * Gives each slime effect a message name by walking a table of names and member functions after
 * the base class has woken. A new effect needs a row here as well as its method, or it cannot be
 * played by name.
 */
#include "chemistry/slime/sli_sound_manager.h"

#include <utility>

namespace pombo {

void Sli_SoundManager::Awake() {
    ExperimentSoundManager::Awake();
    // Reachable by name too, so animation events and scene bindings can play them.
    using Effect = void (Sli_SoundManager::*)();
    static constexpr std::pair<const char*, Effect> kEffects[] = {
        {"Click", &Sli_SoundManager::Click},
        {"DropStart", &Sli_SoundManager::DropStart},
        {"DropEnd", &Sli_SoundManager::DropEnd},
        {"CombinerEnter", &Sli_SoundManager::CombinerEnter},
        {"CombinerPress", &Sli_SoundManager::CombinerPress},
        {"CombinerExit", &Sli_SoundManager::CombinerExit},
        {"Shake", &Sli_SoundManager::Shake},
        {"Explotion", &Sli_SoundManager::Explotion},
        {"SlimeRock", &Sli_SoundManager::SlimeRock},
        {"SlimeCool", &Sli_SoundManager::SlimeCool},
        {"SlimeLiquid", &Sli_SoundManager::SlimeLiquid},
        {"Surprise", &Sli_SoundManager::Surprise},
    };
    // The member pointer is captured by value, so each handler keeps its own effect after the loop
    // has moved on.
    for (const auto& [name, effect] : kEffects) BindMessage(name, [this, effect] { (this->*effect)(); });
}

}  // namespace pombo
