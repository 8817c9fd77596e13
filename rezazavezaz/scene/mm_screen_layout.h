#pragma once
// Where the marker maker's screens sit and how big their parts are, in reference pixels of the
// 1080 x 1920 portrait screen (world units for the parts laid over the world).
#include "engine/math/math.h"

namespace pombo {

struct MarkerScreenLayout {
    // Canvases, back to front.
    static constexpr int kHudOrder = 10;
    static constexpr int kScreensOrder = 20;
    static constexpr int kTopBarOrder = 25;  // over the screens: the way out and the sound are always there
    static constexpr int kPopupOrder = 30;
    static constexpr int kCurtainOrder = 40;

    // Top bar: round buttons along the top edge.
    static constexpr float kTopButton = 150;
    static constexpr float kTopRow = -115;  // from the top edge
    static constexpr float kLeftFirst = 110, kLeftSecond = 290;
    static constexpr float kRightFirst = -110, kRightSecond = -330;
    static constexpr vexa::Vec2 kBoxButtonSize{260, 140};

    // The colour-combinations chart slides in from the left.
    static constexpr vexa::Vec2 kChartButtonAt{110, -320};  // from the top-left corner
    static constexpr float kChartButton = 150;
    static constexpr vexa::Vec2 kChartPanelSize{820, 920};
    static constexpr float kChartPanelY = -900;            // from the top edge
    static constexpr float kChartOpenX = 540;              // centred
    static constexpr float kChartClosedX = -480;           // just off the left edge
    static constexpr int kChartSwatch = 150;

    // The colour-ready card near the bottom.
    static constexpr vexa::Vec2 kColorReadySize{960, 440};
    static constexpr float kColorReadyY = 250;  // from the bottom edge, under the mixing tube
    static constexpr vexa::Vec2 kCardButton{400, 170};

    // The fill's progress bar under the top bar.
    static constexpr vexa::Vec2 kFillBarSize{720, 70};
    static constexpr float kFillBarY = -300;  // from the top edge

    // The marker head laid over the machine's marker (world units; the canvas is 100 units per unit).
    static constexpr vexa::Vec2 kMachineHeadSize{1.05f, 0.62f};
    // World canvases use screen pixels as their units: the workshop camera shows 10 units in 1920 pixels.
    static constexpr float kWorldCanvasScale = 10.f / 1920.f;
    static constexpr int kMachineHeadOrder = 40;  // over the machine's own pictures
    static constexpr vexa::Vec3 kContinueAt{0, -3.9f, -0.3f};  // the assembly screen's continue button (world)
    static constexpr vexa::Vec2 kContinueSize{560, 170};
    static constexpr float kContinueDelay = 3.2f;     // shown once the head has had time to take its colour

    // Naming screen.
    static constexpr vexa::Vec2 kMarkerBodySize{640, 220};
    static constexpr float kMarkerY = 260;
    static constexpr vexa::Vec2 kNameFieldSize{860, 170};
    static constexpr float kNameFieldY = -160;
    static constexpr int kNameLimit = 18;
    static constexpr float kAfterNameY = -560;

    // Marker box: four columns of three.
    static constexpr int kBoxColumns = 4;
    static constexpr vexa::Vec2 kSlotSize{200, 320};
    static constexpr vexa::Vec2 kSlotSpacing{40, 40};
    static constexpr float kSlotsTop = -600;  // from the top edge to the first row's centre
    static constexpr vexa::Vec2 kBoxNameSize{820, 140};
    static constexpr float kBoxNameY = -290;
    static constexpr int kBoxNameLimit = 24;

    // Popups.
    static constexpr vexa::Vec2 kPopupCard{920, 980};
    static constexpr vexa::Vec2 kSmallPopupCard{900, 760};
    static constexpr vexa::Vec2 kPopupButton{360, 160};
};

}  // namespace pombo
