// The pets game end to end through the built binary: from the menu's tile into the pets, a painting, a
// whole bath, the AR view with a camera picture holding a printed card, a photo and its share, and
// back to the pets.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/render/image_codec.h"
#include "pets/common/pet_models.h"
#include "pets/common/pt_save_system.h"
#include "tests/pets/pets_camera_picture.h"
#include "tests/support/run_pombo.h"

namespace pombo {
namespace {

using nlohmann::json;
using testing::ReadFile;

// The parameters of the "RuvadAdas" events, in the order written.
std::vector<std::string> PetEvents(const std::string& file) {
    std::vector<std::string> out;
    std::istringstream lines(ReadFile(file));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        const json e = json::parse(line);
        if (e["name"] == "RuvadAdas")
            for (auto& [key, value] : e["params"].items()) out.push_back(key);
    }
    return out;
}

// The path of the first object of that name in a dump that is active, or "".
std::string ActivePath(const std::string& dumpFile, const std::string& name) {
    const json dump = json::parse(ReadFile(dumpFile));
    for (const auto& s : dump["scenes"])
        for (const auto& o : s["objects"])
            if (o["name"] == name && o["activeInHierarchy"].get<bool>()) return o["path"].get<std::string>();
    return "";
}

int Count(const std::vector<std::string>& events, const std::string& key) {
    return static_cast<int>(std::count(events.begin(), events.end(), key));
}

TEST(PetsEndToEnd, PaintBatheViewInARTakeAPhotoShareItAndComeBack) {
    const std::string dir = testing::MakeTempDir("pombo-pets-e2e");
    const std::string camera = dir + "/camera.png";
    ASSERT_TRUE(vexa::SavePng(*testing::CameraPicture(true), camera));
    const std::string data = dir + "/data";
    auto run = testing::RunPombo("wait 13\nsettle\n"
                                 "tap \"OnGameClick(RuvadAdas)\"\nwait 1\nsettle\nwait 2\n"
                                 "tap onHidePopUp\nwait 0.5\ntap HideTutorials\n"
                                 "tap MarkerPaint\nwait 0.6\n"
                                 "drag 440 1000 640 1060 0.4\n"
                                 "tap ClosePainter\nwait 0.6\ntap Save\n"
                                 "dump " + dir + "/painted.json\n"
                                 "tap Baniar\nwait 1\ntap HideTutorials\n"
                                 "press Brush\nmove Body\nwait 7\nrelease\nwait 1.5\n"
                                 "dump " + dir + "/bathed.json\n"
                                 "tap RAPhoto\nwait 1\nsettle\nwait 3\nsettle\n"
                                 "dump " + dir + "/ar.json\n"
                                 "tap Cuchao\nwait 0.3\ntap Share\nwait 0.2\ntap CancelCuchao\n"
                                 "tap ReturnPetsScene\nwait 1\nsettle\nwait 1.5\n"
                                 "dump " + dir + "/back.json\n",
                                 "--camera " + camera, data);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto events = PetEvents(run.eventsFile);
    EXPECT_GE(Count(events, "PT_PET_USED"), 2);
    EXPECT_EQ(Count(events, "PT_MARKER_B"), 1);
    EXPECT_EQ(Count(events, "PT_SHOWER"), 1);
    EXPECT_EQ(Count(events, "PT_PHOTO"), 1);
    EXPECT_EQ(Count(events, "PT_SHARE"), 1);

    // The bath washed the paint away; leaving for the AR view saved the clean skin.
    const vexa::TexturePtr skin = vexa::LoadImageFile(data + "/RuvadAdas/" + pets::PetObjectName(0) + "/Texture.png");
    ASSERT_TRUE(skin);
    const vexa::TexturePtr clean = pets::DefaultSkin(0);
    size_t differing = 0;
    for (size_t i = 0; i < skin->pixels().size(); ++i) differing += !(skin->pixels()[i] == clean->pixels()[i]);
    EXPECT_EQ(differing, 0u);
    EXPECT_NE(ActivePath(dir + "/ar.json", pets::PetObjectName(0)).find("packAR"), std::string::npos)
        << "the pet stands on the printed card";
    EXPECT_NE(ReadFile(run.logFile).find("share: file="), std::string::npos) << "the photo went to the share sheet";
    EXPECT_NE(ActivePath(dir + "/back.json", "homeGO"), "") << "back on the pets' home screen";
    EXPECT_EQ(ActivePath(dir + "/back.json", "ARCamera"), "");
}

}  // namespace
}  // namespace pombo
