// TEMPORARY: a small stand-in for the drawing canvas, stickers, camera photo and capture, so the studio
// runs until the real ones arrive. Replaced whole at the merge.
#include <filesystem>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/device/photo_gallery.h"
#include "engine/device/share_sheet.h"
#include "engine/render/screen_capture.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "nails/draw/draw_script.h"
#include "nails/photo/camera_photo.h"
#include "nails/share/share_emoji.h"
#include "nails/stickers/new_controller_stricker.h"
#include "nails/stickers/sticker_creator.h"
#include "engine/render/palette.h"
#include "ui/kit/scene_kit.h"

namespace pombo::nails {

using namespace vexa;

namespace {

constexpr int kScale = 4;  // canvas pixels are 4 x 4 screen pixels

// Sits on the same object as a DrawScript and does its painting: the DrawScript supplies the
// on/off switch, and its methods below look this component up to set the brush or undo. The
// texture stays null until the first press that lands inside the rectangle.
class StandInCanvas : public Component {
public:
    Color colour = Color::White();
    // Brush diameter in screen pixels, not canvas pixels.
    int size = 40;
    TexturePtr texture;
    std::vector<std::vector<Rgba8>> undo;

    void Update() override {
        auto* draw = GetComponent<DrawScript>();
        auto* rect = dynamic_cast<RectTransform*>(&transform());
        if (!draw || !draw->enabled() || !rect) return;
        Input& input = Engine::current().input();
        if (!input.GetMouseButton(0)) return;
        Vec2 local;
        if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, input.mousePosition(), nullptr, local)) return;
        const Rect r = rect->rect();
        if (!Ensure(r)) return;
        // The whole picture is copied before the first stamp of a press, so one Undo takes back
        // the full stroke and not a single dab.
        if (input.GetMouseButtonDown(0)) undo.emplace_back(texture->pixels().begin(), texture->pixels().end());
        // Moves the point from the rectangle's own origin to canvas pixels and turns y over, as
        // row 0 is the top edge. With a rectangle 800 x 400 starting at (-400, -200), local (0,
        // 100) gives x = 400 / 4 = 100 and y = 100 - 300 / 4 = 25.
        Stamp((local.x - r.x) / kScale, texture->height() - (local.y - r.y) / kScale);
    }

    // Makes the texture at the first use, when the rectangle's size is known, and keeps that size
    // from then on. A side shorter than 4 divides down to 0 and returns false, so a later press
    // tries again.
    bool Ensure(const Rect& r) {
        if (texture) return true;
        const int w = static_cast<int>(r.width) / kScale, h = static_cast<int>(r.height) / kScale;
        if (w <= 0 || h <= 0) return false;
        texture = Texture::Make(w, h, {0, 0, 0, 0}, "standInCanvas");
        if (auto* image = GetComponent<Image>()) image->sprite = Sprite::FromTexture(texture, "standInCanvas");
        return true;
    }

    void Stamp(float cx, float cy) {
        // The default size 40 gives 40 / 8 = 5 canvas pixels.
        const float radius = static_cast<float>(size) / (2 * kScale);
        const Rgba8 c = colour.ToRgba8();
        const int w = texture->width(), h = texture->height();
        texture->Edit([&](std::span<Rgba8> px) {
            // The square around the disc is cut to the texture, so a dab at the edge cannot write
            // outside it: cx = 2 with radius 5 runs x from 0 to 7. Pixels are replaced, not
            // blended.
            for (int y = std::max(0, int(cy - radius)); y < std::min(h, int(cy + radius) + 1); ++y)
                for (int x = std::max(0, int(cx - radius)); x < std::min(w, int(cx + radius) + 1); ++x)
                    if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius) px[static_cast<size_t>(y) * w + x] = c;
        });
    }
};

}  // namespace

