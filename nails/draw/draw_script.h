#pragma once
// A freehand drawing surface on a screen element: while the finger is down over it, copies of the
// brush ("stamps") are laid along its path at a fixed spacing, one object per stroke, so the newest
// stroke can be undone. In compact mode each finished stroke is flattened into one picture read back
// from the screen; only the newest picture and the one before it are kept, so memory stays bounded.
// Enable or disable the component to allow or stop drawing.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "engine/ui/event_interfaces.h"

namespace vexa {
class Canvas;
class Image;
class RectTransform;
}  // namespace vexa

namespace pombo::nails {

class DrawScript : public vexa::Component, public vexa::IPointerEnterHandler, public vexa::IPointerExitHandler {
public:
    static constexpr int kDefaultBrushSize = 10;
    static constexpr float kDefaultSpacing = 0.25f;
    static constexpr const char* kDefaultSavePath = "MyImage";
    static constexpr const char* kNoCanvasMessage =
        "No canvas found. If your canvas is rendered in World Space results may very if the canvas is left unassigned.";
    // Compact mode keeps this many undoable flattened strokes above the picture of everything older.
    static constexpr size_t kUndoableFlattened = 1;

    // The current canvas: the one created last.
    static vexa::Ref<DrawScript> drawScript;

    bool optimize = false;
    vexa::Ref<vexa::Canvas> canvas;   // empty: the canvas at the root of the element's hierarchy
    vexa::Template brushPrefab;       // empty: the "Brush" template
    vexa::Color brushColor = vexa::Color(0, 0, 0, 1);
    int brushSize = kDefaultBrushSize;
    float spacing = kDefaultSpacing;  // between stamps, as a fraction of the brush's height
    std::string savePath = kDefaultSavePath;
    bool loadImageOnStart = false;
    std::vector<vexa::Ref<vexa::GameObject>> drawHistory;  // the kept strokes, oldest first

    // Sets the canvas up on an object that has a screen Image, clipping its strokes to the element.
    static DrawScript& AddTo(vexa::GameObject& imageObject);

    void SetBrushColor(vexa::Color c);
    void SetBrushSize(int pixels);
    void SetBrushShape(vexa::SpritePtr s);
    // Removes the newest stroke; nothing without one.
    void Undo();
    void Save(const std::string& path);
    void Load(const std::string& path);
    void GetDefaultSettings();
    // A child covering the element, for the holders and strokes.
    vexa::GameObject& NewUIObject(const std::string& name);

    vexa::Image* brush() const { return brush_.get(); }
    bool canDraw() const { return canDraw_; }
    vexa::GameObject* historyHolder() const { return historyHolder_.get(); }
    vexa::GameObject* brushHolder() const { return brushHolder_.get(); }
    // The picture under the strokes that compact mode keeps of everything no longer undoable.
    vexa::GameObject* flattenedBase() const { return base_.get(); }
    // Where Save writes and Load reads: <data>/drawings/<name>.png.
    std::string PicturePath() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerEnter(vexa::PointerEventData& eventData) override;
    void OnPointerExit(vexa::PointerEventData& eventData) override;
    void DumpState(nlohmann::json& out) const override;

private:
    void TakeSurface();
    void MakeHolders();
    void MakeBrush();
    bool IsPointerOverSurface() const;
    bool IsSurfaceCovered() const;
    void PlaceBrush();
    void OpenStroke();
    void LayStamp(vexa::Vec3 position);
    void LayStretch(vexa::Vec3 from, vexa::Vec3 to);
    void ShowBrush(bool on);
    void KeepFlattenedBounded();
    vexa::Sequence OptimizeImage(vexa::Ref<vexa::GameObject> strokeContainer);
    vexa::Sequence SaveSequence();
    // The surface's screen rectangle read back from the screen, opaque; null when nothing draws.
    vexa::TexturePtr ReadSurface() const;
    bool SwitchToOverlay();
    void SwitchBack(bool wasWorld);

    vexa::Ref<vexa::Image> brush_;
    vexa::SpritePtr brushShape_;  // empty: the template's own picture
    vexa::Ref<vexa::Image> ourImage_;
    vexa::Vec3 previousMousePosition_{0, 0, 0};
    bool drawingInProgress_ = false;
    bool canDraw_ = false;
    bool reentered_ = false;  // the pointer left the surface since the last stamp
    vexa::Ref<vexa::GameObject> brushHolder_;
    vexa::Ref<vexa::GameObject> historyHolder_;
    vexa::Ref<vexa::GameObject> dotField_;
    vexa::Ref<vexa::GameObject> base_;
};

}  // namespace pombo::nails
