#pragma once
// Any texture on screen, as it is (camera pictures, render textures, downloaded pictures), showing
// the uvRect part of it.
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"

namespace vexa {

class RawImage : public Graphic {
public:
    TexturePtr texture;  // none: a plain rectangle of the colour
    Rect uvRect{0, 0, 1, 1};

    TexturePtr PopulateMesh(UiMesh& mesh, const UiMeshContext& context) const override;
    void DumpState(nlohmann::json& out) const override;
};

}  // namespace vexa