void DrawScript::SetBrushColor(Color c) {
    if (auto* canvas = GetComponent<StandInCanvas>()) canvas->colour = c;
}
void DrawScript::SetBrushSize(int pixels) {
    if (auto* canvas = GetComponent<StandInCanvas>()) canvas->size = pixels;
}
// The shape is ignored, as Stamp lays a round disc whatever the tool.
void DrawScript::SetBrushShape(SpritePtr) {}
void DrawScript::Undo() {
    auto* canvas = GetComponent<StandInCanvas>();
    if (!canvas || canvas->undo.empty() || !canvas->texture) return;
    const auto before = std::move(canvas->undo.back());
    canvas->undo.pop_back();
    // The copy relies on the snapshot and the texture having the same pixel count, which holds
    // because Ensure makes the texture only once.
    canvas->texture->Edit([&](std::span<Rgba8> px) { std::copy(before.begin(), before.end(), px.begin()); });
}
DrawScript& DrawScript::AddTo(GameObject& imageObject) {
    imageObject.AddComponent<StandInCanvas>();
    return imageObject.AddComponent<DrawScript>();
}

namespace {

// The wait lets the screen change between the request and the shot. A failed first capture ends
// both branches, though only saving uses that picture; sharing captures again into a file, and the
// sheet opens only if that worked.
Sequence CaptureLater(bool save) {
    co_await Wait(0.5f);
    co_await NextFrame();
    TexturePtr picture = ScreenCapture::CaptureScreenshotAsTexture();
    if (!picture) co_return;
    if (save) {
        const GallerySaveResult r = PhotoGallery::SaveImage(*picture, "Pombolino", "VIRA{0}.png");
        Log::Message("foto guardada: " + r.path);
        co_return;
    }
    const std::string path = (std::filesystem::path(Application::temporaryCachePath()) / "VIRA.png").string();
    if (!ScreenCapture::CaptureScreenshot(path)) co_return;
    ShareSheet::AddFile(path);
    ShareSheet::Share();
}

}  // namespace

void ShareEmoji::RequestAccess() { Log::Message("permiso de galeria pedido"); }
void ShareEmoji::OnTakePhoto() { StartSequence(CaptureLater(true)); }
void ShareEmoji::OnShare() { StartSequence(CaptureLater(false)); }

StickerCreator& StickerCreator::AddTo(GameObject& stickerMenu, Transform& stickerLayer) {
    const Color colours[] = {kit::FromPalette(palette::kAccent), kit::FromPalette(palette::kSecondary),
                             kit::FromPalette(palette::kPrimary), kit::FromPalette(palette::kSuccess)};
    // Kept as a Ref because the button's callback runs much later and has to test whether the
    // layer is still there.
    Ref<Transform> layer = stickerLayer;
    for (int i = 0; i < 4; ++i) {
        const Color c = colours[i];
        // The four buttons stand 200 apart, at x = -300, -100, 100 and 300.
        GameObject& b = kit::Panel(stickerMenu.transform(), "StickerButton" + std::to_string(i),
                                   kit::Place::Centered({-300.f + i * 200, 0}, {160, 160}), c, 80);
        kit::AddButton(b, [layer, c, i] {
            if (!layer) return;
            // Each button has its own drop point, x = -200, -70, 60 or 190, so pressing one twice
            // lays the second sticker exactly over the first.
            GameObject& s = kit::Panel(*layer, "StickerClone", kit::Place::Centered({-200.f + i * 130, 200}, {180, 180}), c, 90);
            kit::AddButton(s, [] {});
            GameObject& frame = kit::Rect(s.transform(), "EditFrame", kit::Place::Fill());
            kit::AddImage(frame, Color(1, 1, 1, 0.4f));
            s.AddComponent<NewControllerStricker>();
        });
    }
    return stickerMenu.AddComponent<StickerCreator>();
}

CameraPhoto& CameraPhoto::AddTo(GameObject& cameraPanel) {
    GameObject& view = kit::Panel(cameraPanel.transform(), "CameraView", kit::Place::Fill(), Color(0.85f, 0.85f, 0.9f, 1), 40);
    kit::Label(view.transform(), "CameraText", kit::Place::Fill(), "Cámara", 60, kit::FromPalette(palette::kTextDark));
    return cameraPanel.AddComponent<CameraPhoto>();
}
void CameraPhoto::StartStopCamClicked() { Log::Message("camara encendida o apagada"); }
void CameraPhoto::takeAPhoto() { Log::Message("foto tomada"); }

}  // namespace pombo::nails
