#pragma once
// Sound data: interleaved float samples (mono or stereo) at a sample rate. Clips never change after
// they are made, so the main thread and the mixer thread share them freely through AudioClipPtr.
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vexa {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kMaxChannels = 2;
    // Longer clips are refused: ten minutes of stereo is already about 200 MiB.
    static constexpr double kMaxLengthSeconds = 600.0;

    // `interleaved` holds samples() * channels values. nullptr (and an error in the log) when the
    // channel count, the rate, the size or a value (NaN, infinity) is unusable.
    static AudioClipPtr Create(std::string name, std::vector<float> interleaved, int channels = 1,
                               int frequency = kSampleRate);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Sample frames per channel.
    int samples() const { return samples_; }
    // Seconds.
    float length() const { return static_cast<float>(lengthSeconds()); }
    double lengthSeconds() const { return static_cast<double>(samples_) / frequency_; }

    // 0 outside the clip or for a channel it does not have.
    float Sample(int frame, int channel = 0) const;
    std::span<const float> data() const { return data_; }

    // Loudness over every channel: the largest absolute value and the root mean square.
    float Peak() const;
    float Rms() const;

private:
    AudioClip(std::string name, std::vector<float> data, int channels, int frequency);

    std::string name_;
    std::vector<float> data_;
    int channels_ = 1;
    int frequency_ = kSampleRate;
    int samples_ = 0;
};

}  // namespace vexa
