#pragma once
// A pass that draws on the screen after the screen cameras and before the canvases, in place of the
// cameras it says it replaces (they are then not drawn to the screen at all).
namespace vexa {

class Camera;
class Painter;

class ScreenPostProcess {
public:
    virtual ~ScreenPostProcess() = default;
    virtual bool Replaces(const Camera& camera) const = 0;
    // The painter is in logical screen pixels.
    virtual void Draw(Painter& painter) = 0;
};

}  // namespace vexa
