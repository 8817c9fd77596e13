#pragma once
// Where mixed sound goes. The real one is the SDL device; tests put in their own.
#include <string>

namespace vexa {

class Mixer;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Sets the mixer's format and starts pulling from it on the output's own thread. False, with the
    // reason in `error`, when there is nothing to play on.
    virtual bool Open(Mixer& mixer, std::string& error) = 0;
    // Stops pulling; the mixer is not touched again once this returns.
    virtual void Close() = 0;
};

}  // namespace vexa
