/*
 * Rebuilds a shape from its text key and draws it. Draw splits the key into a kind and a map of
 * named values, DrawFields fills the matching shape from that map, and DrawIf draws it only when
 * the shape spells the same key again. A failure on the way ends in null and draws nothing.
 * IsShapeKey looks at the start of the text alone, so a key it accepts may still give null from
 * Draw.
 */
#include "engine/render/procedural_key.h"

#include <charconv>
#include <map>
#include <string_view>

#include "engine/render/procedural.h"

namespace vexa {
namespace {

// "kind(a=1 b=#ffffffff)" into its kind and fields.
struct Fields {
    std::string kind;
    std::map<std::string, std::string, std::less<>> values;

    // The number must use up the whole value: "12px" stops at the p and is refused, and so is an
    // empty value. In the first case out already holds 12, so a caller must not use it after
    // false.
    bool Int(std::string_view name, int& out) const {
        auto it = values.find(name);
        if (it == values.end()) return false;
        auto [end, ec] = std::from_chars(it->second.data(), it->second.data() + it->second.size(), out);
        return ec == std::errc() && end == it->second.data() + it->second.size();
    }
    bool Float(std::string_view name, float& out) const {
        auto it = values.find(name);
        if (it == values.end()) return false;
        auto [end, ec] = std::from_chars(it->second.data(), it->second.data() + it->second.size(), out);
        return ec == std::errc() && end == it->second.data() + it->second.size();
    }
    // Wants # and exactly eight hex digits, which fit the 32 bits of v without overflow. The end
    // check refuses a value such as "#12x45678", where reading stops early.
    bool Color(std::string_view name, Rgba8& out) const {
        auto it = values.find(name);
        if (it == values.end() || it->second.size() != 9 || it->second[0] != '#') return false;
        uint32_t v = 0;
        auto [end, ec] = std::from_chars(it->second.data() + 1, it->second.data() + 9, v, 16);
        if (ec != std::errc() || end != it->second.data() + 9) return false;
        out = Rgba8::FromHex(v);
        return true;
    }
    // An outline is written only when it has a width.
    bool OutlineOf(Outline& out) const {
        if (!values.count("outline")) return true;
        return Float("outline", out.width) && Color("outlineColor", out.color);
    }
};

std::optional<Fields> Parse(const std::string& key) {
    const size_t open = key.find('(');
    if (open == std::string::npos || open == 0 || key.back() != ')') return std::nullopt;
    Fields f;
    f.kind = key.substr(0, open);
    // For "disc(d=64)" open is 4 and the size 10, so rest is the 4 characters "d=64". The closing
    // bracket checked above keeps the subtraction from going below zero.
    std::string_view rest(key.data() + open + 1, key.size() - open - 2);
    while (!rest.empty()) {
        const size_t space = rest.find(' ');
        std::string_view field = rest.substr(0, space);
        const size_t eq = field.find('=');
        if (eq == std::string_view::npos || eq == 0) return std::nullopt;
        // rest is only a view into key; the map gets its own copies. Of a name given twice, the
        // first value stays.
        f.values.emplace(std::string(field.substr(0, eq)), std::string(field.substr(eq + 1)));
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    }
    return f;
}

std::optional<Icon> IconFromName(const std::string& name) {
    // An icon left out of this list cannot be read back from its key.
    for (Icon i : {Icon::Play, Icon::SpeakerOn, Icon::SpeakerOff, Icon::Close, Icon::Back, Icon::Check, Icon::Plus,
                   Icon::Minus, Icon::House, Icon::Gear})
        if (name == IconName(i)) return i;
    return std::nullopt;
}

// The shape, when every field it writes is there and reads.
template <class S>
TexturePtr DrawIf(bool ok, const S& shape, const std::string& key) {
    // A key that reads but spells differently would cache a picture under another name.
    return ok && shape.Key() == key ? shape.Draw() : nullptr;
}

// DrawIf takes the shape by reference and reads it after its arguments are evaluated, so it sees
// the values filled in by the first argument. Passed by value, the shape could be copied before
// they are read.
TexturePtr DrawFields(const Fields& f, const std::string& key) {
    if (f.kind == "roundedRect") {
        RoundedRectShape s;
        return DrawIf(f.Int("w", s.width) && f.Int("h", s.height) && f.Float("r", s.radius) && f.Color("fill", s.fill) &&
                          f.OutlineOf(s.outline), s, key);
    }
    if (f.kind == "disc") {
        DiscShape s;
        return DrawIf(f.Int("d", s.diameter) && f.Color("fill", s.fill) && f.OutlineOf(s.outline), s, key);
    }
    if (f.kind == "ring") {
        RingShape s;
        return DrawIf(f.Int("d", s.diameter) && f.Float("t", s.thickness) && f.Color("color", s.color), s, key);
    }
    if (f.kind == "gradient") {
        GradientShape s;
        auto dir = f.values.find("dir");
        const bool dirOk = dir != f.values.end() && (dir->second == "down" || dir->second == "right");
        if (dirOk) s.direction = dir->second == "down" ? GradientDirection::TopToBottom : GradientDirection::LeftToRight;
        return DrawIf(dirOk && f.Int("w", s.width) && f.Int("h", s.height) && f.Color("from", s.from) && f.Color("to", s.to),
                      s, key);
    }
    if (f.kind == "blob") {
        BlobShape s;
        return DrawIf(f.Int("d", s.diameter) && f.Color("color", s.color) && f.Float("soft", s.softness), s, key);
    }
    if (f.kind == "star") {
        StarShape s;
        return DrawIf(f.Int("size", s.size) && f.Int("points", s.points) && f.Float("inner", s.innerRatio) &&
                          f.Color("fill", s.fill) && f.OutlineOf(s.outline), s, key);
    }
    if (f.kind == "heart") {
        HeartShape s;
        return DrawIf(f.Int("size", s.size) && f.Color("fill", s.fill) && f.OutlineOf(s.outline), s, key);
    }
    if (f.kind == "icon") {
        IconShape s;
        auto kind = f.values.find("kind");
        std::optional<Icon> icon = kind == f.values.end() ? std::nullopt : IconFromName(kind->second);
        if (icon) s.icon = *icon;
        return DrawIf(icon.has_value() && f.Int("size", s.size) && f.Color("color", s.color), s, key);
    }
    return nullptr;
}

}  // namespace

TexturePtr ProceduralKey::Draw(const std::string& key) {
    auto fields = Parse(key);
    return fields ? DrawFields(*fields, key) : nullptr;
}

bool ProceduralKey::IsShapeKey(const std::string& key) {
    // The bracket belongs to the prefix, so "discus(" is not taken for a disc. A new kind needs an
    // entry here as well as a branch in DrawFields.
    static const char* const kKinds[] = {"roundedRect(", "disc(", "ring(", "gradient(", "blob(", "star(", "heart(", "icon("};
    for (const char* k : kKinds)
        if (key.rfind(k, 0) == 0) return true;
    return false;
}

}  // namespace vexa
