/*
 * Turns pointer movement over a UI element into strokes made of copied brush images. Start finds
 * the canvas, makes the two holders and the brush; from then on Update moves the brush to the
 * pointer, opens a stroke container on press and fills it with evenly spaced stamps while the
 * button is held. Finished strokes sit in drawHistory, which Undo pops from the back. With
 * optimize on, a released stroke is replaced by a picture read back from the screen, and saving
 * uses the same read-back. Both run as sequences that wait for the end of the frame, so object
 * handles are checked again after the wait.
 */
#include "nails/draw/draw_script.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/device/photo_gallery.h"
#include "engine/render/image_codec.h"
#include "engine/render/render_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "nails/draw/draw_brush.h"

namespace pombo::nails {

namespace {

constexpr const char* kBrushMissing = "DrawScript: the brush is missing (no \"Brush\" template with an image)";
constexpr const char* kBaseName = "drawBase";
constexpr const char* kOpenCompactStroke = "dotField";
// Compared with a squared length, so it stands for a move of 0.00001 units; anything shorter
// counts as the pointer standing still.
constexpr float kSamePlaceSquared = 1e-10f;

vexa::Input& In() { return vexa::Engine::current().input(); }

vexa::Vec3 Pointer() { return vexa::Vec3(In().mousePosition(), 0.f); }

// Anchors on the parent's opposite corners with zero offsets make the rectangle follow the
// parent's size, whatever that becomes later.
void Fill(vexa::RectTransform& rt, vexa::Vec2 pivot) {
    rt.SetPivot(pivot);
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetOffsetMin({0, 0});
    rt.SetOffsetMax({0, 0});
}

std::string StrokeName(size_t n) { return "drawHist " + std::to_string(n); }

}  // namespace

// Set by each Awake, so the latest canvas wins, and emptied by OnDestroy only for the canvas that
// holds it.
vexa::Ref<DrawScript> DrawScript::drawScript;

DrawScript& DrawScript::AddTo(vexa::GameObject& imageObject) {
    // Stamps near the edge must not spill over the element.
    if (!imageObject.GetComponent<vexa::UiClipper>()) imageObject.AddComponent<vexa::Mask>();
    return imageObject.AddComponent<DrawScript>();
}

void DrawScript::Awake() {
    drawScript = this;
    BindMessage("Undo", [this] { Undo(); });
}

// The order matters: MakeBrush parents the brush under brushHolder_, so the holders must exist
// first. Settings chosen before this point are not lost, because the setters store them and
// MakeBrush applies them.
void DrawScript::Start() {
    TakeSurface();
    MakeHolders();
    MakeBrush();
    if (loadImageOnStart) Load(savePath);
}

// Clearing canDraw_ as well as hiding the brush means that drawing resumes only after a pointer
// enter, or after Update finds the pointer over the uncovered surface.
void DrawScript::OnDisable() {
    canDraw_ = false;
    ShowBrush(false);
}

void DrawScript::OnDestroy() {
    // An older canvas going away must not unregister a newer one that has since taken the slot.
    if (drawScript.get() == this) drawScript = nullptr;
}

// A canvas assigned beforehand is kept; otherwise the root canvas is used. It may still end up
// empty, and then PlaceBrush falls back to plain screen coordinates.
void DrawScript::TakeSurface() {
    ourImage_ = GetComponent<vexa::Image>();
    if (!canvas)
        if (vexa::Canvas* own = vexa::Canvas::Of(gameObject())) canvas = own->rootCanvas();
}

void DrawScript::MakeHolders() {
    if (!historyHolder_) historyHolder_ = &NewUIObject("DrawHistory");
    if (!brushHolder_) brushHolder_ = &NewUIObject("BrushHolder");
}

void DrawScript::MakeBrush() {
    const vexa::Template tmpl = brushPrefab ? brushPrefab : BrushTemplate();
    vexa::GameObject& go = vexa::Instantiate(tmpl, &brushHolder_->transform());
    go.transform().SetPosition(Pointer());
    brush_ = go.GetComponent<vexa::Image>();
    // A custom template may have no image. brush_ then stays empty, the setters only store their
    // values, and Update logs the error instead of drawing.
    if (!brush_) {
        vexa::Log::Error(kBrushMissing);
        return;
    }
    brush_->raycastTarget = false;
    // An empty shape means none was chosen, so the template's own picture stays.
    if (brushShape_) brush_->sprite = brushShape_;
    SetBrushSize(brushSize);
    SetBrushColor(brushColor);
    ShowBrush(canDraw_);
}

vexa::GameObject& DrawScript::NewUIObject(const std::string& name) {
    auto& go = vexa::GameObject::CreateWith<vexa::RectTransform>(name, &transform());
    auto* own = dynamic_cast<vexa::RectTransform*>(&transform());
    // The child takes the element's own pivot, so that both measure local positions from the same
    // point; the centre is used when the element has no RectTransform.
    Fill(*go.GetComponent<vexa::RectTransform>(), own ? own->pivot() : vexa::Vec2(0.5f, 0.5f));
    return go;
}

void DrawScript::SetBrushColor(vexa::Color c) {
    brushColor = c;
    if (brush_) brush_->color = c;
}

void DrawScript::SetBrushSize(int pixels) {
    // Zero and negative sizes become 1, which keeps the brush height, and with it the stamp step,
    // above zero.
    brushSize = std::max(1, pixels);
    if (!brush_) return;
    auto* rt = brush_->rectTransform();
    // With both anchors at one point, the size delta is the full size; on stretched anchors it
    // would be added to the parent's size.
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta(vexa::Vec2(static_cast<float>(brushSize)));
}

// Kept, so that a shape chosen before the canvas's first frame reaches the brush made then.
void DrawScript::SetBrushShape(vexa::SpritePtr s) {
    brushShape_ = std::move(s);
    // Reads brushShape_ because s has already been moved from.
    if (brush_) brush_->sprite = brushShape_;
}

void DrawScript::ShowBrush(bool on) {
    if (brush_) brush_->SetEnabled(on);
}

void DrawScript::OnPointerEnter(vexa::PointerEventData&) {
    canDraw_ = true;
    ShowBrush(true);
}

void DrawScript::OnPointerExit(vexa::PointerEventData&) {
    canDraw_ = false;
    // Tells Update that previousMousePosition_ is stale, so the next stretch must not be drawn
    // from it.
    reentered_ = true;
    ShowBrush(false);
}

bool DrawScript::IsPointerOverSurface() const {
    auto* rt = dynamic_cast<vexa::RectTransform*>(&transform());
    const vexa::Component* cam = canvas ? canvas->worldCamera.get() : nullptr;
    return rt && vexa::RectTransformUtility::RectangleContainsScreenPoint(*rt, In().mousePosition(), cam);
}

// A button or panel of another canvas above the surface takes the finger: no stamp goes under it.
// The other drawing surfaces are see-through and take nothing.
bool DrawScript::IsSurfaceCovered() const {
    const vexa::EventSystem* events = vexa::EventSystem::Find();
    if (!events || !canvas) return false;
    vexa::PointerEventData at;
    at.position = In().mousePosition();
    std::vector<vexa::RaycastResult> hits;
    events->RaycastAll(at, hits);
    // The first hit that is a screen element and not a drawing surface decides the answer: under
    // the same root canvas it does not cover the surface, under another one it does. Later hits
    // are not looked at.
    for (const vexa::RaycastResult& hit : hits) {
        if (!hit.screenElement || !hit.gameObject) continue;
        if (hit.gameObject->GetComponent<DrawScript>()) continue;  // another surface is see-through
        vexa::Canvas* own = vexa::Canvas::Of(*hit.gameObject);
        return own && own->rootCanvas() != canvas.get();
    }
    return false;
}

// Drawing is first allowed or withdrawn, then the brush is placed, then the button state picks one
// of four cases: release, new stroke, return to the surface, or continued drag. When canDraw_
// turns true here, drawing starts with the next frame, since the other branches are skipped in
// this one.
void DrawScript::Update() {
    const vexa::Input& in = In();
    if (canDraw_ && IsSurfaceCovered()) {
        canDraw_ = false;
        reentered_ = true;
        ShowBrush(false);
    }
    if (!canDraw_) {
        if (IsPointerOverSurface() && !IsSurfaceCovered()) canDraw_ = true;
    } else if (!brush_) {
        vexa::Log::Error(kBrushMissing);
    } else {
        PlaceBrush();
        // Taken from the placed brush and not from the pointer, so that stamps get the same camera
        // projection as the brush.
        const vexa::Vec3 at = brush_->transform().position();
        if (in.GetMouseButtonUp(0)) {
            ShowBrush(true);
        } else if (in.GetMouseButtonDown(0) || (in.GetMouseButton(0) && !dotField_)) {
            // A hold that reaches the surface starts its stroke where it is, not where the last one ended.
            SetBrushSize(brushSize);
            OpenStroke();
            previousMousePosition_ = at;
            LayStamp(at);
            reentered_ = false;
        } else if (in.GetMouseButton(0) && reentered_) {
            // Back over the surface: go on from here, not with a line from where the finger left.
            previousMousePosition_ = at;
            LayStamp(at);
            reentered_ = false;
        } else if (in.GetMouseButton(0)) {
            const vexa::Vec3 d = at - previousMousePosition_;
            // A move shorter than one step lays nothing and leaves previousMousePosition_ alone,
            // so slow movement adds up over frames until it reaches a step.
            if (glm::dot(d, d) >= kSamePlaceSquared && !drawingInProgress_) LayStretch(previousMousePosition_, at);
        }
    }
    // Kept outside the canDraw_ branches, so a stroke is also finished when the finger lifts off
    // the surface. OptimizeImage takes its handle by value, which is why dotField_ can be emptied
    // straight away.
    if (in.GetMouseButtonUp(0) && optimize && dotField_) {
        StartSequence(OptimizeImage(dotField_), "OptimizeImage");
        dotField_ = nullptr;
    }
}

// Canvases seen through a camera need the pointer projected onto the canvas plane; for the rest,
// pointer pixels serve directly as the position. If the projection fails, the brush stays where it
// was.
void DrawScript::PlaceBrush() {
    vexa::Transform& t = brush_->transform();
    const vexa::Vec2 pointer = In().mousePosition();
    const bool throughCamera = canvas && (canvas->renderMode == vexa::RenderMode::WorldSpace ||
                                          (canvas->renderMode == vexa::RenderMode::ScreenSpaceCamera && canvas->worldCamera));
    if (throughCamera) {
        auto* canvasRect = dynamic_cast<vexa::RectTransform*>(&canvas->transform());
        vexa::Vec3 hit;
        if (canvasRect && vexa::RectTransformUtility::ScreenPointToWorldPointInRectangle(
                              *canvasRect, pointer, canvas->worldCamera.get(), hit)) {
            t.SetPosition(hit);
            t.SetRotation(canvas->transform().rotation());
        }
        return;
    }
    if (!canvas) vexa::Log::Message(kNoCanvasMessage);
    t.SetPosition(vexa::Vec3(pointer, 0.f));
}

void DrawScript::OpenStroke() {
    if (optimize) {
        // A compact stroke is not in drawHistory while it is being drawn; OptimizeImage adds its
        // picture, or the stamps themselves, after release.
        dotField_ = &NewUIObject(kOpenCompactStroke);
    } else {
        // Dead handles go first because the count forms the name: with two live strokes, the new
        // one is "drawHist 2".
        std::erase_if(drawHistory, [](const vexa::Ref<vexa::GameObject>& r) { return !r; });
        dotField_ = &NewUIObject(StrokeName(drawHistory.size()));
        drawHistory.push_back(dotField_);
    }
    // NewUIObject parents to the element itself, so the container is moved under the history
    // holder and then stretched over that new parent.
    dotField_->transform().SetParent(&historyHolder_->transform(), false);
    Fill(*dotField_->GetComponent<vexa::RectTransform>(), dotField_->GetComponent<vexa::RectTransform>()->pivot());
}

// Copies the brush's current picture, colour, size and rotation into a new object, so later brush
// changes leave the stamps already laid as they are.
void DrawScript::LayStamp(vexa::Vec3 position) {
    if (!dotField_ || !brush_) return;
    const vexa::Template tmpl = brushPrefab ? brushPrefab : BrushTemplate();
    vexa::GameObject& go = vexa::Instantiate(tmpl, &dotField_->transform());
    auto* stamp = go.GetComponent<vexa::Image>();
    auto* rt = go.GetComponent<vexa::RectTransform>();
    if (!stamp || !rt) return;
    stamp->sprite = brush_->sprite;
    stamp->color = brush_->color;
    stamp->raycastTarget = false;
    stamp->SetEnabled(true);
    const auto* from = brush_->rectTransform();
    rt->SetAnchors(from->anchorMin(), from->anchorMax());
    rt->SetSizeDelta(from->sizeDelta());
    go.transform().SetPosition(position);
    go.transform().SetRotation(brush_->transform().rotation());
    go.SetActive(true);
}

// Lays stamps from one point to the other, one step apart and including the start. With brush size
// 10 and spacing 0.25 the step is 2.5; a move of 6 gives floor(2.4) = 2 steps, so stamps land at
// 0, 2.5 and 5. The last unit gets none, but the next stretch begins with a stamp at the end
// point.
void DrawScript::LayStretch(vexa::Vec3 from, vexa::Vec3 to) {
    drawingInProgress_ = true;
    const float step = spacing * brush_->rectTransform()->rect().height;
    const float d = glm::distance(from, to);
    // Written as a negation so that a NaN step lands here too, along with zero and negative ones.
    if (!(step > 0.f)) {
        // A step of zero would never end; one stamp where the finger is keeps the stroke whole.
        LayStamp(to);
        previousMousePosition_ = to;
    } else if (d >= step) {
        // Counted, not summed: adding step / d forty times can fall just short of the end.
        const int steps = static_cast<int>(std::floor(d / step + 1e-4f));
        for (int i = 0; i <= steps; ++i) {
            const float t = std::clamp(static_cast<float>(i) * step / d, 0.f, 1.f);
            LayStamp(from + (to - from) * t);
        }
        previousMousePosition_ = to;
    }
    drawingInProgress_ = false;
}

void DrawScript::Undo() {
    // Handles of objects destroyed elsewhere are dropped first, so one call removes a stroke that
    // still exists. The picture in base_ is not in this list and cannot be undone.
    std::erase_if(drawHistory, [](const vexa::Ref<vexa::GameObject>& r) { return !r; });
    if (drawHistory.empty()) return;
    vexa::GameObject* newest = drawHistory.back().get();
    drawHistory.pop_back();
    // Must be emptied before the object goes, or the next stamp would be parented to a stroke
    // being destroyed.
    if (dotField_.get() == newest) dotField_ = nullptr;
    vexa::Destroy(newest);
}

// Returns whether the mode was changed; the caller must hand that to SwitchBack, so that a canvas
// that was never in world space is left alone. ReadSurface maps the canvas corners to the whole
// screen, which a world-space canvas need not fill.
bool DrawScript::SwitchToOverlay() {
    if (!canvas || canvas->renderMode != vexa::RenderMode::WorldSpace) return false;
    canvas->renderMode = vexa::RenderMode::ScreenSpaceOverlay;
    return true;
}

void DrawScript::SwitchBack(bool wasWorld) {
    if (wasWorld && canvas) canvas->renderMode = vexa::RenderMode::WorldSpace;
    if (canDraw_) ShowBrush(true);
}

vexa::TexturePtr DrawScript::ReadSurface() const {
    auto* rt = dynamic_cast<vexa::RectTransform*>(&transform());
    auto* canvasRect = canvas ? dynamic_cast<vexa::RectTransform*>(&canvas->transform()) : nullptr;
    vexa::RenderSystem* render = vexa::RenderSystem::Find();
    if (!rt || !render) return nullptr;
    const auto s = rt->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    const float W = static_cast<float>(vexa::Screen::width()), H = static_cast<float>(vexa::Screen::height());
    vexa::Vec2 c0(0, 0), c1(W, H);
    if (canvasRect) {
        const auto c = canvasRect->GetWorldCorners();
        c0 = vexa::Vec2(c[0]);
        c1 = vexa::Vec2(c[3].x, c[1].y);
    }
    // Scales canvas units to pixels. A canvas spanning x from -5 to 5 on a screen 1080 wide gives
    // sx = 108, so a surface whose left edge is at -2.5 starts at pixel 270. Without a canvas
    // rectangle the corners are taken as pixels already. The lower bound avoids dividing by zero
    // on a collapsed canvas.
    const float sx = W / std::max(1e-6f, c1.x - c0.x), sy = H / std::max(1e-6f, c1.y - c0.y);
    // Read from the surface's own corner: a pixel's offset here would creep into every flattened
    // picture after it, since each one holds the ones before.
    const int x0 = std::max(0, static_cast<int>(std::lround((s[0].x - c0.x) * sx)));
    const int y0 = std::max(0, static_cast<int>(std::lround((s[0].y - c0.y) * sy)));
    const int x1 = std::min(static_cast<int>(W), static_cast<int>(std::lround((s[3].x - c0.x) * sx)));
    const int y1 = std::min(static_cast<int>(H), static_cast<int>(std::lround((s[1].y - c0.y) * sy)));
    // A surface wholly off the screen, or with no area, has nothing to read.
    if (x1 <= x0 || y1 <= y0) return nullptr;
    vexa::TexturePtr screen = render->ReadScreen();
    if (!screen) return nullptr;
    const int w = x1 - x0, h = y1 - y0, sh = screen->height();
    auto out = vexa::Texture::Make(w, h, {}, gameObject().name() + "-stroke");
    out->Edit([&](std::span<vexa::Rgba8> px) {
        for (int y = 0; y < h; ++y)  // texture rows run top down, screen y bottom up
            for (int x = 0; x < w; ++x) {
                // With a screen 1920 high and y1 = 1500, output row 0 reads screen row 420, the
                // surface's top edge, and the following rows go down from there.
                vexa::Rgba8 c = screen->GetPixel(x0 + x, sh - y1 + y);
                c.a = 255;
                px[static_cast<size_t>(y) * w + x] = c;
            }
    });
    return out;
}

vexa::Sequence DrawScript::OptimizeImage(vexa::Ref<vexa::GameObject> strokeContainer) {
    const bool wasWorld = SwitchToOverlay();
    // Hidden before the wait so that the frame read back does not contain the brush itself.
    ShowBrush(false);
    co_await vexa::EndOfFrame();
    vexa::TexturePtr picture = ReadSurface();
    // Pruned after the wait, since strokes may have been undone or destroyed in the meantime.
    std::erase_if(drawHistory, [](const vexa::Ref<vexa::GameObject>& r) { return !r; });
    if (picture) {
        vexa::GameObject& flat = NewUIObject(StrokeName(drawHistory.size()));
        flat.transform().SetParent(&historyHolder_->transform(), false);
        Fill(*flat.GetComponent<vexa::RectTransform>(), flat.GetComponent<vexa::RectTransform>()->pivot());
        auto& image = flat.AddComponent<vexa::Image>();
        auto sprite = vexa::Sprite::FromTexture(std::move(picture));
        sprite->pivot = {0, 0};
        image.sprite = std::move(sprite);
        image.raycastTarget = false;
        drawHistory.push_back(&flat);
        KeepFlattenedBounded();
        // The stamps go only once their picture is in place; they had to be on screen for the
        // read-back to catch them.
        if (strokeContainer) vexa::Destroy(strokeContainer.get());
    } else if (strokeContainer) {
        // Nothing could be read back: the stamps stay as the stroke, so nothing drawn is lost.
        vexa::Log::Warning("DrawScript: the stroke could not be read back; its stamps are kept");
        strokeContainer->SetName(StrokeName(drawHistory.size()));
        drawHistory.push_back(strokeContainer);
    }
    SwitchBack(wasWorld);
}

void DrawScript::KeepFlattenedBounded() {
    // Each picture already holds everything under it, so the oldest one can stand in for all the
    // earlier ones and be freed when a newer one takes its place.
    while (drawHistory.size() > kUndoableFlattened) {
        vexa::Ref<vexa::GameObject> oldest = drawHistory.front();
        drawHistory.erase(drawHistory.begin());
        if (base_) vexa::Destroy(base_.get());
        base_ = oldest;
        if (base_) base_->SetName(kBaseName);
    }
}

std::string DrawScript::PicturePath() const {
    return (std::filesystem::path(vexa::Application::persistentDataPath()) / "drawings" / (savePath + ".png")).string();
}

void DrawScript::Save(const std::string& path) {
    // An empty path keeps the current name; any other replaces it, for later loads as well.
    if (!path.empty()) savePath = path;
    StartSequence(SaveSequence(), "Save");
    vexa::Log::Message("Saving...");
}

vexa::Sequence DrawScript::SaveSequence() {
    // Checked before the canvas or brush is touched, so a refused name needs nothing restored.
    if (!vexa::PhotoGallery::IsPlainName(savePath + ".png")) {
        vexa::Log::Error("DrawScript: '" + savePath + "' is not a plain picture name; nothing saved");
        co_return;
    }
    const bool wasWorld = SwitchToOverlay();
    ShowBrush(false);
    co_await vexa::EndOfFrame();
    vexa::TexturePtr picture = ReadSurface();
    const std::string file = PicturePath();
    std::error_code ec;
    // Errors go into ec instead of being thrown; if the folder is missing, the write fails and is
    // logged below.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    const bool saved = picture && vexa::SavePng(*picture, file);
    SwitchBack(wasWorld);
    if (saved) vexa::Log::Message("Image saved.");
    else vexa::Log::Error("DrawScript: cannot save " + file);
}

void DrawScript::Load(const std::string&) {
    vexa::Log::Message("Loading image...");
    std::error_code ec;
    const std::string file = PicturePath();
    vexa::TexturePtr picture;
    // The name is checked before the disk is consulted. A rejected name, a missing file and an
    // undecodable one all end the same way, with the surface's picture unchanged.
    if (vexa::PhotoGallery::IsPlainName(savePath + ".png") && std::filesystem::is_regular_file(file, ec))
        picture = vexa::LoadImageFile(file);
    if (!picture) {
        vexa::Log::Message("Image not found.");
        return;
    }
    // Load can be called before Start has looked the image up.
    if (!ourImage_) ourImage_ = GetComponent<vexa::Image>();
    if (ourImage_) {
        auto sprite = vexa::Sprite::FromTexture(std::move(picture));
        sprite->pivot = {0, 0};
        ourImage_->sprite = std::move(sprite);
    }
    vexa::Log::Message("Image found.");
}

void DrawScript::GetDefaultSettings() {
    optimize = false;
    if (!GetComponent<vexa::UiClipper>()) gameObject().AddComponent<vexa::Mask>();
    brushPrefab = BrushTemplate();
    ourImage_ = GetComponent<vexa::Image>();
    if (vexa::Canvas* own = vexa::Canvas::Of(gameObject())) canvas = own->rootCanvas();
    // Only the field changes here; a live brush takes the new size when the next stroke opens.
    brushSize = kDefaultBrushSize;
    spacing = kDefaultSpacing;
    SetBrushColor(vexa::Color(0, 0, 0, 1));
    canDraw_ = false;
    previousMousePosition_ = vexa::Vec3(0.f);
}

void DrawScript::DumpState(nlohmann::json& out) const {
    out["optimize"] = optimize;
    out["brushSize"] = brushSize;
    out["brushColor"] = {brushColor.r, brushColor.g, brushColor.b, brushColor.a};
    // Leaves out the base picture, and may still count handles of destroyed objects until the next
    // prune.
    out["strokes"] = drawHistory.size();
    out["canDraw"] = canDraw_;
    out["current"] = drawScript.get() == this;
}

}  // namespace pombo::nails
