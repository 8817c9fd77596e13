/*
 * Builds a demo scene: a grid with one row per animated element class and one column per animation
 * type, then a row of button wobbles and a replay button. RegisterAnimationShowcase puts the
 * builder in the scene catalogue; when it runs, it makes the camera and canvas, then lets each
 * entry of MemberRows fill four cells. AnimationShowcase sits on the canvas object, so its search
 * through the children reaches the whole grid.
 */
#include "ui/animation_showcase_scene.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/palette.h"
#include "engine/ui/image.h"
#include "ui/animated/element_canvas_group_aplha_change_ac.h"
#include "ui/animated/element_image_color_change_ac.h"
#include "ui/animated/element_material_color_change_ac.h"
#include "ui/animated/element_move_ac.h"
#include "ui/animated/element_move_multiple_ac.h"
#include "ui/animated/element_rect_move_ac.h"
#include "ui/animated/element_rect_move_multiple_ac.h"
#include "ui/animated/element_rotation_ac.h"
#include "ui/animated/element_scale_ac.h"
#include "ui/animated/element_simple_rotation_ac.h"
#include "ui/kit/scene_kit.h"
#include "ui/wobble/bg_button_anim.h"
#include "ui/wobble/scale_anim_continuos.h"
#include "ui/wobble/scaling_anim.h"

namespace pombo {

using namespace vexa;
using kit::Place;

namespace {

// Restarts every element of the showcase, and re-arms the wobbles (the replay button).
class AnimationShowcase : public Component {
public:
    // Searches the children afresh on each call, so elements need not register themselves
    // anywhere.
    void Replay() {
        for (auto* element : gameObject().GetComponentsInChildren<AnimatedElementController>()) {
            element->Stop();  // a second run beside the first would double its speed
            element->SwitchAnimation(true);
        }
        for (auto* wobble : gameObject().GetComponentsInChildren<ScalingAnim>()) wobble->Reset();
        for (auto* wobble : gameObject().GetComponentsInChildren<BG_ButtonAnim>()) wobble->Reset();
    }
};

// Shows a material's main colour on its object's image: the showcase draws no meshes.
class MaterialSwatch : public Component {
public:
    MaterialPtr material;
    // Copies the colour again at each LateUpdate, because the animated element changes only the
    // material. Does nothing while the image or the material is missing.
    void LateUpdate() override {
        if (auto* image = GetComponent<Image>(); image && material) image->color = material->color();
    }
};

// Gives a world-space mover its route in its cell's local space, wherever the canvas has put the cell.
// Attached before the mover, so it runs just before the mover's own activation.
class CellRoute : public Component {
public:
    Vec3 localOrigin{0, 0, 0};
    std::vector<Vec3> localDestinations;

