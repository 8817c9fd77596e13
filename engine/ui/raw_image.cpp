/*
 * Draws a texture as a single tinted quad over the element's rectangle, with PopulateMesh adding
 * the quad and returning the texture that goes with it.
 */
#include "engine/ui/raw_image.h"

#include <nlohmann/json.hpp>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_json.h"

namespace vexa {

TexturePtr RawImage::PopulateMesh(UiMesh& mesh, const UiMeshContext&) const {
    RectTransform* rt = rectTransform();
    if (!rt) return nullptr;
    Rect r = rt->rect();
    // An empty or negative rectangle leaves the mesh as it was.
    if (r.width <= 0 || r.height <= 0) return nullptr;
    mesh.AddQuad(r, uvRect, color);
    return texture;
}

void RawImage::DumpState(nlohmann::json& out) const {
    Graphic::DumpState(out);
    out["texture"] = texture ? nlohmann::json(texture->name()) : nlohmann::json(nullptr);
    out["uvRect"] = ui_json::RectJson(uvRect);
}

}  // namespace vexa
