/*
 * Feeds compiler messages to the parser that picks out the blamed source line, and builds real
 * shader programs to check linking, uniform lookup, error reports and moves. The parser suite is a
 * table of plain strings and asks for no context. The program tests share a fixture that makes the
 * headless context current and then empties the log, because one of them searches that log for
 * what its own shader produced. The last test looks at the context itself.
 */
#include "engine/render/gl/gl_program.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/gl/gl_context.h"

namespace vexa {
namespace {

struct BlameCase {
    const char* name;
    const char* message;
    // Empty when the message names no place, which is a different answer from any line number.
    std::optional<int> line;
};

// GoogleTest finds this by argument lookup and prints the case by name instead of dumping the
// bytes of the struct.
void PrintTo(const BlameCase& c, std::ostream* os) { *os << c.name; }

class BlamedLineTest : public testing::TestWithParam<BlameCase> {};

TEST_P(BlamedLineTest, FindsTheSourceLine) { EXPECT_EQ(GlProgram::BlamedLine(GetParam().message), GetParam().line); }

INSTANTIATE_TEST_SUITE_P(
    Messages, BlamedLineTest,
    testing::Values(BlameCase{"Mesa", "0:12(5): error: syntax error, unexpected IDENTIFIER", 12},
                    BlameCase{"Angle", "ERROR: 0:7: 'vec5' : no matching overloaded function found", 7},
                    BlameCase{"LeadingNumbersThatAreNotAPlace", "2 errors; 0:31(1): error: x undeclared", 31},
                    BlameCase{"NoPlace", "link failed: out of memory", std::nullopt},
                    BlameCase{"Empty", "", std::nullopt}),
    [](const testing::TestParamInfo<BlameCase>& info) { return info.param.name; });

constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
void main() { gl_Position = vec4(aPosition, 0.0, 1.0); }
)";

class GlProgramTest : public testing::Test {
protected:
    // A fatal assertion here makes GoogleTest skip the test body, so no program is built without a
    // current context. The fixture only borrows the pointer: repeated calls return the same
    // context, so nothing here deletes it.
    void SetUp() override {
        context_ = GlContext::Headless();
        ASSERT_NE(context_, nullptr) << GlContext::headlessError();
        ASSERT_TRUE(context_->MakeCurrent());
        Log::Clear();
    }
    GlContext* context_ = nullptr;
};

TEST_F(GlProgramTest, AGoodPairLinksAndFindsItsUniforms) {
    GlProgram program("tinted", kVertex, R"(#version 300 es
precision mediump float;
uniform vec4 uTint;
out vec4 outColor;
void main() { outColor = uTint; }
)");
    ASSERT_TRUE(program.valid());
    EXPECT_GE(program.Uniform("uTint"), 0);
    EXPECT_EQ(program.Uniform("uMissing"), -1);
}

TEST_F(GlProgramTest, ABrokenShaderIsLoggedWithItsNameAndLineAndLeftInvalid) {
    GlProgram program("melting", kVertex, R"(#version 300 es
precision mediump float;
out vec4 outColor;
void main() { outColor = vec4(undeclaredThing, 1.0); }
)");
    EXPECT_FALSE(program.valid());
    EXPECT_EQ(program.Uniform("uTint"), -1);
    EXPECT_TRUE(Log::Contains("Shader 'melting' (fragment) line 4", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("undeclaredThing", LogLevel::Error));
}

TEST_F(GlProgramTest, AProgramMovedAwayLeavesNothingBehind) {
    GlProgram first("first", kVertex, "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n");
    ASSERT_TRUE(first.valid());
    // Read before the move, since afterwards only the new owner can answer with it.
    const unsigned id = first.id();
    GlProgram second = std::move(first);
    EXPECT_FALSE(first.valid());
    EXPECT_EQ(second.id(), id);
    EXPECT_EQ(second.name(), "first");
}

TEST(GlContextTest, HeadlessContextIsOpenGlEsThree) {
    GlContext* context = GlContext::Headless();
    ASSERT_NE(context, nullptr) << GlContext::headlessError();
    EXPECT_TRUE(context->headless());
    EXPECT_NE(context->description().find("OpenGL ES 3"), std::string::npos) << context->description();
    EXPECT_EQ(GlContext::Headless(), context);
}

}  // namespace
}  // namespace vexa
