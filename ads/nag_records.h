#pragma once
// What a nag component keeps of each loaded nag: portrait records and the landscape ones (the same
// fields under their own names).
#include <string>

#include "engine/render/sprite.h"

namespace pombo {

struct ImageDataNag {
    std::string name;  // the file name
    std::string url;
    vexa::SpritePtr sprait;
};

struct VideoDataNag {
    std::string name;
    std::string url;
    std::string path;  // played from disk
};

struct ImageDataNagH : ImageDataNag {};
struct VideoDataNagH : VideoDataNag {};

}  // namespace pombo