    // Converts the route through the cell, because ElementMoveMultipleAC sets world positions.
    // Without a mover or a parent the route is left as it was.
    void OnEnable() override {
        auto* mover = GetComponent<ElementMoveMultipleAC>();
        Transform* cell = transform().parent();
        if (!mover || !cell) return;
        std::vector<Vec3> destinations;
        // For an unscaled, unrotated cell at world (400, 300, 0), local (55, -35, 0) becomes (455,
        // 265, 0).
        for (const Vec3& local : localDestinations) destinations.push_back(cell->TransformPoint(local));
        mover->SetStartAndEndPositions(cell->TransformPoint(localOrigin), std::move(destinations));
    }
};

constexpr float kDuration = 1.2f;

// ---- layout, in reference pixels from the canvas's top-left corner ----
constexpr float kGridTop = 230.f;
constexpr float kRowHeight = 120.f;
constexpr float kRowGap = 10.f;
constexpr float kLabelLeft = 20.f;
constexpr float kLabelWidth = 310.f;
constexpr float kCellLeft = 340.f;
constexpr float kCellWidth = 175.f;
constexpr float kCellGap = 10.f;

// Takes a box measured from the top-left corner with y growing downwards, and gives the offset of
// its centre with y growing upwards: (20, 230, 310, 120) gives (175, -290).
Place TopLeftBox(float x, float y, float width, float height) {
    return {{0, 1}, {0, 1}, {x + width / 2, -(y + height / 2)}, {width, height}};
}
// Rows repeat every 130 pixels, so row 2 begins at 230 + 2 * 130 = 490.
float RowTop(int row) { return kGridTop + row * (kRowHeight + kRowGap); }
// Columns repeat every 185 pixels, so column 3 runs from 340 + 3 * 185 = 895 to 1070.
Place CellPlace(int row, int column) {
    return TopLeftBox(kCellLeft + column * (kCellWidth + kCellGap), RowTop(row), kCellWidth, kRowHeight);
}

// The remainder wraps the index, so rows beyond the last palette colour start again from the
// first; the palette must not be empty.
Color GameColor(size_t index) { return kit::FromPalette(palette::kGameColors[index % palette::kGameColors.size()]); }

// Sets the column order for headers, object names and elements alike. The column loops count to a
// literal 4, so a change in length must be made there too.
constexpr ELEMENT_ANIMATION_TYPE kTypes[] = {ELEMENT_ANIMATION_TYPE::SINGLE, ELEMENT_ANIMATION_TYPE::LOOP,
                                            ELEMENT_ANIMATION_TYPE::PINGPONG, ELEMENT_ANIMATION_TYPE::PINGPONGONCE};
const char* TypeName(ELEMENT_ANIMATION_TYPE type) {
    switch (type) {
        case ELEMENT_ANIMATION_TYPE::SINGLE: return "SINGLE";
        case ELEMENT_ANIMATION_TYPE::LOOP: return "LOOP";
        case ELEMENT_ANIMATION_TYPE::PINGPONG: return "PINGPONG";
        case ELEMENT_ANIMATION_TYPE::PINGPONGONCE: return "PINGPONGONCE";
    }
    // Reached only by a value outside the four cases. It is an empty string and not null because
    // callers build a std::string from the result.
    return "";
}

// Every element of the grid shares the type, the duration and the curve of its column.
template <class T>
T& AddAnimated(GameObject& object, ELEMENT_ANIMATION_TYPE type) {
    T& element = object.AddComponent<T>();
    element.animationType = type;
    // Replaces any duration set by the element's constructor, such as the 0.5 of
    // ElementRectMoveAC.
    element.duration = kDuration;
    element.curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    return element;
}

GameObject& Square(Transform& cell, const std::string& name, Vec2 size, Color color) {
    return kit::Panel(cell, name, Place::Centered({0, 0}, size), color, 10);
}
// Used for the elements that animate anchors: the anchors decide the size, so none is passed here.
GameObject& Filling(Transform& cell, const std::string& name, Color color) {
    GameObject& object = kit::Rect(cell, name, Place::Fill());
    kit::AddImage(object, color);
    return object;
}

// One row per member: how its element is made in a cell.
struct MemberRow {
    // Serves as the row's label and as the first part of its object names.
    const char* member;
    // Called once per column; the object it makes must go under the given cell.
    std::function<void(Transform& cell, const std::string& name, ELEMENT_ANIMATION_TYPE type, Color color)> build;
};

// The position in this list picks both the grid row and, through GameColor, the colour. The
// lambdas capture nothing, so they stay valid after this function returns.
std::vector<MemberRow> MemberRows() {
    using T = ELEMENT_ANIMATION_TYPE;
    return {
        {"ElementScaleAC",
         [](Transform& cell, const std::string& name, T type, Color color) {
             auto& e = AddAnimated<ElementScaleAC>(Square(cell, name, {80, 80}, color), type);
             // The target keeps its default of (1, 1, 1), so the square grows from 0.3 to full
             // size in x and y.
             e.startScale = Vec3(0.3f, 0.3f, 1);
         }},
        {"ElementMoveAC",
         [](Transform& cell, const std::string& name, T type, Color color) {
             auto& e = AddAnimated<ElementMoveAC>(Square(cell, name, {44, 44}, color), type);
             // The route is relative to the cell, so the same numbers work in every column.
             e.setPositionOnLocal = true;
             e.SetStartAndEndPositions(Vec3(-55, 0, 0), Vec3(55, 0, 0));
         }},
        {"ElementRectMoveAC",
         [](Transform& cell, const std::string& name, T type, Color color) {
             auto& e = AddAnimated<ElementRectMoveAC>(Filling(cell, name, color), type);
             // Corners are fractions of the cell: the element stays 0.3 wide and 0.5 high while
             // its left edge goes from 0.05 to 0.65.
             e.SetStartAndEndPositions({0.05f, 0.25f}, {0.35f, 0.75f}, {0.65f, 0.25f}, {0.95f, 0.75f});
         }},
        {"ElementRotationAC",
         [](Transform& cell, const std::string& name, T type, Color color) {
             auto& e = AddAnimated<ElementRotationAC>(Square(cell, name, {70, 70}, color), type);
             // Needed because the TurningAC constructor switches the automatic start off.
             e.autoStartOnEnable = true;
             e.targetRotation = Vec3(0, 0, 180);
         }},
        {"ElementSimpleRotationAC",
         [](Transform& cell, const std::string& name, T type, Color color) {
             auto& e = AddAnimated<ElementSimpleRotationAC>(Square(cell, name, {110, 22}, color), type);
             e.autoStartOnEnable = true;
             e.targetRotation = 90;
         }},
        {"ElementImageColorChangeAC",
         [](Transform& cell, const std::string& name, T type, Color color) {
             auto& e = AddAnimated<ElementImageColorChangeAC>(Square(cell, name, {80, 80}, color), type);
             // Replaces the white default, so the blend begins at the colour the square was built
             // with.
             e.startColor = color;
             e.targetColor = kit::FromPalette(palette::kSecondary);
         }},
        {"ElementMaterialColorChangeAC",
         [](Transform& cell, const std::string& name, T type, Color color) {
             GameObject& object = Square(cell, name, {80, 80}, color);
             // Each cell gets its own material; a shared one would be written by all four columns
             // and show them the same colour.
             auto material = Material::Make(Material::kDefaultShader, name);
             // The swatch and the element hold the same material: the element sets its colour and
             // the swatch copies that to the image.
             object.AddComponent<MaterialSwatch>().material = material;
             auto& e = AddAnimated<ElementMaterialColorChangeAC>(object, type);
             e.material = material;
             e.startColor = color;
             e.targetColor = kit::FromPalette(palette::kSuccess);
         }},
        {"ElementCanvasGroupAplhaChangeAC",
         [](Transform& cell, const std::string& name, T type, Color color) {
             auto& e = AddAnimated<ElementCanvasGroupAplhaChangeAC>(Square(cell, name, {80, 80}, color), type);
             // The target keeps its default of 1, and a start above 0 leaves the square faintly
             // visible at the beginning of the fade.
             e.startAlpha = 0.1f;
         }},
        {"ElementMoveMultipleAC",
         [](Transform& cell, const std::string& name, T type, Color color) {
             GameObject& object = Square(cell, name, {36, 36}, color);
             auto& route = object.AddComponent<CellRoute>();
             route.localOrigin = Vec3(-55, -35, 0);
             // With the origin, these are the corners of a 110 by 70 rectangle. LOOP goes from the
             // last to the first destination, so after its first pass it crosses the diagonal
             // instead of returning to the origin.
             route.localDestinations = {Vec3(55, -35, 0), Vec3(55, 35, 0), Vec3(-55, 35, 0)};
             AddAnimated<ElementMoveMultipleAC>(object, type);
         }},
        {"ElementRectMoveMultipleAC",
         [](Transform& cell, const std::string& name, T type, Color color) {
             auto& e = AddAnimated<ElementRectMoveMultipleAC>(Filling(cell, name, color), type);
             e.originMinAnchor = {0.05f, 0.1f};
             e.originMaxAnchor = {0.3f, 0.45f};
             // Paired by position with the maximum corners below, so edit both lists together.
             // Each pair keeps the origin's size of 0.25 by 0.35.
             e.destinyMinAnchors = {{0.7f, 0.1f}, {0.7f, 0.55f}, {0.05f, 0.55f}};
             e.destinyMaxAnchors = {{0.95f, 0.45f}, {0.95f, 0.9f}, {0.3f, 0.9f}};
         }},
    };
}

GameObject& Cell(Transform& canvas, int row, int column, const std::string& name) {
    return kit::Panel(canvas, name, CellPlace(row, column), kit::FromPalette(palette::kWhite), 16);
}

void RowLabel(Transform& canvas, int row, const std::string& name, const std::string& text) {
    kit::Label(canvas, name, TopLeftBox(kLabelLeft, RowTop(row), kLabelWidth, kRowHeight), text, 17,
               kit::FromPalette(palette::kTextDark), TextAnchor::MiddleLeft);
}

// Fills three of the four columns. Unlike the grid rows, these components do not go through
// AddAnimated and keep their own settings.
void BuildButtonsRow(Transform& canvas, int row) {
    RowLabel(canvas, row, "ButtonAnimationsLabel", "Botones");
    const Color color = kit::FromPalette(palette::kAccent);
    // The caption spans the cell's width, 24 high and centred 14 above the bottom edge. It thus
    // covers 2 to 26, clear of the 60-high squares, which begin at 30 in a 120-high cell.
    auto caption = [](Transform& cell, const std::string& name, const std::string& text) {
        kit::Label(cell, name, {{0, 0}, {1, 0}, {0, 14}, {0, 24}}, text, 15, kit::FromPalette(palette::kTextDark));
    };

    Transform& scalingCell = Cell(canvas, row, 0, "ScalingAnimCell").transform();
    Square(scalingCell, "ScalingAnim", {80, 60}, color).AddComponent<ScalingAnim>();
    caption(scalingCell, "ScalingAnimCaption", "ScalingAnim");

    Transform& buttonCell = Cell(canvas, row, 1, "BG_ButtonAnimCell").transform();
    Square(buttonCell, "BG_ButtonAnim", {80, 60}, color).AddComponent<BG_ButtonAnim>();
    caption(buttonCell, "BG_ButtonAnimCaption", "BG_ButtonAnim");

    Transform& pulseCell = Cell(canvas, row, 2, "ScaleAnimContinuosCell").transform();
    Square(pulseCell, "ScaleAnimContinuos", {70, 50}, color).AddComponent<ScaleAnimContinuos>();
    caption(pulseCell, "ScaleAnimContinuosCaption", "ScaleAnimContinuos");
}

void BuildAnimationShowcase(Scene&) {
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.SetTag(Camera::kMainCameraTag);
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.orthographic = true;
    camera.backgroundColor = kit::FromPalette(palette::kBackground);

    GameObject& canvasObject = kit::Canvas("Canvas");
    Transform& canvas = canvasObject.transform();
    // Must be on an object above the cells, since Replay searches from its own object downwards.
    auto& showcase = canvasObject.AddComponent<AnimationShowcase>();
    kit::Panel(canvas, "Background", Place::Fill(), kit::FromPalette(palette::kBackground));
    kit::Label(canvas, "Title", Place::TopBand(140, 30), "Elementos animados", 64, kit::FromPalette(palette::kTextDark));

    // Headers start 60 above the grid and are 50 high, running from 170 to 220 and leaving 10
    // before the first row.
    for (int column = 0; column < 4; ++column) {
        const std::string type = TypeName(kTypes[column]);
        kit::Label(canvas, type + "Header",
                   TopLeftBox(kCellLeft + column * (kCellWidth + kCellGap), kGridTop - 60, kCellWidth, 50), type, 17,
                   kit::FromPalette(palette::kTextDark));
    }

    const std::vector<MemberRow> rows = MemberRows();
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const std::string member = rows[row].member;
        RowLabel(canvas, row, member + "Label", member);
        for (int column = 0; column < 4; ++column) {
            const std::string name = member + "_" + TypeName(kTypes[column]);
            Transform& cell = Cell(canvas, row, column, name + "Cell").transform();
            // The colour depends on the row alone, so the four types of one member look alike and
            // differ only in their motion.
            rows[row].build(cell, name, kTypes[column], GameColor(row));
        }
    }
    // The row count is also the first free row index: ten members take rows 0 to 9, and the
    // buttons take row 10, which begins at 1530.
    BuildButtonsRow(canvas, static_cast<int>(rows.size()));

    // The callback outlives this function, so it captures a Ref by value and not the local
    // reference, and tests it at each press.
    kit::TextButton(canvas, "ReplayButton", Place::At({0.5f, 0}, {0, 130}, {520, 150}), "Otra vez",
                    kit::FromPalette(palette::kAccent), [showcase = Ref<AnimationShowcase>(showcase)] {
                        if (showcase) showcase->Replay();
                    });
}

}  // namespace

// Can be called repeatedly: once the name is in the catalogue, later calls add nothing.
void RegisterAnimationShowcase(SceneCatalogue& catalogue) {
    if (!catalogue.FindByName(kAnimationShowcaseScene))
        catalogue.AddBuildScene(kAnimationShowcaseScene, BuildAnimationShowcase);
}

}  // namespace pombo
