/*
 * Keeps rendered text textures in a map, with a list of the same keys ordered by last use to
 * decide which goes first. Layout passes straight through and is not cached.
 */
#include "engine/ui/text_texture_cache.h"

namespace vexa {

// The text comes last so that a '|' inside it cannot be confused with the separator: bold 21 pixel
// "Hi", align 1, maxWidth 200 gives "21b1200|Hi".
std::string TextTextureCache::KeyOf(const std::string& text, const TextStyle& style) {
    std::string key = std::to_string(style.pixelSize);
    key += style.bold ? 'b' : 'r';
    key += static_cast<char>('0' + static_cast<int>(style.align));
    key += std::to_string(style.maxWidth);
    key += '|';
    key += text;
    return key;
}

TexturePtr TextTextureCache::Get(const std::string& text, const TextStyle& style) {
    std::string key = KeyOf(text, style);
    if (auto it = entries_.find(key); it != entries_.end()) {
        // Splicing moves the node without invalidating the iterator stored in the entry.
        ages_.splice(ages_.begin(), ages_, it->second.age);
        return it->second.texture;
    }
    TextStyle white = style;
    white.color = Rgba8{255, 255, 255, 255};
    TexturePtr texture = TextRenderer::Shared().Render(text, white);
    ++renders_;
    if (!texture) return nullptr;  // not cached: a font may become available later
    ages_.push_front(key);
    entries_.emplace(std::move(key), Entry{texture, ages_.begin()});
    while (entries_.size() > capacity_ && !ages_.empty()) {
        entries_.erase(ages_.back());
        ages_.pop_back();
    }
    return texture;
}

TextLayout TextTextureCache::Layout(const std::string& text, const TextStyle& style) {
    return TextRenderer::Shared().Layout(text, style);
}

void TextTextureCache::Clear() {
    entries_.clear();
    ages_.clear();
}

TextTextureCache& TextTextureCache::Shared() {
    static TextTextureCache cache;
    return cache;
}

}  // namespace vexa
