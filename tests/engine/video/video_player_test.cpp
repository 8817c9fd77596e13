/*
 * Plays small generated clips through a VideoPlayer and checks picture, timing, events, sound and
 * recovery from bad files. The generator paints each frame in a colour known by its index, so
 * reading one pixel tells which frame is on display. A test writes a clip into the fixture's own
 * directory, builds a player that doesn't start by itself, and then advances the engine one video
 * frame at a time. The decoder is waited for before each such step, which makes results exact, and
 * only the tests about destruction and settling go around that wait.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/video/video_player.h"
#include "engine/video/video_system.h"
#include "tests/support/case_names.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/test_video.h"

namespace vexa {
namespace {

namespace fs = std::filesystem;
using testing::TestFrameColour;
using testing::TestVideoSettings;

// An engine step of kDt lasts 0.1 s, exactly one picture, so the step count and the frame number
// move together.
constexpr double kFps = 10;
constexpr double kDt = 1.0 / kFps;

// Alpha is ignored, and the slack leaves room for colours that come back from the encoded file
// slightly changed.
bool Near(Rgba8 a, Rgba8 b, int slack = 24) {
    return std::abs(a.r - b.r) <= slack && std::abs(a.g - b.g) <= slack && std::abs(a.b - b.b) <= slack;
}

// The frame number a picture shows, or -1 when it matches none of the first `frames` colours.
int FrameShown(const Texture& t, int frames) {
    // The centre pixel is enough because a test frame has one known colour. The lowest matching
    // index wins, so colours within one clip must lie further apart than the slack of Near.
    Rgba8 c = t.GetPixel(t.width() / 2, t.height() / 2);
    for (int i = 0; i < frames; ++i)
        if (Near(c, TestFrameColour(i))) return i;
    return -1;
}

// Gives each test an empty scene, an audio system and a directory of its own. The directory is
// removed in TearDown together with whatever the test wrote there.
class VideoPlayerTest : public testing::EngineTest {
protected:
    void SetUp() override {
        engine().CreateEmptyScene("Video");
        AudioSystem::Install(engine(), false);
        dir = testing::MakeTestDir("pombo-video");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Returns the path even if writing failed; the failed expectation carries the writer's error
    // text, which explains later failures in the same test.
    std::string MakeVideo(const std::string& file, TestVideoSettings settings = {}) {
        std::string path = dir + "/" + file;
        std::string error;
        EXPECT_TRUE(testing::WriteTestVideo(path, settings, &error)) << error;
        return path;
    }
    // Play on awake is turned off before the address is set, so that playback starts only when a
    // test calls Play.
    VideoPlayer& MakePlayer(const std::string& url) {
        auto& go = GameObject::Create("screen");
        auto& player = go.AddComponent<VideoPlayer>();
        player.SetPlayOnAwake(false);
        player.SetUrl(url);
        return player;
    }
    // One frame after the decoder caught up, so what a frame shows never depends on thread timing.
    void StepVideo(VideoPlayer& player, int frames = 1) {
        // The wait belongs inside the loop: each step may need a picture that the decoder has yet
        // to deliver. Waiting once before several steps would let later ones depend on thread
        // speed again.
        for (int i = 0; i < frames; ++i) {
            player.WaitForDecoder();
            Step(1, kDt);
        }
    }
    // Uses up one step, but as the player isn't playing yet, the first step after Play still shows
    // frame 0. The assertion ends only this helper, not the test that called it.
    void PrepareNow(VideoPlayer& player) {
        player.Prepare();
        StepVideo(player);
        ASSERT_TRUE(player.isPrepared()) << player.error();
    }
    // Counts over the whole log, so a test has to compare the values before and after its action.
    size_t ErrorCount() const {
        size_t n = 0;
        for (const LogEntry& e : Log::Entries()) n += e.level == LogLevel::Error;
        return n;
    }

    std::string dir;
};

TEST_F(VideoPlayerTest, PreparingReadsTheClipAndMakesABlackTextureOfItsSize) {
    VideoPlayer& player = MakePlayer(MakeVideo("clip.mp4", {.width = 64, .height = 48, .frames = 10}));
    // A counter rather than a flag, so a second report would be noticed.
    int prepared = 0;
    player.prepareCompleted.AddListener([&](VideoPlayer&) { ++prepared; });
    PrepareNow(player);
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(player.width(), 64);
    EXPECT_EQ(player.height(), 48);
    EXPECT_EQ(player.frameCount(), 10);
    EXPECT_NEAR(player.frameRate(), kFps, 1e-6);
    // Ten frames at 10 per second last 1.0 s; the tolerance is half a frame.
    EXPECT_NEAR(player.length(), 1.0, 0.05);
    ASSERT_TRUE(player.texture());
    EXPECT_EQ(player.texture()->width(), 64);
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(player.texture()->GetPixel(5, 5), (Rgba8{0, 0, 0, 255}));
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.audioTrackCount(), 0);
}

TEST_F(VideoPlayerTest, PlaysEveryFrameInOrderThenEndsOnce) {
    VideoPlayer& player = MakePlayer(MakeVideo("clip.mp4"));
    int ends = 0;
    player.loopPointReached.AddListener([&](VideoPlayer&) { ++ends; });
    PrepareNow(player);
    // Fetched before Play and read throughout, so the test also requires that new pictures are
    // written into this same texture instead of a replacement.
    TexturePtr shown = player.texture();
    player.Play();
    // Step i + 1 shows frame i, so the tenth step shows frame 9 and the player still counts as
    // playing. The end comes only with the eleventh step, once the last picture has had its full
    // 0.1 s.
    for (int i = 0; i < 10; ++i) {
        StepVideo(player);
        EXPECT_EQ(player.frame(), i);
        EXPECT_EQ(FrameShown(*shown, 10), i) << "frame " << i;
        EXPECT_TRUE(player.isPlaying());
    }
    EXPECT_EQ(ends, 0);
    StepVideo(player);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(FrameShown(*shown, 10), 9) << "the last picture stays";
    // Further steps after the end must not report it again.
    StepVideo(player, 3);
    EXPECT_EQ(ends, 1);
}

// Widths that are not a multiple of the converter's block once wrote past the end of each picture.
TEST_F(VideoPlayerTest, PicturesOfAnyWidthDecodeIntoTheirOwnSize) {
    // None of these is a multiple of 16: they leave 10, 8 and 2.
    for (int width : {90, 360, 98}) {
        SCOPED_TRACE(width);
        VideoPlayer& player =
            MakePlayer(MakeVideo("odd" + std::to_string(width) + ".mp4", {.width = width, .height = 50, .frames = 4}));
        PrepareNow(player);
        player.Play();
        StepVideo(player);
        // Fatal, because a texture of the wrong width makes the colour check below meaningless.
        ASSERT_EQ(player.texture()->width(), width);
        EXPECT_EQ(FrameShown(*player.texture(), 4), 0);
        vexa::Destroy(&player.gameObject());
        Step();
    }
}

TEST_F(VideoPlayerTest, PlayBeforePrepareStartsOnceTheFileIsReady) {
    VideoPlayer& player = MakePlayer(MakeVideo("clip.mp4"));
    // Play without Prepare starts the preparation itself and is remembered. The step that
    // completes it also shows frame 0, so no further call is needed.
    player.Play();
    EXPECT_TRUE(player.isPreparing());
    StepVideo(player);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.frame(), 0);
    EXPECT_EQ(FrameShown(*player.texture(), 10), 0);
}

TEST_F(VideoPlayerTest, LoopingWrapsToTheFirstFrameAndReportsEachLoop) {
    VideoPlayer& player = MakePlayer(MakeVideo("clip.mp4", {.frames = 4}));
    player.SetLooping(true);
    int ends = 0;
    player.loopPointReached.AddListener([&](VideoPlayer&) { ++ends; });
    PrepareNow(player);
    player.Play();
    std::vector<int> seen;
    // Eleven steps over four frames make two full rounds and three frames of a third. The wrap
    // takes no step of its own: frame 0 directly follows frame 3. A third report would need a
    // thirteenth step.
    for (int i = 0; i < 11; ++i) {
        StepVideo(player);
        seen.push_back(FrameShown(*player.texture(), 4));
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2}));
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(player.isPlaying());
}

TEST_F(VideoPlayerTest, PauseHoldsThePictureAndTimeUntilPlay) {
    VideoPlayer& player = MakePlayer(MakeVideo("clip.mp4"));
    PrepareNow(player);
    player.Play();
    StepVideo(player, 3);
    player.Pause();
    EXPECT_TRUE(player.isPaused());
    EXPECT_FALSE(player.isPlaying());
    // Compared for exact equality below, since a paused clock may not move at all.
    double held = player.time();
    StepVideo(player, 4);
    EXPECT_EQ(player.time(), held);
    EXPECT_EQ(FrameShown(*player.texture(), 10), 2);
    player.Play();
    // Three steps showed frame 2, so the next is 3. Had the four paused steps counted, it would be
    // 7.
    StepVideo(player);
    EXPECT_EQ(FrameShown(*player.texture(), 10), 3);
}

TEST_F(VideoPlayerTest, StopGoesBackToTheStartAndStaysPrepared) {
    VideoPlayer& player = MakePlayer(MakeVideo("clip.mp4"));
    PrepareNow(player);
    player.Play();
    StepVideo(player, 5);
    player.Stop();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.time(), 0);
    // Stop takes effect at once, without a step, and -1 stands for no frame shown.
    EXPECT_EQ(player.frame(), -1);
    EXPECT_TRUE(player.isPrepared());
    // No new Prepare here: playing again from frame 0 relies on the clip having stayed open.
    player.Play();
    StepVideo(player);
    EXPECT_EQ(FrameShown(*player.texture(), 10), 0);
}

TEST_F(VideoPlayerTest, RenderTextureModeFillsTheGivenTexture) {
    VideoPlayer& player = MakePlayer(MakeVideo("clip.mp4"));
    // Deliberately smaller than the clip. The player has to resize this very object to the clip's
    // width of 64, so that others holding the pointer see the video.
    TexturePtr target = Texture::Make(8, 8);
    player.SetRenderMode(VideoRenderMode::RenderTexture);
    player.SetTargetTexture(target);
    PrepareNow(player);
    player.Play();
    StepVideo(player, 2);
    EXPECT_EQ(player.texture(), target);
    EXPECT_EQ(target->width(), 64);
    EXPECT_EQ(FrameShown(*target, 10), 1);
}

TEST_F(VideoPlayerTest, MaterialOverrideShowsThePictureOnTheRenderer) {
    VideoPlayer& player = MakePlayer(MakeVideo("clip.mp4"));
    auto& renderer = player.gameObject().AddComponent<MeshRenderer>();
    player.SetRenderMode(VideoRenderMode::MaterialOverride);
    player.SetTargetMaterialRenderer(&renderer);
    PrepareNow(player);
    player.Play();
    StepVideo(player, 3);
    // Read from the renderer and not from the player, which proves that the picture reached the
    // material.
    TexturePtr onMaterial = renderer.material().mainTexture();
    ASSERT_TRUE(onMaterial);
    EXPECT_EQ(FrameShown(*onMaterial, 10), 2);
}

TEST_F(VideoPlayerTest, SoundPlaysThroughTheTargetSourceAndFollowsThePicture) {
    VideoPlayer& player = MakePlayer(MakeVideo("tone.mp4", {.audio = true}));
    auto& source = player.gameObject().AddComponent<AudioSource>();
    // Otherwise the source might start by itself, and isPlaying would say nothing about the
    // player.
    source.SetPlayOnAwake(false);
    player.SetTargetAudioSource(0, &source);
    PrepareNow(player);
    ASSERT_EQ(player.audioTrackCount(), 1);
    // Preparation alone leaves the source untouched; the clip is handed over by Play.
    ASSERT_TRUE(source.clip() == nullptr);
    player.Play();
    ASSERT_TRUE(source.clip());
    EXPECT_NEAR(source.clip()->lengthSeconds(), 1.0, 0.1);
    // A peak this high rules out a track that was decoded as silence.
    EXPECT_GT(source.clip()->Peak(), 0.3f);
    EXPECT_TRUE(source.isPlaying());
    StepVideo(player, 3);
    // The checks follow the calls with no step between them, so the source must change state
    // together with the player.
    player.Pause();
    EXPECT_TRUE(source.isPaused());
    player.Play();
    EXPECT_TRUE(source.isPlaying());
    player.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(VideoPlayerTest, WithoutATargetSourceThePlayerAddsItsOwn) {
    VideoPlayer& player = MakePlayer(MakeVideo("tone.mp4", {.audio = true}));
    PrepareNow(player);
    // The extra component appears on Play, not on Prepare, and only if no target was set. It is
    // then registered as the target of track 0.
    EXPECT_EQ(player.GetComponent<AudioSource>(), nullptr);
    player.Play();
    AudioSource* own = player.GetComponent<AudioSource>();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(player.GetTargetAudioSource(0), own);
    EXPECT_TRUE(own->isPlaying());
}

TEST_F(VideoPlayerTest, ASilentVideoLeavesOtherSoundsOfItsSourceAlone) {
    VideoPlayer& player = MakePlayer(MakeVideo("silent.mp4"));
    auto& source = player.gameObject().AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    AudioClipPtr music = AudioClip::Create("music", std::vector<float>(44100, 0.1f));
    source.SetClip(music);
    // The source is busy with its own clip before it becomes the target. As the video has no audio
    // track, Pause, Stop and clearing the address must neither halt nor replace that clip.
    source.Play();
    player.SetTargetAudioSource(0, &source);
    PrepareNow(player);
    player.Play();
    StepVideo(player);
    player.Pause();
    EXPECT_TRUE(source.isPlaying());
    player.Stop();
    player.SetUrl({});
    EXPECT_EQ(source.clip(), music);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(VideoPlayerTest, ADisabledAudioTrackStaysSilent) {
    VideoPlayer& player = MakePlayer(MakeVideo("tone.mp4", {.audio = true}));
    // Turned off before preparing. With its only track disabled, the player doesn't even create a
    // source.
    player.EnableAudioTrack(0, false);
    PrepareNow(player);
    player.Play();
    EXPECT_EQ(player.GetComponent<AudioSource>(), nullptr);
}

// One way of producing an address that can't be played. `make` receives the test directory and the
// path of a good clip, and some cases ignore one or both.
struct BadFile {
    const char* name;
    // Writes the file from a good clip's bytes and returns its address.
    std::function<std::string(const std::string& dir, const std::string& good)> make;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadFile.
// Without it a failure would print the parameter's raw bytes.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

std::string WriteBytes(const std::string& path, const std::string& bytes) {
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before the path is returned. Binary mode prevents newline translation.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The empty braces make a default iterator, which marks the end of the stream.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Inherits the fixture's helpers and adds the parameter, so bad files run under the same stepping
// as good ones.
class VideoPlayerBadFileTest : public VideoPlayerTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(VideoPlayerBadFileTest, IsRefusedWithOneErrorAndThePlayerTakesAnotherFile) {
    std::string good = MakeVideo("good.mp4");
    VideoPlayer& player = MakePlayer(GetParam().make(dir, good));
    std::vector<std::string> errors;
    player.errorReceived.AddListener([&](VideoPlayer&, const std::string& why) { errors.push_back(why); });
    // Taken after the good clip was written and just before Play, so only errors from the bad file
    // are counted.
    size_t before = ErrorCount();
    player.Play();
    // Three steps, since a failed player that retried each frame would report more than once.
    StepVideo(player, 3);
    EXPECT_FALSE(player.isPrepared());
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(player.error().empty());
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(ErrorCount() - before, 1u);

    // The same player must recover: a new address followed by Play clears the error, and two steps
    // reach frame 1.
    player.SetUrl(good);
    player.Play();
    StepVideo(player, 2);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_TRUE(player.error().empty());
    EXPECT_EQ(FrameShown(*player.texture(), 10), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, VideoPlayerBadFileTest,
    ::testing::Values(
        BadFile{"Truncated", [](const std::string& d, const std::string& good) {
                    std::string bytes = ReadBytes(good);
                    // Cutting at half the size keeps a valid beginning, so the failure shows up
                    // only after the file has been opened.
                    return WriteBytes(d + "/cut.mp4", bytes.substr(0, bytes.size() / 2));
                }},
        BadFile{"GarbageAfterTheHeader", [](const std::string& d, const std::string& good) {
                    std::string bytes = ReadBytes(good);
                    // Keeps the first 64 bytes and the length, and overwrites the rest with a
                    // fixed pattern, so each run sees the same damage. Byte 64 becomes (64 * 131 +
                    // 7) mod 256 = 199.
                    for (size_t i = 64; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 + 7);
                    return WriteBytes(d + "/scrambled.mp4", bytes);
                }},
        BadFile{"Empty", [](const std::string& d, const std::string&) { return WriteBytes(d + "/empty.mp4", ""); }},
        BadFile{"TextNamedAsVideo",
                [](const std::string& d, const std::string&) {
                    return WriteBytes(d + "/notes.mp4", "this is not a video, just some words\n");
                }},
        BadFile{"PictureOnlyNoVideo",
                [](const std::string& d, const std::string&) {
                    // A WAV header and silence: a media file with sound but no picture.
                    std::string wav("RIFF\x24\x08\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x44\xac\0\0\x88\x58\x01\0\x02\0\x10\0data\0\x08\0\0", 44);
                    // The length 44 is passed explicitly above because the header contains zero
                    // bytes, at which a plain C string would end.
                    return WriteBytes(d + "/sound.wav", wav + std::string(2048, '\0'));
                }},
        BadFile{"Missing", [](const std::string& d, const std::string&) { return d + "/nothing-here.mp4"; }},
        BadFile{"NetworkAddress", [](const std::string&, const std::string&) { return std::string("http://127.0.0.1:9/a.mp4"); }},
        BadFile{"NoAddress", [](const std::string&, const std::string&) { return std::string(); }}),
    vexa::testing::ByName());

TEST_F(VideoPlayerTest, ANewFileWhilePreparingReplacesTheOldOne) {
    // The two sizes differ in both directions, so the final width and height tell which file was
    // prepared.
    std::string first = MakeVideo("first.mp4", {.width = 32, .height = 32});
    std::string second = MakeVideo("second.mp4", {.width = 48, .height = 16});
    VideoPlayer& player = MakePlayer(first);
    int prepared = 0;
    player.prepareCompleted.AddListener([&](VideoPlayer&) { ++prepared; });
    player.Prepare();
    player.SetUrl(second);
    player.Prepare();
    // The second step gives a late result of the abandoned file the chance to show itself; it must
    // raise no event.
    StepVideo(player, 2);
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(player.width(), 48);
    EXPECT_EQ(player.height(), 16);
}

TEST_F(VideoPlayerTest, AFileAddressPlaysLikeAPath) {
    VideoPlayer& player = MakePlayer("file://" + MakeVideo("clip.mp4"));
    PrepareNow(player);
    // Ten is the frame count of a default clip, so the file behind the address was really read.
    EXPECT_EQ(player.frameCount(), 10);
}

TEST_F(VideoPlayerTest, DestroyingAPlayingPlayerEndsItsDecoder) {
    VideoPlayer& player = MakePlayer(MakeVideo("clip.mp4"));
    player.Play();
    // Steps directly instead of through StepVideo, so the decoder may still be at work when its
    // player is destroyed.
    Step(1, kDt);
    Destroy(&player.gameObject());
    Step(2, kDt);
    EXPECT_EQ(VideoSystem::Find()->trackedCount(), 0u);
}

TEST_F(VideoPlayerTest, TheDriversSettleWaitsForPreparation) {
    VideoPlayer& player = MakePlayer(MakeVideo("clip.mp4"));
    player.Prepare();
    // Nothing here waits for the decoder, so Settle itself must not return before preparation is
    // done.
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(player.isPrepared());
}

}  // namespace
}  // namespace vexa
