#pragma once
// Words on screen, in the bundled fonts, laid out in the element's rectangle: wrapped to its width (or
// running over), aligned to one of nine anchors, lines that do not fit cut off at the bottom.
#include <string>

#include "engine/render/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"

namespace vexa {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
// Italic is drawn upright: the bundled fonts are the regular and bold faces.
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public Graphic {
public:
    Text();

    std::string text;
    std::string font = "DejaVuSans";  // the bundled family; kept for scene dumps
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    // Picks the largest size between the two that fits the rectangle.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // In canvas units: the text's width on one line per paragraph, and its height wrapped to the rectangle.
    float preferredWidth() const;
    float preferredHeight() const;

    TexturePtr PopulateMesh(UiMesh& mesh, const UiMeshContext& context) const override;
    void DumpState(nlohmann::json& out) const override;

private:
    struct Prepared {
        std::string text;
        int fontSize = 0;
        FontStyle fontStyle = FontStyle::Normal;
        TextAnchor alignment = TextAnchor::UpperLeft;
        HorizontalWrapMode horizontal = HorizontalWrapMode::Wrap;
        VerticalWrapMode vertical = VerticalWrapMode::Truncate;
        bool bestFit = false;
        int minSize = 0, maxSize = 0;
        Rect rect;
        float scale = 0;
        TexturePtr texture;
        Rect quad;
        bool operator==(const Prepared& o) const;  // compares the inputs only
    };
    TextStyle StyleFor(int size, float width, float scale) const;
    int BestFitSize(const Rect& rect, float scale) const;
    std::string VisiblePart(const TextStyle& style, float heightPixels) const;
    float UnitScale() const;
    void Prepare(Prepared& p) const;

    mutable Prepared prepared_;
};

}  // namespace vexa
