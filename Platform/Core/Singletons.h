// Owner of every single instance (shared instance, shared manager, ...).
//
//   MyManager& m = pf::Singletons::get<MyManager>();           // made with make_shared on first use
//   std::shared_ptr<MyManager> p = pf::Singletons::shared<MyManager>();
//   pf::Singletons::install<MyManager>(std::make_shared<FakeManager>());  // tests
//   pf::Singletons::reset();                                   // tests: destroy all, newest first
//
// Instances are never destroyed by static teardown at exit: the owner of the process (the
// application once it has terminated, a test between cases) calls reset().
//
// Thread-safe; a constructor may itself ask for other singletons. get() is the hot path (some
// instances are asked for per byte count or per packet): each thread remembers the instance it
// last found, valid until an install() or reset() changes the set.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <typeindex>
#include <utility>
#include <vector>

namespace pf {

class Singletons {
public:
    template <class T>
    static T& get() {
        struct Found {
            uint64_t generation = 0;
            T* instance = nullptr;
        };
        static thread_local Found found;
        if (found.generation == generation_.load(std::memory_order_acquire)) return *found.instance;
        std::lock_guard lock(mutex());
        // The instance stays while the generation does: install() and reset() move it on first.
        T& instance = *shared<T>();
        found = {generation_.load(std::memory_order_relaxed), &instance};
        return instance;
    }

    template <class T>
    static std::shared_ptr<T> shared() {
        std::lock_guard lock(mutex());
        if (auto found = find(typeid(T))) return std::static_pointer_cast<T>(found);
        auto made = std::make_shared<T>();
        entries().emplace_back(std::type_index(typeid(T)), made);
        return made;
    }

    // The instance when one exists, without making it.
    template <class T>
    static std::shared_ptr<T> existing() {
        std::lock_guard lock(mutex());
        return std::static_pointer_cast<T>(find(typeid(T)));
    }

    // Replaces (or sets) the instance of T, e.g. with a fake in a test.
    template <class T>
    static void install(std::shared_ptr<T> instance) {
        std::shared_ptr<void> old;
        {
            std::lock_guard lock(mutex());
            generation_.fetch_add(1, std::memory_order_acq_rel);
            for (auto& e : entries()) {
                if (e.first == std::type_index(typeid(T))) {
                    old = std::exchange(e.second, std::move(instance));
                    return;
                }
            }
            entries().emplace_back(std::type_index(typeid(T)), std::move(instance));
        }
    }

    // Destroys every instance, the most recently made first.
    static void reset();

    // Moves on before any instance is replaced or destroyed.
    static uint64_t generation() { return generation_.load(std::memory_order_acquire); }

private:
    static std::recursive_mutex& mutex();
    static std::vector<std::pair<std::type_index, std::shared_ptr<void>>>& entries();
    static std::shared_ptr<void> find(std::type_index type);

    // Moves on whenever an instance is replaced or destroyed; starts above every thread's 0.
    static inline std::atomic<uint64_t> generation_{1};
};

}  // namespace pf
