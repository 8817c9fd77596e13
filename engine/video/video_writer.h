#pragma once
// Writes a short video file (MPEG-4 picture, optional AAC tone), frame by frame from a picture source:
// the project's sample clips and the tests' clips are made by code, so no binary video is kept.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/rgba8.h"

namespace vexa {

struct VideoWriteSettings {
    int width = 64;
    int height = 48;
    int frames = 10;
    int fps = 10;
    int gop = 5;
    bool audio = false;
    double audioSeconds = 0;  // 0: as long as the picture
    double toneHz = 440.0;
};

// Fills the frame's pixels (width × height, row 0 on top) for frame `index`.
using VideoFrameSource = std::function<void(int index, std::vector<Rgba8>& pixels)>;

// False with a reason when the file cannot be written.
bool WriteVideo(const std::string& path, const VideoWriteSettings& settings, const VideoFrameSource& source,
                std::string* error = nullptr);

}  // namespace vexa
