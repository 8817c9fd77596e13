#pragma once
// Reads a procedural shape back from its Key(), so a picture the app drew once can be drawn again
// ahead of the scene that needs it.
#include <optional>
#include <string>

#include "engine/render/texture.h"

namespace vexa {

class ProceduralKey {
public:
    // The shape the key describes, drawn; null for a key that is not a shape's (or is garbled).
    static TexturePtr Draw(const std::string& key);
    static bool IsShapeKey(const std::string& key);
};

}  // namespace vexa
