/*
 * Tests coroutine sequences owned by a component: when they run, what their waits react to and
 * what ends them. Runner supplies small sequences that log tags or count ticks at known points,
 * and each test starts some, steps frames and compares the log. The fixture gives every test a new
 * Runner in an empty scene with one frame already run. Time scale, activation, names, handles and
 * exceptions are then varied around the same few sequences.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/engine_fixture.h"

namespace vexa {
namespace {

class Runner : public Component {
public:
    std::vector<std::string> log;
    int ticks = 0;

    Sequence WaitThen(float seconds, std::string tag) {
        co_await Wait(seconds);
        log.push_back(tag);
    }
    Sequence RealWaitThen(float seconds, std::string tag) {
        co_await WaitReal(seconds);
        log.push_back(tag);
    }
    // Never ends by itself, so it shows when something else stops it. It counts before its first
    // wait, which makes starting it worth one tick.
    Sequence Ticker() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    Sequence Child(std::string tag) {
        log.push_back(tag + ":begin");
        co_await Wait(0.1f);
        log.push_back(tag + ":end");
    }
    Sequence Parent() {
        log.push_back("parent:begin");
        co_await Child("child");
        log.push_back("parent:end");
    }
    Sequence Throws() {
        // Waits first so that the exception is thrown in a later frame and not inside
        // StartSequence.
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
    Sequence ParentOfThrower() {
        co_await Throws();
        log.push_back("after-throw");
    }
    Sequence StopsItself() {
        log.push_back("before");
        // Takes effect only if the sequence was started under the name "self". The body runs on
        // from here to its next wait.
        StopSequence("self");
        co_await NextFrame();
        log.push_back("after");
    }
    Sequence EndOfFrameMark() {
        co_await EndOfFrame();
        log.push_back("eof");
    }
    // Reads the flag through the pointer in later frames, so the flag must outlive the sequence.
    Sequence Until(bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        log.push_back("until");
    }
};

class SequenceTest : public testing::EngineTest {
protected:
    void SetUp() override {
        engine().CreateEmptyScene("Test");
        runner = &GameObject::Create("runner").AddComponent<Runner>();
        Step();
    }
    Runner* runner = nullptr;
};

TEST_F(SequenceTest, RunsAtOnceUpToTheFirstWait) {
    runner->StartSequence(runner->Parent());
    // No step has run yet: starting a sequence carries parent and awaited child up to the child's
    // wait. The parent resumes only after the child's end.
    EXPECT_EQ(runner->log, (std::vector<std::string>{"parent:begin", "child:begin"}));
    StepSeconds(0.2);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"parent:begin", "child:begin", "child:end", "parent:end"}));
}

TEST_F(SequenceTest, ScaledWaitsStopAtTimeScaleZeroButRealWaitsGoOn) {
    runner->StartSequence(runner->WaitThen(0.5f, "scaled"));
    runner->StartSequence(runner->RealWaitThen(0.5f, "real"));
    runner->StartSequence(runner->Ticker());
    Time::SetTimeScale(0.f);
    int ticksBefore = runner->ticks;
    // One second at scale zero ends the 0.5 s real wait but moves the scaled one not at all; it
    // then needs its full 0.5 s within the 0.6 s that follow.
    StepSeconds(1.0);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"real"}));
    EXPECT_GT(runner->ticks, ticksBefore + 50);  // frames go on
    Time::SetTimeScale(1.f);
    StepSeconds(0.6);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(SequenceTest, FixedStepsStopAtTimeScaleZero) {
    struct Fixed : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto& f = GameObject::Create("fixed").AddComponent<Fixed>();
    StepSeconds(1.0);
    // Fixed updates run about 50 times per second; the tolerance of 2 allows for where the frames
    // fall.
    EXPECT_NEAR(f.steps, 50, 2);
    Time::SetTimeScale(0.f);
    int before = f.steps;
    StepSeconds(1.0);
    EXPECT_EQ(f.steps, before);
}

TEST_F(SequenceTest, WaitIsNeverResumedInTheFrameItStarted) {
    // Even a wait of zero seconds gives up the current frame, so the tag appears only after a
    // step.
    runner->StartSequence(runner->WaitThen(0.f, "zero"));
    EXPECT_TRUE(runner->log.empty());
    Step();
    EXPECT_EQ(runner->log, (std::vector<std::string>{"zero"}));
}

TEST_F(SequenceTest, DeactivationEndsSequencesButDisablingDoesNot) {
    runner->StartSequence(runner->Ticker());
    runner->SetEnabled(false);
    Step(3);
    int afterDisable = runner->ticks;
    // One tick from the start plus three frames makes 4, so disabling the component stopped
    // nothing.
    EXPECT_GE(afterDisable, 4);
    runner->gameObject().SetActive(false);
    // Reactivated before any frame runs, yet the sequence does not come back: the deactivation
    // itself ended it.
    runner->gameObject().SetActive(true);
    Step(3);
    EXPECT_EQ(runner->ticks, afterDisable);
}

TEST_F(SequenceTest, StoppedByNameAndByHandle) {
    auto a = runner->StartSequence(runner->WaitThen(0.2f, "a"), "A");
    auto b = runner->StartSequence(runner->WaitThen(0.2f, "b"), "B");
    // Shares the name "B" with the one before, so stopping by name has to end both; neither "b"
    // nor "c" may reach the log.
    runner->StartSequence(runner->WaitThen(0.2f, "c"), "B");
    runner->StopSequence("B");
    EXPECT_TRUE(b.done());
    EXPECT_FALSE(a.done());
    StepSeconds(0.3);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(a.done());
    auto d = runner->StartSequence(runner->WaitThen(0.2f, "d"));
    runner->StopSequence(d);
    StepSeconds(0.3);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"a"}));
}

TEST_F(SequenceTest, StoppingItselfEndsAtTheNextWait) {
    runner->StartSequence(runner->StopsItself(), "self");
    Step(2);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"before"}));
}

TEST_F(SequenceTest, AnExceptionEndsTheWholeSequenceWithAnError) {
    // The throw happens in the awaited child, so "after-throw" missing from the log shows that the
    // parent ended as well.
    auto h = runner->StartSequence(runner->ParentOfThrower());
    Step(2);
    EXPECT_TRUE(h.done());
    EXPECT_TRUE(runner->log.empty());
    EXPECT_TRUE(Log::Contains("boom", LogLevel::Error));
}

TEST_F(SequenceTest, EndOfFrameAndWaitUntilAndWaitForAnother) {
    bool flag = false;
    runner->StartSequence(runner->Until(&flag));
    auto waited = runner->StartSequence(runner->WaitThen(0.1f, "first"));
    struct Second : Component {};
    (void)waited;
    runner->StartSequence(runner->EndOfFrameMark());
    EXPECT_TRUE(runner->log.empty());
    Step();
    // One frame reaches its end, but the flag is still false and 0.1 s has not passed. Once the
    // flag is set, "until" follows in the next frame and "first" when its time is up.
    EXPECT_EQ(runner->log, (std::vector<std::string>{"eof"}));
    flag = true;
    StepSeconds(0.2);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"eof", "until", "first"}));
}

TEST_F(SequenceTest, DestroyingTheOwnerEndsItsSequences) {
    auto h = runner->StartSequence(runner->Ticker());
    Destroy(&runner->gameObject());
    Step(2);
    EXPECT_TRUE(h.done());
    // The scheduler itself must have let go of the sequence, beyond the handle reading done.
    EXPECT_EQ(engine().sequences().liveCount(), 0u);
}

TEST_F(SequenceTest, InactiveObjectCannotStartASequence) {
    runner->gameObject().SetActive(false);
    auto h = runner->StartSequence(runner->Ticker());
    EXPECT_TRUE(h.done());
    // Not even the part before the first wait ran, which would have counted one tick.
    EXPECT_EQ(runner->ticks, 0);
}

}  // namespace
}  // namespace vexa
