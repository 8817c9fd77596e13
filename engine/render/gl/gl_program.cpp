/*
 * Compiles a vertex and a fragment shader and links them into one GL program. The constructor sets
 * id_ only after a successful link, so a failure leaves it 0, which Uniform and Release check for.
 * Compile reports errors through InfoLog and BlamedLine. Ownership of the program moves with the
 * object, and deleting it needs the GL context to be current.
 */
#include "engine/render/gl/gl_program.h"

#include <cctype>

#include <epoxy/gl.h>

#include "engine/core/log.h"

namespace vexa {
namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating null. At least one character is kept so there is
    // a buffer even for an empty log; trailing nulls and newlines are stripped below.
    std::string text(static_cast<size_t>(std::max(length, 1)), '\0');
    if (program) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n')) text.pop_back();
    return text;
}

}  // namespace

GlProgram::GlProgram(std::string name, std::string_view vertexSource, std::string_view fragmentSource)
    : name_(std::move(name)) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, "vertex");
    const GLuint fragment = vertex ? Compile(GL_FRAGMENT_SHADER, fragmentSource, "fragment") : 0;
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        return;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Deleting an attached shader only flags it; GL frees it together with the program, on the
    // failure path too.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        Log::Error("Shader '" + name_ + "' does not link: " + InfoLog(program, true));
        glDeleteProgram(program);
        return;
    }
    id_ = program;
}

GlProgram::~GlProgram() { Release(); }

GlProgram::GlProgram(GlProgram&& other) noexcept : name_(std::move(other.name_)), id_(other.id_) { other.id_ = 0; }

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    // Without this test a self-move would delete the program it is about to keep.
    if (this != &other) {
        Release();
        name_ = std::move(other.name_);
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

void GlProgram::Release() {
    if (id_) glDeleteProgram(id_);
    id_ = 0;
}

int GlProgram::Uniform(const char* uniformName) const { return id_ ? glGetUniformLocation(id_, uniformName) : -1; }

unsigned GlProgram::Compile(unsigned stage, std::string_view source, const char* stageName) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.data();
    // A string_view need not end in a null, so GL is given the length.
    const GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled) return shader;
    const std::string message = InfoLog(shader, false);
    const std::optional<int> line = BlamedLine(message);
    Log::Error("Shader '" + name_ + "' (" + stageName + ") line " + (line ? std::to_string(*line) : std::string("?")) +
               ": " + message);
    glDeleteShader(shader);
    return 0;
}

// Skips numbers that are not followed by a colon and a digit. In "ERROR: 0:12:" the 0 qualifies
// and 12 is returned; "0(12)" has no such pair, so the result is empty and the log shows "?".
std::optional<int> GlProgram::BlamedLine(std::string_view message) {
    // Both forms put "<source>:<line>" first, the source being a number too.
    for (size_t i = 0; i < message.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(message[i]))) continue;
        size_t j = i;
        while (j < message.size() && std::isdigit(static_cast<unsigned char>(message[j]))) ++j;
        if (j + 1 >= message.size() || message[j] != ':' || !std::isdigit(static_cast<unsigned char>(message[j + 1]))) {
            i = j;
            continue;
        }
        int line = 0;
        for (size_t k = j + 1; k < message.size() && std::isdigit(static_cast<unsigned char>(message[k])); ++k)
            line = line * 10 + (message[k] - '0');
        return line;
    }
    return std::nullopt;
}

}  // namespace vexa
