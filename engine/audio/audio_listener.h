#pragma once
// The app-wide ear: one master volume and one pause for every source. The values belong to the running
// engine's AudioSystem, so each engine starts at full volume, unpaused.
namespace vexa {

class AudioListener {
public:
    static float volume();
    static void SetVolume(float volume);  // clamped to [0, 1]
    // While paused, no source's clock moves and nothing is heard; sources started meanwhile wait at
    // their start.
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace vexa
