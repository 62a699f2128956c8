#include "Platform/Core/Singletons.h"

namespace pf {

// Neither is destroyed at exit: instances die only through reset(), in order, while every
// static they may use is still alive (the application resets once it has terminated).
std::recursive_mutex& Singletons::mutex() {
    static std::recursive_mutex& m = *new std::recursive_mutex;
    return m;
}

std::vector<std::pair<std::type_index, std::shared_ptr<void>>>& Singletons::entries() {
    static auto& e = *new std::vector<std::pair<std::type_index, std::shared_ptr<void>>>;
    return e;
}

std::shared_ptr<void> Singletons::find(std::type_index type) {
    for (auto& e : entries())
        if (e.first == type) return e.second;
    return nullptr;
}

void Singletons::reset() {
    // Destructors may ask for other singletons, so each one dies outside the lock, newest first.
    for (;;) {
        std::shared_ptr<void> victim;
        {
            std::lock_guard lock(mutex());
            if (entries().empty()) return;
            generation_.fetch_add(1, std::memory_order_acq_rel);
            victim = std::move(entries().back().second);
            entries().pop_back();
        }
        victim.reset();
    }
}

}  // namespace pf
