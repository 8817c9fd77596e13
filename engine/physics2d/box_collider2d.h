/*
 * Declares a box collider that supplies its outline and size to the 2D collider base, 1 by 1 by
 * default.
 */
#pragma once
#include "engine/physics2d/collider2d.h"

namespace vexa {

class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);

protected:
    void BuildShapes(std::vector<ShapePiece>& out) const override;
    void DumpShape(nlohmann::json& out) const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace vexa
