/*
 * Builds sound clips and measures them. Create is the gate: it checks the format and every sample
 * before calling the private constructor, so the reading methods need no checks of their own on
 * the data.
 */
#include "engine/audio/audio_clip.h"

#include <cmath>

#include "engine/core/log.h"

namespace vexa {

// Needs channels to be at least 1 for the division. data_ is declared before samples_, so it is
// already filled when its size is read.
AudioClip::AudioClip(std::string name, std::vector<float> data, int channels, int frequency)
    : name_(std::move(name)),
      data_(std::move(data)),
      channels_(channels),
      frequency_(frequency),
      samples_(static_cast<int>(data_.size() / static_cast<size_t>(channels))) {}

AudioClipPtr AudioClip::Create(std::string name, std::vector<float> interleaved, int channels, int frequency) {
    const std::string what = "audio clip '" + name + "': ";
    // Comes first because the checks below divide by the channel count.
    if (channels < 1 || channels > kMaxChannels) {
        Log::Error(what + "unsupported channel count " + std::to_string(channels));
        return nullptr;
    }
    if (frequency < 8000 || frequency > 192000) {
        Log::Error(what + "unsupported sample rate " + std::to_string(frequency));
        return nullptr;
    }
    if (interleaved.size() % static_cast<size_t>(channels) != 0) {
        Log::Error(what + "sample count is not a multiple of the channel count");
        return nullptr;
    }
    // 88200 values in stereo at 44100 make 44100 frames, or 1 second.
    const double seconds = static_cast<double>(interleaved.size() / channels) / frequency;
    if (seconds > kMaxLengthSeconds) {
        Log::Error(what + "longer than the " + std::to_string(static_cast<int>(kMaxLengthSeconds)) + " s limit");
        return nullptr;
    }
    for (float v : interleaved)
        if (!std::isfinite(v)) {
            Log::Error(what + "samples must be finite numbers");
            return nullptr;
        }
    return AudioClipPtr(new AudioClip(std::move(name), std::move(interleaved), channels, frequency));
}

float AudioClip::Sample(int frame, int channel) const {
    if (frame < 0 || frame >= samples_ || channel < 0 || channel >= channels_) return 0.f;
    // Channels alternate within a frame: in stereo, frame 3 of channel 1 is at index 7.
    return data_[static_cast<size_t>(frame) * channels_ + channel];
}

float AudioClip::Peak() const {
    float peak = 0.f;
    for (float v : data_) peak = std::max(peak, std::fabs(v));
    return peak;
}

float AudioClip::Rms() const {
    // Avoids dividing zero by zero for an empty clip, which Create accepts.
    if (data_.empty()) return 0.f;
    double sum = 0;
    for (float v : data_) sum += static_cast<double>(v) * v;
    return static_cast<float>(std::sqrt(sum / data_.size()));
}

}  // namespace vexa
