#pragma once
// The components of one kind that are active and enabled, in the order they became so. Kept by the
// components' OnEnable and OnDisable, which the engine always pairs before a component goes away.
#include <algorithm>
#include <vector>

namespace vexa {

template <class T>
class EnabledRegistry {
public:
    static EnabledRegistry& instance() {
        static EnabledRegistry registry;
        return registry;
    }
    void Add(T* item) {
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    }
    void Remove(T* item) { items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end()); }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
};

}  // namespace vexa
