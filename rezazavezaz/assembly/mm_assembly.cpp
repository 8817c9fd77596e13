/*
 * Answers messages sent by name with a sound or a change of the sparks. FinishStartAnimation
 * lights the sparks and starts the timer, whose end calls HideSparks. canShowSparks is false from
 * the start of the timer until HideSparks runs, and ShowSparks starts a new timer only when it is
 * true.
 */
#include "rezazavezaz/assembly/mm_assembly.h"

#include "engine/audio/audio_source.h"

namespace pombo {

using namespace vexa;

void MM_Assembly::Awake() {
    // The message is matched by this string, so renaming the method alone changes nothing, while
    // changing the string cuts the link to the animation event.
    BindMessage("FinishStartAnimation", [this] { FinishStartAnimation(); });
    BindMessage("AssemblySounds", [this] { AssemblySounds(); });
    BindMessage("SparkMachineEnter", [this] { SparkMachineEnter(); });
    BindMessage("ShowSparks", [this] { ShowSparks(); });
    BindMessage("HideSparks", [this] { HideSparks(); });
}

void MM_Assembly::Start() { source_ = GetComponent<AudioSource>(); }

void MM_Assembly::AssemblySounds() { PlayOnce(assemblySound); }

void MM_Assembly::SparkMachineEnter() { PlayOnce(marioPoder); }

void MM_Assembly::FinishStartAnimation() {
    if (GameObject* sparks = sparksGO.get()) sparks->SetActive(true);
    StartSparkTimer();
}

void MM_Assembly::ShowSparks() {
    if (GameObject* sparks = sparksGO.get()) sparks->SetActive(true);
    // While a timer runs no second one is started: sparks lit at 0 s and asked for again at 3 s
    // still go out at 4 s.
    if (canShowSparks) StartSparkTimer();
}

void MM_Assembly::HideSparks() {
    if (GameObject* sparks = sparksGO.get()) sparks->SetActive(false);
    canShowSparks = true;
}

void MM_Assembly::StartSparkTimer() { StartSequence(SparkTimer(), "SparkTimer"); }

Sequence MM_Assembly::SparkTimer() {
    canShowSparks = false;
    co_await Wait(kSparkSeconds);
    HideSparks();
}

void MM_Assembly::PlayOnce(const AudioClipPtr& clip) {
    // An event may come before Start when the machine is shown and animated in the same frame.
    if (!source_) source_ = GetComponent<AudioSource>();
    // Played as a one-shot, so the second sound does not cut off the first.
    if (AudioSource* source = source_.get(); source && clip) source->PlayOneShot(clip);
}

}  // namespace pombo
