/*
 * Lets clip events and stage code drive one animator. The four enabling operations share Enable,
 * with or without a trigger name, and AnimFinish switches the animator off again until the next
 * one. A missing animator is logged as a warning and otherwise ignored.
 */
#include "chemistry/slime/sli_move_things.h"

#include <variant>

#include "engine/core/log.h"

namespace pombo {

namespace {
std::string TextArg(const vexa::MessageArg& arg) {
    // A message without text yields an empty name, which Enable treats as no trigger.
    if (const auto* text = std::get_if<std::string>(&arg)) return *text;
    return {};
}
}  // namespace

void Sli_MoveThings::Awake() {
    BindMessage("EnableExitAnim", [this] { EnableExitAnim(); });
    BindMessage("EnableAnim_2", [this] { EnableAnim_2(); });
    BindMessage("EnableAnim", [this](const vexa::MessageArg& arg) { EnableAnim(TextArg(arg)); });
    BindMessage("EnableExitAnim_2", [this](const vexa::MessageArg& arg) { EnableExitAnim_2(TextArg(arg)); });
    BindMessage("AnimFinish", [this] { AnimFinish(); });
}

void Sli_MoveThings::Enable(const std::string* trigger) {
    vexa::Animator* animator = anim.get();
    if (!animator) {
        vexa::Log::Warning(kMissingAnimator);
        return;
    }
    // Enabling comes before the trigger because an earlier AnimFinish may have left the animator
    // off.
    animator->SetEnabled(true);
    if (trigger && !trigger->empty()) animator->SetTrigger(*trigger);
}

void Sli_MoveThings::AnimFinish() {
    vexa::Animator* animator = anim.get();
    if (!animator) {
        vexa::Log::Warning(kMissingAnimator);
        return;
    }
    animator->SetEnabled(false);
}

}  // namespace pombo
