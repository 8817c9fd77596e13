#pragma once
// A level's HUD and flow: the creativity meter that is the player's health (red flash, vibration),
// the play clock, the level-1 tutorial that holds time still, pause, win and lose with their events
// and "TL_LEVEL_REACHED", the ways on (restart, next level, level menu, hub), and the charge of the
// two super powers.
#include <array>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/additive_scene_switch.h"

namespace pombo {

class TL_MainGame;
class TL_SuperPower;

class TLUI_Manager : public vexa::Component, public AdditiveSceneSwitch {
public:
    static constexpr int kPowerCount = 2;
    static constexpr float kTutorialDelay = 0.5f;
    static constexpr float kMenuNoticeTime = 3.f;
    static constexpr float kFlashOpacity = 0.7f;
    static constexpr float kDeviceSwitchDelay = 0.1f;
    static constexpr const char* kLastLevelLog = "el nivel es el 3, ahora si apaga pantalla";
    static constexpr const char* kNotLastLevelLog = "no hacer lo de pantalla en negro";
    static inline vexa::Ref<TLUI_Manager> instance;

    vexa::Ref<TL_MainGame> mainGameScript;
    vexa::Ref<vexa::GameObject> tutorialGO;
    vexa::Ref<vexa::GameObject> gameplayUI;
    vexa::Ref<vexa::GameObject> lostUI;
    vexa::Ref<vexa::GameObject> pauseUI;
    vexa::Ref<vexa::GameObject> levelFinished;
    std::vector<vexa::Ref<vexa::GameObject>> UILostDesactivate;
    vexa::Ref<vexa::GameObject> tutorial2GO;
    vexa::Ref<vexa::Image> creatividadImg, creatividadImgVR;
    vexa::Ref<vexa::Image> danioPanel, danioPanelVR;
    float creativity = 1.f;
    bool damageAlert = false;
    bool returnDamageAlert = false;
    float damageTimer = 0;
    float damageBGtime = 0.3f;
    bool gameHasStarted = false;
    bool startCountingTime = false;
    float gameplayTime = 0;
    bool playerLost = false;
    bool itsVR = false;
    vexa::Ref<vexa::GameObject> lostVRGO, winVRGO, gameplayVRGO;
    vexa::Ref<vexa::GameObject> avisoSalida;
    // ---- the super powers' charge, one entry per power ----
    std::array<vexa::Ref<TL_SuperPower>, kPowerCount> superScript;
    std::array<vexa::Ref<vexa::Image>, kPowerCount> superPowerUpImg;
    std::array<vexa::Ref<vexa::Text>, kPowerCount> superPowerUpNumber;
    std::array<int, kPowerCount> superPowerInt{};
    std::array<float, kPowerCount> superPowerAddScore{30.f, 30.f};
    std::array<float, kPowerCount> superPowerScorePerSecond{1.f, 1.f};
    std::array<float, kPowerCount> superPowerActualScore{};
    std::array<float, kPowerCount> superPowerActualTime{};
    float superPowerScorePerDead = 0;
    // ----
    int actualLevel = 1;
    bool checFPS = false;
    vexa::Ref<vexa::Text> fps;
    vexa::Ref<vexa::GameObject> canvasRef;
    std::string urRezIziv = scenes::kShooterLevelMenu;
    // The level's result sounds (the music and the buttons belong to the level's sound manager).
    vexa::Ref<vexa::AudioSource> resultSounds;
    vexa::AudioClipPtr winSound, gameOverSound;

    void MakeDamage(float damage);
    void MakeCreativity(float amount);
    void Win();
    void NoMoreEnemies();
    void LevelFinished();
    void Lost();
    void Pause();
    void Resume();
    void Restart();
    void NextLvl();
    void Menu();
    void Exit();
    void FinishGame();
    void BotonCupon();
    void TutorialReady();
    void StartGame();
    void SuperPowers();
    bool CanUsePowerUp(int index);
    void FPS();

    void Awake() override;
    void Start() override;
    void Update() override;
    void DumpState(nlohmann::json& out) const override;

private:
    vexa::Sequence WaitForStartTutorial();
    vexa::Sequence AvisoSalirMapa();
    vexa::Sequence LoadDevice(std::string newDevice);
    vexa::Sequence LoadLvlRezIziv(std::string lvlToLoad);
    vexa::Sequence LoadMenuRezIziv();
    vexa::Sequence RepeatFPS();
    void UpdateMeter();
    void DamageFlashStep();
    void BlackOutCanvas();
    void SendResult(const std::string& parameter);
    void PlayResult(const vexa::AudioClipPtr& clip);
    // The first way out wins: a second tap would start a second load beside the first.
    bool BeginLeaving();
    bool leaving_ = false;
};

}  // namespace pombo
