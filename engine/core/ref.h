#pragma once
// Weak handles to objects and components: a handle to something destroyed reads as empty.
#include <memory>

namespace vexa {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // From anything that can hand out a weak life token (GameObject, Component and their subclasses).
    Ref(T* raw) { Reset(raw); }
    Ref(T& obj) { Reset(&obj); }
    template <class U>
    Ref(const Ref<U>& other) : raw_(other.raw_), life_(other.life_) {}

    T* get() const { return life_.expired() ? nullptr : raw_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    void Reset(T* raw = nullptr) {
        raw_ = raw;
        if (raw) life_ = raw->LifeToken(); else life_.reset();
    }

private:
    template <class U> friend class Ref;
    T* raw_ = nullptr;
    std::weak_ptr<const void> life_;
};

// The life token an object or component hands to its handles; it dies with the owner.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) : token_(std::make_shared<char>(0)) {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    std::weak_ptr<const void> LifeToken() const { return token_; }
    // Handles read empty from here on, before the memory goes.
    void ExpireHandles() { token_.reset(); }

private:
    std::shared_ptr<char> token_;
};

}  // namespace vexa
