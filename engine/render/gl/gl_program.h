#pragma once
// A linked vertex + fragment shader pair. A pair that does not compile or link is logged with its
// name, the line the driver blames and the driver's message, and the program is left invalid so the
// caller can fall back to a plain one.
#include <optional>
#include <string>
#include <string_view>

namespace vexa {

class GlProgram {
public:
    GlProgram() = default;
    GlProgram(std::string name, std::string_view vertexSource, std::string_view fragmentSource);
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool valid() const { return id_ != 0; }
    unsigned id() const { return id_; }
    const std::string& name() const { return name_; }
    // -1 when the program has no such uniform (or is invalid).
    int Uniform(const char* uniformName) const;

    // The source line a driver's message is about ("0:12(5): error" and "ERROR: 0:12:" forms).
    static std::optional<int> BlamedLine(std::string_view driverMessage);

private:
    unsigned Compile(unsigned stage, std::string_view source, const char* stageName);
    void Release();

    std::string name_;
    unsigned id_ = 0;
};

}  // namespace vexa
