/*
 * Builds the sticker sheet and places stickers from it. AddTo makes a card with a button for each
 * picture name and gives each button its own creator, which knows the target layer. A press copies
 * the sticker template into that layer and gives it the button's picture.
 */
#include "nails/stickers/sticker_creator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "nails/stickers/sticker_pictures.h"
#include "nails/stickers/sticker_template.h"
#include "ui/kit/scene_kit.h"
#include "ui/vexa_extensions.h"

namespace pombo::nails {

namespace {

constexpr int kSheetColumns = 5;
constexpr float kCellInset = 0.08f;  // of a cell, on every side

// The cell of sticker `i` on a sheet of `count`: anchors within the menu, filled row by row from the top.
kit::Place CellPlace(int i, int count) {
    // Rounds up, so a last row that isn't full still gets its height: 13 stickers in 5 columns
    // make 3 rows.
    const int rows = (count + kSheetColumns - 1) / kSheetColumns;
    const float w = 1.f / kSheetColumns, h = 1.f / static_cast<float>(rows);
    const int col = i % kSheetColumns, row = i / kSheetColumns;
    // Heights count from the bottom, so rows are subtracted from 1. Sticker 7 of 13 is in column
    // 2, row 1 and gets (0.416, 0.36) to (0.584, 0.64).
    const vexa::Vec2 min(col * w + w * kCellInset, 1.f - (row + 1) * h + h * kCellInset);
    const vexa::Vec2 max((col + 1) * w - w * kCellInset, 1.f - row * h - h * kCellInset);
    return {min, max, {0, 0}, {0, 0}};
}

}  // namespace

StickerCreator& StickerCreator::AddTo(vexa::GameObject& stickerMenu, vexa::Transform& stickerLayer) {
    const auto& names = sticker_pictures::Names();
    StickerCreator* first = nullptr;
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        vexa::GameObject& card = kit::Rect(stickerMenu.transform(), "StickerCard(" + names[i] + ")",
                                           CellPlace(i, static_cast<int>(names.size())));
        kit::AddImage(card, vexa::Color::White(), sticker_pictures::SheetButton()).preserveAspect = true;
        vexa::GameObject& button = kit::Rect(card.transform(), "CreateSticker(" + names[i] + ")",
                                             {{0.14f, 0.14f}, {0.86f, 0.86f}, {0, 0}, {0, 0}});
        kit::AddImage(button, vexa::Color::White(), sticker_pictures::Sticker(names[i])).preserveAspect = true;
        // Shares the object with the picture's Image, because CreateSticker reads the sprite from
        // there.
        auto& creator = button.AddComponent<StickerCreator>();
        creator.parent = &stickerLayer;
        kit::AddButton(button, [ref = vexa::Ref<StickerCreator>(creator)] { if (ref) ref->CreateSticker(); });
        if (!first) first = &creator;
    }
    // Relies on the name list not being empty.
    return *first;
}

void StickerCreator::Awake() { BindMessage("CreateSticker", [this] { CreateSticker(); }); }

vexa::GameObject* StickerCreator::CreateSticker() {
    if (!parent) {
        vexa::Log::Warning("StickerCreator: no place for stickers; none placed");
        return nullptr;
    }
    // A template set on the creator takes precedence over the built-in one.
    const vexa::Template tmpl = StickerParent ? StickerParent : StickerTemplate();
    vexa::GameObject& copy = vexa::Instantiate(tmpl, parent.get());
    copy.SetName(kStickerCloneName);
    auto* picture = copy.GetComponent<vexa::Image>();
    const auto* own = GetComponent<vexa::Image>();
    if (picture && own) picture->sprite = own->sprite;
    VexaExtensions::Reset(copy.transform());
    if (auto* rt = copy.GetComponent<vexa::RectTransform>()) VexaExtensions::ResetOffsets(*rt);
    // Comes last, so the sticker has its name, picture and place before it is switched on.
    copy.SetActive(true);
    return &copy;
}

}  // namespace pombo::nails
