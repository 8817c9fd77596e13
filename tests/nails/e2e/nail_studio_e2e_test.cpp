// A whole manicure through the built binary: from the menu's tile into the studio, file, varnish,
// glitter, dry, a sticker, save and share, and back to the menu.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "nails/common/nails_pictures.h"
#include "tests/support/run_pombo.h"

namespace pombo {
namespace {

using nlohmann::json;
using testing::ReadFile;
using testing::RunPombo;

// Script points are top-left pixels; the nails' places are bottom-left.
std::string Pixel(vexa::Vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f %.0f", p.x, 1920 - p.y);
    return text;
}

class Manicure {
public:
    Manicure& Line(const std::string& line) {
        out_ << line << "\n";
        return *this;
    }
    // A finger stroke along a nail, from its base to its tip.
    Manicure& StrokeNail(int nail) {
        const vexa::Vec2 c = nails::nails_pictures::NailCentres(false)[static_cast<size_t>(nail)];
        Line("press " + Pixel(c - vexa::Vec2(0, 40)));
        for (int i = 1; i <= 8; ++i) Line("move " + Pixel(c + vexa::Vec2(0, -40 + i * 10)));
        return Line("release").Line("wait 0.2");
    }
    Manicure& AllNails() {
        for (int n = 0; n < 5; ++n) StrokeNail(n);
        return *this;
    }
    std::string str() const { return out_.str(); }

private:
    std::ostringstream out_;
};

TEST(NailStudioEndToEnd, AManicureFromTheMenuSavedSharedAndBackToTheMenu) {
    const std::string dir = testing::MakeTempDir("pombo-nails-e2e");
    const std::string gallery = dir + "/gallery";
    Manicure play;
    play.Line("wait 13").Line("settle").Line("drag 540 1500 540 700 0.6").Line("wait 1.5");
    play.Line("tap \"OnGameClick(VIRA)\"").Line("wait 1").Line("settle");
    play.Line("dump " + dir + "/studio.json");
    play.Line("tap GoCamara").Line("wait 0.6");
    // File, then varnish in purple, the decorating dots, glitter, the dryer.
    play.Line("tap GoLima").Line("wait 0.5").Line("tap MusicSwitch").AllNails().Line("tap OkLima").Line("wait 0.6");
    play.Line("tap GoBarniz").Line("wait 0.5").Line("tap barniz3").AllNails().Line("tap OkBarniz").Line("wait 0.6");
    play.Line("tap GoHerramienta").Line("wait 0.5").Line("tap colorHer2").StrokeNail(2).Line("tap OkHerramienta").Line("wait 0.6");
    play.Line("tap GoBrillos").Line("wait 0.5").Line("tap brillos4").StrokeNail(1).StrokeNail(3).Line("tap OkBrillos").Line("wait 0.6");
    play.Line("tap GoSecadora").Line("wait 0.5").Line("tap Secar").Line("wait 6").Line("tap OkSecadora").Line("wait 0.6");
    // A sticker, then the closed sheet's demonstration plays to its end.
    play.Line("tap GoStickers").Line("wait 3").Line("tap AbrirStickers").Line("wait 0.6").Line("tap CreateSticker(corazon)");
    play.Line("wait 0.3").Line("tap CerrarStickers").Line("wait 7").Line("tap OkStickers").Line("wait 0.8");
    play.Line("dump " + dir + "/final.json");
    play.Line("tap Guardar").Line("wait 6.5").Line("tap Compartir").Line("wait 6.5");
    play.Line("settings " + dir + "/settings.json").Line("tap Salir").Line("wait 1").Line("settle");
    play.Line("dump " + dir + "/menu.json");

    auto run = RunPombo(play.str(), "--gallery-dir '" + gallery + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err << ReadFile(run.logFile);
    const std::string log = ReadFile(run.logFile);

    EXPECT_EQ(testing::DumpedSceneNames(dir + "/studio.json"), std::vector<std::string>{"VIRA"});
    EXPECT_NE(ReadFile(dir + "/studio.json").find("\"manager\""), std::string::npos);
    EXPECT_NE(ReadFile(dir + "/final.json").find("\"StickerClone\""), std::string::npos) << "a sticker was placed";

    // The picture in the gallery's album, and the shared one in the cache folder.
    EXPECT_EQ(ReadFile(gallery + "/Pombolino/VIRA1.png").substr(1, 3), "PNG");
    EXPECT_FALSE(std::filesystem::exists(gallery + "/Pombolino/VIRA2.png"));
    const size_t shared = log.find("share: file='");
    ASSERT_NE(shared, std::string::npos) << log;
    const size_t start = shared + std::string("share: file='").size();
    const std::string sharedFile = log.substr(start, log.find('\'', start) - start);
    EXPECT_EQ(ReadFile(sharedFile).substr(1, 3), "PNG");

    const json settings = json::parse(ReadFile(dir + "/settings.json"));
    for (const char* key : {"CURRENT_GAME_PLAYING", "UNIAS2_ENABLE_MUSIC", "DUZIZ_TutorialHandsActive"})
        ASSERT_TRUE(settings.contains(key)) << key << " in " << settings.dump();
    EXPECT_EQ(settings["CURRENT_GAME_PLAYING"]["value"], "DUZIZ");
    EXPECT_EQ(settings["UNIAS2_ENABLE_MUSIC"]["value"], 1) << "the music was switched off";
    EXPECT_EQ(settings["DUZIZ_TutorialHandsActive"]["value"], 1) << "the last demonstration was seen";
    EXPECT_FALSE(settings.contains("UNIAS2_ENABLE_FX"));

    EXPECT_NE(log.find("Regresando normal sin mandar metrica boton cerrar VIRA"), std::string::npos);
    EXPECT_EQ(testing::DumpedSceneNames(dir + "/menu.json"), std::vector<std::string>{"MenuScene"});
}

}  // namespace
}  // namespace pombo
