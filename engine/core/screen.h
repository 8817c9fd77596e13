#pragma once
// The logical screen. The app always draws at its reference size (1080 x 1920 portrait, turned for
// landscape); a window only scales that picture to fit, so every screen coordinate the app sees is in
// these pixels. Components see positions with the origin at the bottom-left corner.
#include <functional>
#include <optional>
#include <vector>

#include "engine/math/math.h"

namespace vexa {

enum class ScreenOrientation { Portrait, LandscapeLeft };

class GameObject;

class Screen {
public:
    static constexpr int kReferenceShort = 1080;
    static constexpr int kReferenceLong = 1920;

    static int width();
    static int height();
    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation o);
    static float dpi() { return 326.f; }

    // Finders of an object's centre on screen (bottom-left origin), asked in turn: screen elements
    // answer for their rectangle, cameras for world objects. Used by the driver and by tests.
    using Locator = std::function<std::optional<Vec2>(const GameObject&)>;
    static int AddLocator(Locator locator);
    static void RemoveLocator(int token);
    static std::optional<Vec2> CenterOf(const GameObject& object);
};

}  // namespace vexa
