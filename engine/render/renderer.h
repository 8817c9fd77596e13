#pragma once
// What every world renderer shares: a sorting order, bounds in the world, and a way to hand its
// triangles to a camera's draw list.
#include <nlohmann/json_fwd.hpp>

#include <vector>

#include "engine/core/component.h"
#include "engine/render/mesh_bounds.h"

namespace vexa {

class DrawList;

class Renderer : public Component {
public:
    // Higher orders draw later (on top); within one order, farther things draw first.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Where the renderer is in the world (an empty box at the object when it shows nothing).
    virtual Bounds bounds() const = 0;
    // Adds what this renderer shows to one camera's frame.
    virtual void Submit(DrawList& list) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    // Active and enabled renderers, in the order they were enabled.
    static const std::vector<Renderer*>& all();

protected:
    void DumpSortingOrder(nlohmann::json& out) const;

private:
    int sortingOrder_ = 0;
};

}  // namespace vexa
