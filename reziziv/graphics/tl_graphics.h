#pragma once
// The shooter's graphics tiers in a level: 0 low (the low pipeline: no multisampling; the extra light
// off), 1 mid (the low pipeline, the extra light on), 2 high (the high pipeline: 4x multisampling; the
// extra light on, the camera's wide-range flag). The stored tier applies when the scene starts; a value outside 0..2 applies
// nothing. The VR viewer scene keeps its pipeline and only changes the light.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"

namespace pombo {

inline constexpr const char* kQualityKey = "TL_QUALITY";

// A render pipeline's settings: what the renderer is asked for.
struct TL_RenderPipeline {
    int multisampling = 0;
};

class TL_Graphics : public vexa::Component {
public:
    TL_RenderPipeline pipelineLow{0};
    TL_RenderPipeline pipelineHigh{4};
    vexa::Ref<vexa::GameObject> lightokun;
    vexa::Ref<vexa::Camera> camara;
    vexa::Ref<vexa::Image> lowImg, midImg, highImg;
    vexa::Color disableColor{0.55f, 0.55f, 0.6f, 1.f};
    bool itsVR = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ChangeGraphics(int index);
    void EnabledChanges();
    // Back to the multisampling there was before the level (the app's own setting).
    void UnloadPipeline();

    // The camera's wide-range flag as last applied (the renderer draws 8-bit colour either way).
    bool hdr() const { return hdr_; }

    // White for the chosen button and `disableColor` for the others; nothing outside 0..2.
    static void TintQualityButtons(int tier, vexa::Image* low, vexa::Image* mid, vexa::Image* high, vexa::Color disableColor);

private:
    void Apply(int tier);
    bool hdr_ = false;
    int defaultMultisampling_ = 0;
};

}  // namespace pombo
