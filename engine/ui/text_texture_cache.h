#pragma once
// Rendered texts shared by every Text element: the same words at the same size, weight, alignment and
// wrap width are drawn once. Glyphs are rendered white so a colour change or a fade only changes the
// vertex tint, never the picture. The least recently used entries go once the cache is full.
#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

#include "engine/render/font.h"

namespace vexa {

class TextTextureCache {
public:
    explicit TextTextureCache(size_t capacity = 256) : capacity_(capacity) {}

    // The texture for this text and style (its colour is ignored); nullptr when no font is available.
    TexturePtr Get(const std::string& text, const TextStyle& style);
    TextLayout Layout(const std::string& text, const TextStyle& style);
    size_t size() const { return entries_.size(); }
    size_t renderCount() const { return renders_; }
    void Clear();

    static TextTextureCache& Shared();

private:
    static std::string KeyOf(const std::string& text, const TextStyle& style);
    struct Entry {
        TexturePtr texture;
        std::list<std::string>::iterator age;
    };
    size_t capacity_;
    std::unordered_map<std::string, Entry> entries_;
    std::list<std::string> ages_;  // most recent first
    size_t renders_ = 0;
};

}  // namespace vexa
