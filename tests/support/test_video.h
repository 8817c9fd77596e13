#pragma once
// Writes short video files with a known picture per frame (and a tone as sound), so video tests and
// benchmarks need no binary fixtures. Frame i is filled with TestFrameColour(i).
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/video/video_writer.h"

namespace vexa::testing {

struct TestVideoSettings {
    int width = 64;
    int height = 48;
    int frames = 10;
    int fps = 10;
    int gop = 5;
    bool audio = false;
    double audioSeconds = 0;  // 0: as long as the video
    bool bars = false;        // eight vertical bars of other colours over the frame colour (a busier picture)
    bool busy = false;        // 8-pixel blocks of varied grey sliding 4 pixels a frame: real-picture decode work
};

// A fresh folder under the system's temporary folder.
inline std::string MakeTestDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

// Far apart in every channel so a lossy codec keeps frames apart.
inline Rgba8 TestFrameColour(int i) {
    static constexpr uint8_t kLevels[] = {16, 80, 144, 208};
    return {kLevels[i % 4], kLevels[(i / 4) % 4], kLevels[(i / 16) % 4], 255};
}

namespace detail {

inline void PaintFrame(std::vector<Rgba8>& rgba, const TestVideoSettings& settings, int i) {
    std::fill(rgba.begin(), rgba.end(), TestFrameColour(i));
    if (settings.busy) {
        for (int y = 0; y < settings.height; ++y)
            for (int x = 0; x < settings.width; ++x) {
                uint32_t h = static_cast<uint32_t>((x + 4 * i) / 8) * 73856093u ^ static_cast<uint32_t>(y / 8) * 19349663u;
                uint8_t v = static_cast<uint8_t>(h >> 8);
                rgba[static_cast<size_t>(y) * settings.width + x] = Rgba8{v, static_cast<uint8_t>(v ^ 0x5a), static_cast<uint8_t>(255 - v), 255};
            }
    }
    if (!settings.bars) return;
    for (int y = 0; y < settings.height; ++y)
        for (int x = 0; x < settings.width; ++x)
            if ((x * 8 / settings.width) % 2) rgba[static_cast<size_t>(y) * settings.width + x] = TestFrameColour(i + x * 8 / settings.width);
}

}  // namespace detail

// False with a reason when the file cannot be written.
inline bool WriteTestVideo(const std::string& path, const TestVideoSettings& settings, std::string* error = nullptr) {
    VideoWriteSettings write{.width = settings.width, .height = settings.height, .frames = settings.frames,
                             .fps = settings.fps, .gop = settings.gop, .audio = settings.audio,
                             .audioSeconds = settings.audioSeconds};
    return WriteVideo(path, write, [&](int i, std::vector<Rgba8>& rgba) { detail::PaintFrame(rgba, settings, i); }, error);
}

}  // namespace vexa::testing
