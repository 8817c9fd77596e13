#pragma once
// The shooter's level menu: the four-part story typed out on the first visit, the three levels with
// their unlocked and finished states, the game-mode chooser, the graphics tier buttons and the way
// back to the hub.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "reziziv/menu/tl_load_game.h"

namespace pombo {

inline constexpr const char* kFirstTimeKey = "TL_FIRST_TIME";
inline constexpr const char* kLevelReachedKey = "TL_LEVEL_REACHED";
inline constexpr const char* kGameModeKey = "TL_GAME_MODE";
inline constexpr float kTypewriterStep = 0.025f;

class TL_MainMenu : public vexa::Component {
public:
    vexa::Ref<TL_LoadGame> loadGame;
    vexa::Ref<vexa::GameObject> history, firstSlide, secondSlide, menu, gameModeUI;
    int gameMode = 0;
    int levelReached = 0;
    vexa::Ref<vexa::Image> level1Img, level2Img, level3Img;
    vexa::Ref<vexa::GameObject> level1ImgPass, level2ImgPass, level3ImgPass;
    vexa::Color disableColor{0.55f, 0.55f, 0.6f, 1.f};
    vexa::Ref<vexa::Image> lowImg, midImg, highImg;
    std::string textoHistoria1, textoHistoria2, textoHistoria3, textoHistoria4;
    vexa::Ref<vexa::Text> textoHistoria1Txt, textoHistoria2Txt;
    int historyIndex = 0;
    std::string levelName;
    bool testGyro = false;

    void Awake() override;
    void Start() override;

    void NextIndex();
    void PressLvl(const std::string& name);
    void SetJoystick();
    void SetJoystickAndPlay();
    void Set360();
    void SetVR();
    void SetLowGraphics();
    void SetMidGraphics();
    void SetHighGraphics();
    void ReturnPombo();
    // The story's skip: straight to the level menu.
    void Skip();

    void EnableMenu();
    void EnableHistory();
    void EnableGameModeSelector();
    void CheckLevels();
    void CheckGameMode();
    void EnabledChanges();
    void ChangeToLowEndDevices();
    void ChangeToMidEndDevices();
    void ChangeToHighEndDevices();

    // The part of a text a typewriter shows after `steps` steps (whole characters, not bytes).
    static std::string Typed(const std::string& text, int steps);
    static int CharacterCount(const std::string& text);
    // A level's VR viewer twin: "…/DoziVazi2.vexa" gives the build scene "DoziVazi2VR".
    static std::string VrSceneOf(const std::string& levelAddress);
    // Level n's scene address.
    static std::string LevelAddress(int level);

private:
    void Type(int sequence, const std::string& text, vexa::Ref<vexa::Text> box);
    void Stop(int sequence);
    void SetQuality(int tier);
    void StartLevel(const std::string& address);
    vexa::SequenceHandle typing_[4];
};

}  // namespace pombo
