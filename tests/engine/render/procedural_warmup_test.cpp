/*
 * Checks that a procedural picture can be drawn again from its text key alone, and that a warmup
 * uses such keys to fill the shared picture cache before a scene asks. The shape cases compare a
 * key's picture with the one its shape draws. The warmup cases follow one run and the next:
 * pictures asked of the cache are saved as a list of keys, a new warmup reads the list, and the
 * engine's steps or DrawAll work through what is pending. Named tasks wait behind the listed
 * pictures. The cache outlives a test, so the fixture clears it on both sides.
 */
#include "engine/render/procedural_warmup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/procedural.h"
#include "engine/render/procedural_key.h"
#include "tests/support/case_names.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/run_pombo.h"

namespace vexa {
namespace {

const Rgba8 kTeal = Rgba8::FromHex(0x12A4B6C8);
const Rgba8 kInk = Rgba8::FromHex(0x202020FF);

// The shape sits behind a function so that the table holds no pictures: key and drawing are made
// when the test calls it.
struct KeyCase {
    const char* name;
    std::function<std::pair<std::string, TexturePtr>()> shape;  // its key and its own drawing
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

template <class S>
std::pair<std::string, TexturePtr> Of(S s) {
    return {s.Key(), s.Draw()};
}

class ProceduralKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ProceduralKeys, AKeyDrawsTheSamePictureAsItsShape) {
    auto [key, expected] = GetParam().shape();
    ASSERT_TRUE(ProceduralKey::IsShapeKey(key)) << key;
    TexturePtr drawn = ProceduralKey::Draw(key);
    ASSERT_TRUE(drawn) << key;
    ASSERT_EQ(drawn->width(), expected->width());
    ASSERT_EQ(drawn->height(), expected->height());
    // Samples every third column and row: a 90 x 40 picture gets 30 x 14 = 420 probes instead of
    // 3600. Comparing hex text makes a mismatch readable in the failure message.
    for (int y = 0; y < drawn->height(); y += 3)
        for (int x = 0; x < drawn->width(); x += 3) ASSERT_EQ(ToHex(drawn->GetPixel(x, y)), ToHex(expected->GetPixel(x, y))) << key;
}

const KeyCase kKeys[] = {
    {"RoundedRect", [] { return Of(RoundedRectShape{90, 40, 12.5f, kTeal, {}}); }},
    {"RoundedRectWithOutline", [] { return Of(RoundedRectShape{64, 64, 8, kTeal, {3.25f, kInk}}); }},
    {"Disc", [] { return Of(DiscShape{33, kTeal, {2, kInk}}); }},
    {"Ring", [] { return Of(RingShape{50, 7.5f, kTeal}); }},
    {"GradientDown", [] { return Of(GradientShape{20, 70, GradientDirection::TopToBottom, kTeal, kInk}); }},
    {"GradientRight", [] { return Of(GradientShape{70, 20, GradientDirection::LeftToRight, kInk, kTeal}); }},
    {"Blob", [] { return Of(BlobShape{40, kTeal, 0.3f}); }},
    {"Star", [] { return Of(StarShape{48, kTeal, 6, 0.45f, {2, kInk}}); }},
    {"Heart", [] { return Of(HeartShape{40, kTeal, {}}); }},
    {"Icon", [] { return Of(IconShape{Icon::House, 48, kInk}); }},
};

INSTANTIATE_TEST_SUITE_P(Shapes, ProceduralKeys, ::testing::ValuesIn(kKeys),
                         vexa::testing::ByName());

// A key must be complete and known in every part. One that lacks a field, has a malformed number
// or colour, or carries an unknown name, direction or extra field gives a null picture, not one
// drawn with defaults.
TEST(ProceduralKey, KeysThatAreNotShapesDrawNothing) {
    for (const char* key : {"", "roundedRect", "roundedRect(", "roundedRect(w=10 h=10 r=2)", "roundedRect(w=ten h=10 r=2 fill=#ffffffff)",
                            "disc(d=10 fill=#fffff)", "icon(kind=rocket size=10 color=#ffffffff)", "volcano(size=3)",
                            "gradient(w=4 h=4 dir=up from=#000000ff to=#ffffffff)", "disc(d=10 fill=#ffffffff extra=1)",
                            "disc(d=10 fill=#ffffffff outline=2)"})
        EXPECT_FALSE(ProceduralKey::Draw(key)) << key;
}

class ProceduralWarmupTest : public testing::EngineTest {
protected:
    void SetUp() override {
        ProceduralCache::Shared().Clear();
        // The cache folder is not made here: Save has to create it, and tests that write the list
        // by hand create it first.
        list_ = pombo::testing::MakeTempDir("pombo-warmup") + "/cache/pictures.txt";
    }
    void TearDown() override { ProceduralCache::Shared().Clear(); }
    std::string list_;
};

TEST_F(ProceduralWarmupTest, PicturesOfTheLastRunAreInTheCacheBeforeTheyAreAskedFor) {
    const RoundedRectShape card{300, 200, 30, kTeal, {4, kInk}};
    const DiscShape dot{24, kInk, {}};
    {
        ProceduralWarmup first(list_);
        EXPECT_EQ(first.pending(), 0u);  // nothing listed yet
        ProceduralCache::Shared().Get(card);
        // This key does not describe a shape, so the picture could not be redrawn from it in the
        // next run and Save leaves it out.
        ProceduralCache::Shared().GetOrDraw("a game's own picture", [] { return Texture::Make(4, 4); });
        ProceduralCache::Shared().Get(dot);
        ASSERT_TRUE(first.Save());
    }
    EXPECT_EQ(pombo::testing::ReadFile(list_), card.Key() + "\n" + dot.Key() + "\n");

    ProceduralCache::Shared().Clear();  // a new run
    ProceduralWarmup& warmup = ProceduralWarmup::Install(engine(), list_);
    EXPECT_EQ(warmup.pending(), 2u);
    EXPECT_FALSE(ProceduralCache::Shared().Contains(card.Key()));
    // The limit of ten steps makes a stalled warmup fail the check below instead of looping for
    // good.
    for (int i = 0; i < 10 && warmup.pending() > 0; ++i) Step();
    EXPECT_EQ(warmup.pending(), 0u);
    EXPECT_EQ(warmup.drawnAhead(), 2);
    EXPECT_TRUE(ProceduralCache::Shared().Contains(card.Key()));
    EXPECT_TRUE(ProceduralCache::Shared().Contains(dot.Key()));
    EXPECT_TRUE(Log::Contains("pictures drawn ahead: 2"));
}

TEST_F(ProceduralWarmupTest, EachFrameDrawsSomeAndAPictureAlreadyDrawnIsSkipped) {
    std::filesystem::create_directories(std::filesystem::path(list_).parent_path());
    std::ofstream(list_) << RoundedRectShape{1080, 1920, 60, kTeal, {}}.Key() << "\n"
                         << "not a shape\n"
                         << DiscShape{30, kTeal, {}}.Key() << "\n"
                         << DiscShape{30, kTeal, {}}.Key() << "\n"
                         << RingShape{40, 4, kInk}.Key() << "\n";
    ProceduralCache::Shared().Get(RingShape{40, 4, kInk});  // drawn by a scene already
    ProceduralWarmup& warmup = ProceduralWarmup::Install(engine(), list_);
    EXPECT_EQ(warmup.pending(), 3u);  // the line that is not a shape and the repeat are left out
    Step();
    EXPECT_LT(warmup.pending(), 3u);  // at least one picture a frame, however slow
    warmup.DrawAll();
    // The rectangle and one disc make 2. The ring was pending, yet its turn costs no drawing
    // because the cache already held it.
    EXPECT_EQ(warmup.drawnAhead(), 2);
}

TEST_F(ProceduralWarmupTest, TasksRunAfterTheListedPicturesOnceEachAndOnlyWithinTheFrames) {
    std::filesystem::create_directories(std::filesystem::path(list_).parent_path());
    const DiscShape listed{30, kTeal, {}};
    std::ofstream(list_) << listed.Key() << "\n";
    ProceduralWarmup& warmup = ProceduralWarmup::Install(engine(), list_);
    std::vector<std::string> done;
    auto picture = [&done](const std::string& key) {
        // The key is copied because the task runs frames later, when the string passed in is gone;
        // done is only referred to and must outlive the tasks.
        return [&done, key] {
            // A task sees the listed pictures drawn already.
            done.push_back(key + (ProceduralCache::Shared().Contains(DiscShape{30, kTeal, {}}.Key()) ? "" : " early"));
            ProceduralCache::Shared().GetOrDraw(key, [] { return Texture::Make(8, 8); });
        };
    };
    EXPECT_TRUE(warmup.AddTask("game/a", picture("game/a")));
    EXPECT_TRUE(warmup.AddTask("game/b", picture("game/b")));
    EXPECT_FALSE(warmup.AddTask("game/a", picture("game/a again")));  // queued already
    EXPECT_FALSE(warmup.AddTask("empty", nullptr));
    // One listed picture and two accepted tasks; the repeat and the empty function add nothing.
    EXPECT_EQ(warmup.pending(), 3u);
    EXPECT_TRUE(done.empty());  // nothing is done when it is handed in
    for (int i = 0; i < 10 && warmup.pending() > 0; ++i) Step();
    EXPECT_EQ(done, (std::vector<std::string>{"game/a", "game/b"}));
    EXPECT_EQ(warmup.tasksDone(), 2);
    EXPECT_FALSE(warmup.AddTask("game/b", picture("game/b")));  // done already: not again
    warmup.DrawAll();
    EXPECT_EQ(done.size(), 2u);
    EXPECT_TRUE(Log::Contains("tasks done ahead: 2"));
}

// This warmup is not installed in an engine, so DrawAll alone drives it. The first task adds to
// the queue while it is itself being run, so DrawAll has to look for new work until none is left.
TEST_F(ProceduralWarmupTest, ATaskMayQueueMoreAndDrawAllFinishesThem) {
    ProceduralWarmup warmup(list_);
    int runs = 0;
    warmup.AddTask("first", [&] {
        ++runs;
        warmup.AddTask("second", [&] { ++runs; });
    });
    warmup.DrawAll();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(warmup.pending(), 0u);
}

TEST_F(ProceduralWarmupTest, AListThatCannotBeWrittenIsReportedAndNothingBreaks) {
    const std::string dir = pombo::testing::MakeTempDir("pombo-warmup");
    // A plain file stands where the path needs a folder, so creating the list fails whatever the
    // user's rights.
    std::ofstream(dir + "/file") << "x";
    ProceduralWarmup warmup(dir + "/file/pictures.txt");
    ProceduralCache::Shared().Get(DiscShape{10, kTeal, {}});
    EXPECT_FALSE(warmup.Save());
}

}  // namespace
}  // namespace vexa
