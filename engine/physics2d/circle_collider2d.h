/*
 * Declares a circle collider that gives the 2D collider base one round shape, with a radius of 0.5
 * unless set.
 */
#pragma once
#include "engine/physics2d/collider2d.h"

namespace vexa {

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void BuildShapes(std::vector<ShapePiece>& out) const override;
    void DumpShape(nlohmann::json& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace vexa
