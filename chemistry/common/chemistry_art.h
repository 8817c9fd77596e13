#pragma once
// The chemistry scenes' pictures, drawn in code with the engine's shape painter and cached.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/shape_painter.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace pombo::chemistry {

// The same picture for the same key, drawn once.
vexa::TexturePtr CachedPicture(const std::string& key, const std::function<vexa::TexturePtr()>& draw);
vexa::SpritePtr SpriteOf(const vexa::TexturePtr& texture, float pixelsPerUnit = 100.f);

// Hub pictures.
vexa::TexturePtr VolcanoPicture(int size);
vexa::TexturePtr SlimePicture(int size);
vexa::TexturePtr LavaLampPicture(int size);

}  // namespace pombo::chemistry
