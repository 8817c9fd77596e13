/*
 * Keeps the missing-tablet counter in step with the tablets inside, and runs the ending as a timed
 * sequence. ChangeNum picks an animator trigger from the new count, and for 3 also from the count
 * stored by the previous call. Finish lets one ending through and starts Ending, which brings up
 * the message, the finish screen and the menu in turn.
 */
#include "chemistry/volcano/vol_ui_manager.h"

#include <string>

#include "chemistry/common/chemistry_addresses.h"
#include "chemistry/volcano/vol_analytics.h"
#include "chemistry/volcano/vol_sound_manager.h"
#include "engine/core/log.h"

namespace pombo {

namespace {
constexpr const char* kChangeTrigger = "Change";
constexpr const char* kAppearTrigger = "Appear";
constexpr const char* kDisappearTrigger = "Disappear";
constexpr const char* kShowNumberSequence = "ShowNumber";
}  // namespace

Vol_UIManager::Vol_UIManager() : ExperimentScreenFlow(chemistry::kVolcanAddress, "ReturnChemistryApp") {}

void Vol_UIManager::Awake() {
    ExperimentScreenFlow::Awake();
    instace = vexa::Ref<Vol_UIManager>(this);
}

void Vol_UIManager::Start() {
    for (const auto& image : alphaImg)
        if (image) image->alphaHitTestMinimumThreshold = kAlphaHitThreshold;
}

ExperimentAnalyticsBase* Vol_UIManager::experimentAnalytics() const { return Vol_Analytics::instance.get(); }

void Vol_UIManager::ChangeNum(int num) {
    // Counts outside 0 to 4 are dropped, which keeps the sprite index worked out below within 0 to
    // 3.
    if (num < 0 || num > kTabletsToFill) return;
    // A swap still waiting from the previous value would show a stale number.
    StopSequence(kShowNumberSequence);
    auto trigger = [this](const char* name) {
        if (auto* anim = tabletCount.get()) anim->SetTrigger(name);
    };
    switch (num) {
        case 0:
        case 1:
        case 2:
            trigger(kChangeTrigger);
            // Index 0 holds "1", so one tablet inside gives 4 - 1 - 1 = 2, the picture "3".
            StartSequence(ShowNumberAfterSwap(kTabletsToFill - 1 - num), kShowNumberSequence);
            break;
        case 3:
            // Going from 3 to 4 leaves the "1" sprite in place, so on the way back the counter
            // only has to reappear.
            if (actualTabletNubmer == kTabletsToFill) {
                trigger(kAppearTrigger);
            } else {
                trigger(kChangeTrigger);
                ShowNumber(0);
            }
            break;
        default:
            trigger(kDisappearTrigger);
            break;
    }
    if (auto* title = tabletsTitle.get()) title->SetActive(num < kTabletsToFill);
    if (auto* sounds = Vol_SoundManager::instance.get()) sounds->NumberChange();
    // Stored last because case 3 compares against the previous count.
    actualTabletNubmer = num;
}

vexa::Sequence Vol_UIManager::ShowNumberAfterSwap(int spriteIndex) {
    co_await vexa::Wait(kNumberSwapDelay);
    ShowNumber(spriteIndex);
}

void Vol_UIManager::ShowNumber(int spriteIndex) {
    if (auto* image = tabletNumber.get()) image->sprite = spriteNumbers[static_cast<size_t>(spriteIndex)];
}

void Vol_UIManager::Finish(int index) {
    if (finishing_) return;
    if (index < 0 || index >= static_cast<int>(finalMessages.size())) {
        vexa::Log::Warning("Vol_UIManager: no final message " + std::to_string(index));
        return;
    }
    // Set after the index check, so a bad index does not block a later valid call.
    finishing_ = true;
    if (auto* analytics = Vol_Analytics::instance.get()) analytics->EndGame();
    StartSequence(Ending(index), "Finish");
}

vexa::Sequence Vol_UIManager::Ending(int index) {
    vexa::Ref<vexa::GameObject> message = finalMessages[static_cast<size_t>(index)];
    co_await vexa::Wait(kWaitBeforeMessage);
    if (message) message->SetActive(true);
    co_await vexa::Wait(kWaitBeforeFinishScreen);
    if (auto* sounds = Vol_SoundManager::instance.get()) sounds->StartScrossFade();
    ShowEndingTitle(index);
    if (finishUIGO) finishUIGO->SetActive(true);
    // The message stays up for 2.5 + 1.4 = 3.9 seconds before the menu replaces it.
    co_await vexa::Wait(kWaitBeforeMenu);
    if (message) message->SetActive(false);
    gameHasEnded = true;
    if (menuUI) menuUI->SetActive(true);
}

}  // namespace pombo
