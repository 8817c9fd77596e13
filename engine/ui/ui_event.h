#pragma once
// A list of callbacks that screen elements fire (clicks, value changes). Listeners are named by the
// token AddListener returns. Invoking is safe when a listener removes itself or others, adds new ones
// (they run from the next Invoke) or destroys the object that owns the event.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vexa {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Token = uint64_t;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { RemoveAllListeners(); }

    Token AddListener(Listener listener) {
        auto entry = std::make_shared<Entry>();
        entry->token = ++lastToken_;
        entry->listener = std::move(listener);
        entries_.push_back(std::move(entry));
        return lastToken_;
    }
    // False when no listener has that token (already removed).
    bool RemoveListener(Token token) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if ((*it)->token == token) {
                (*it)->removed = true;
                entries_.erase(it);
                return true;
            }
        return false;
    }
    void RemoveAllListeners() {
        for (auto& e : entries_) e->removed = true;
        entries_.clear();
    }
    size_t listenerCount() const { return entries_.size(); }

    void Invoke(Args... args) {
        // The snapshot keeps every entry alive even if this event is destroyed by a listener; a removed
        // entry is skipped. Nothing of `this` is touched after the first call.
        std::vector<std::shared_ptr<Entry>> snapshot = entries_;
        for (auto& e : snapshot)
            if (!e->removed && e->listener) e->listener(args...);
    }

private:
    struct Entry {
        Token token = 0;
        Listener listener;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    Token lastToken_ = 0;
};

}  // namespace vexa
