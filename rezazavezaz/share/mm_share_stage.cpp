/*
 * Builds the share view as one tree under a holder placed at the stage's centre: sprites for the
 * marker, a world-space canvas for the words, and a camera that starts switched off. The camera
 * and the ScreenshotShare on the holder are given the same render texture, so what the one draws
 * is what the other copies. The returned struct holds plain pointers to components in that tree
 * and is of use only while the tree exists.
 */
#include "rezazavezaz/share/mm_share_stage.h"

#include "engine/render/camera.h"
#include "engine/render/palette.h"
#include "engine/render/procedural.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "rezazavezaz/share/screenshot_share.h"
#include "ui/kit/scene_kit.h"

namespace pombo {

using namespace vexa;
using kit::Place;
using S = ShareStageLayout;

namespace {

// The share view's pixels per world unit, so that sprites made in pixels keep their size.
constexpr float kPixelsPerUnit = S::kPictureSide / (2 * S::kCameraSize);

// Wraps the texture in a new sprite at this view's scale, 800 / 6 = 133.3 pixels per unit, so the
// 500-pixel casing spans 3.75 of the 6 units in view. The layer is set on each piece because the
// camera's mask lets just that layer through.
GameObject& Piece(const std::string& name, Transform& parent, Vec3 at, SpritePtr sprite, int order, Color tint = Color::White()) {
    GameObject& go = GameObject::Create(name, &parent);
    go.SetLayer(S::kLayer);
    go.transform().SetLocalPosition(at);
    auto& r = go.AddComponent<SpriteRenderer>();
    r.sprite = Sprite::FromTexture(sprite->texture, name, kPixelsPerUnit);
    r.color = tint;
    r.SetSortingOrder(order);
    return go;
}

SpritePtr Rounded(int w, int h, float radius, Rgba8 fill, Outline outline = {}) { return kit::RoundedSprite(w, h, radius, fill, outline); }

}  // namespace

MarkerShareStage BuildShareStage(Transform* root) {
    MarkerShareStage stage;
    GameObject& holder = GameObject::Create("shareStage", root);
    holder.SetLayer(S::kLayer);
    holder.transform().SetPosition(S::kCenter);
    Transform& t = holder.transform();

    auto glow = ProceduralCache::Shared().Get(BlobShape{640, palette::kSecondary, 0.8f});
    Piece("glow", t, {0, -0.2f, 0.3f}, Sprite::FromTexture(glow), 0, Color::White().WithAlpha(0.7f));
    Piece("cap", t, {-2.0f, -0.2f, 0.1f}, Rounded(140, 150, 46, palette::kTextDark), 1);
    // The higher sorting order lays the casing over the inner ends of cap and tip: it reaches from
    // about x = -2.08 to 1.68, while the cap ends near -1.48 and the tip begins near 1.44.
    Piece("casing", t, {-0.2f, -0.2f, 0}, Rounded(500, 190, 80, palette::kWhite, {8, palette::kTextDark}), 2);
    // Filled white so that a tint set later on the renderer shows as its own colour.
    GameObject& tip = Piece("shareAlgodon", t, {2.0f, -0.2f, 0.1f}, Rounded(150, 130, 56, palette::kWhite, {6, palette::kTextDark}), 1);
    stage.shareAlgodon = tip.GetComponent<SpriteRenderer>();

    // The words, on a canvas in the view: pixels of the picture as its units.
    GameObject& words = GameObject::CreateWith<RectTransform>("shareWords", &t);
    words.SetLayer(S::kLayer);
    auto& canvas = words.AddComponent<vexa::Canvas>();
    canvas.renderMode = RenderMode::WorldSpace;
    canvas.sortingOrder = 5;
    kit::RectOf(words).SetSizeDelta({static_cast<float>(S::kPictureSide), static_cast<float>(S::kPictureSide)});
    words.transform().SetLocalPosition({0, 0, -0.2f});
    // One canvas unit becomes 1 / 133.3 = 0.0075 world units, so the 800-unit canvas covers
    // exactly the 6 units the camera sees.
    words.transform().SetLocalScale({1 / kPixelsPerUnit, 1 / kPixelsPerUnit, 1});
    kit::Label(words.transform(), "Caption", Place::At({0.5f, 1}, {0, -110}, {780, 130}), "¡Mira el plumón que hice!", 54,
               kit::FromPalette(palette::kTextDark));
    // Starts empty, for the caller to fill through `shareText`. The x of -27 canvas units is -0.2
    // world units, the centre of the casing.
    GameObject& name = kit::Label(words.transform(), "shareText", Place::Centered({-27, -53}, {440, 150}), "", 64,
                                  kit::FromPalette(palette::kTextDark));
    stage.shareText = name.GetComponent<Text>();
    kit::Label(words.transform(), "Brand", Place::At({0.5f, 0}, {0, 80}, {760, 90}), "Pombo · Tintoya Toys", 44,
               kit::FromPalette(palette::kPrimary));

    GameObject& cameraGo = GameObject::Create("renderCamera", &t);
    cameraGo.transform().SetLocalPosition({0, 0, -10});
    auto& camera = cameraGo.AddComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = S::kCameraSize;
    camera.backgroundColor = kit::FromPalette(palette::kBackground);
    // Bit 8 alone, so objects on other layers stay out of the picture even if they stray into
    // view.
    camera.cullingMask = 1u << S::kLayer;
    auto cameraRender = RenderTexture::Make(S::kPictureSide, S::kPictureSide, "cameraRender");
    camera.targetTexture = cameraRender;
    // ScreenshotShare switches it on for the length of a capture.
    cameraGo.SetActive(false);

    auto& share = holder.AddComponent<ScreenshotShare>();
    share.renderCamera = cameraGo;
    share.cameraRender = cameraRender;
    // Same size as the camera's texture, so a capture needs no scaling.
    share.screenShotRender = RenderTexture::Make(S::kPictureSide, S::kPictureSide, "screenShotRender");
    stage.share = &share;
    return stage;
}

}  // namespace pombo
