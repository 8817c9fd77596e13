#pragma once
// The end-of-experiment screens every experiment shows, built the same way in all three:
//  - the finish screen (a "well done" banner, or the ending's own kind words), hidden; the
//    experiment's ending shows it, over the menu's dimming so it reads clearly;
//  - the menu, hidden: "RestartBtn", the back-to-chemistry button (named after the flow's operation,
//    "ReturnChemistryApp" or "ReturnVavurOdizezuro"), "ReturnPombo", and "CloseMenu" while the
//    experiment runs;
//  - restartAdvice, hidden: "Restart" (confirm) and "CloseRestartAdvice" (back to the experiment);
//  - "OpenMenu", the small in-game button that opens the menu before the ending.
// They sit on their own canvas above the experiment's screens. The call fills flow.restartAdvice;
// the experiment keeps finishScreen and menu in its own fields (finishUIGO/menuUI, ...).
//
//   auto menus = BuildExperimentMenus(uiManager, {"finishUIGO", "menuUI"}, [] { ... click sound ... });
//   uiManager.finishUIGO = menus.finishScreen;
//   uiManager.menuUI = menus.menu;
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace pombo {

class ExperimentScreenFlow;
class ExperimentMenuPanel;

struct ExperimentMenuNames {
    std::string finishScreen;  // the experiment's field for its finish screen
    std::string menu;          // the experiment's field for its menu
    std::string finishTitle = "¡Lo lograste!";
    // Kind words for the endings that did not work out, by ending index ("" keeps finishTitle).
    std::vector<std::string> endingTitles = {};
};

struct ExperimentMenus {
    vexa::GameObject* canvas = nullptr;
    vexa::GameObject* finishScreen = nullptr;
    vexa::GameObject* menu = nullptr;
    vexa::GameObject* restartAdvice = nullptr;
    ExperimentMenuPanel* panel = nullptr;
};

// Sorting order of the menus' canvas: above any experiment canvas.
inline constexpr int kExperimentMenusSortingOrder = 50;

ExperimentMenus BuildExperimentMenus(ExperimentScreenFlow& flow, const ExperimentMenuNames& names,
                                     std::function<void()> clickSound = {});

}  // namespace pombo
