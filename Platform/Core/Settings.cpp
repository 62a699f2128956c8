#include "Platform/Core/Settings.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <optional>

#include "Platform/Core/Bundle.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/PropertyList.h"
#include "Platform/Core/Singletons.h"
#include "Platform/Core/UserDefaults.h"

namespace pf {
namespace {

struct State {
    std::atomic<uint64_t> generation{0};
    std::mutex mutex;
    Dict overrides;
    std::optional<Dict> builtIn;
    std::optional<Dict> environment;
};

State& state() {
    static State s;
    return s;
}

Dict loadDict(const std::string& path) {
    if (path.empty()) return {};
    Error error;
    auto v = PropertyList::readFile(path, &error);
    if (!v || !v->isDict()) {
        log::error("settings file {} unreadable: {}", path, v ? "not a dictionary" : error.localizedDescription());
        return {};
    }
    return v->asDict();
}

}  // namespace

Value Settings::value(const std::string& key) {
    State& s = state();
    {
        std::lock_guard lock(s.mutex);
        if (auto it = s.overrides.find(key); it != s.overrides.end()) return it->second;
        if (!s.environment) {
            const char* env = std::getenv("BREVIX_SETTINGS");
            s.environment = loadDict(env ? env : "");
        }
        if (auto it = s.environment->find(key); it != s.environment->end()) return it->second;
    }
    UserDefaults& defaults = UserDefaults::standard();
    if (defaults.contains(key)) return defaults.object(key);
    std::lock_guard lock(s.mutex);
    if (!s.builtIn) s.builtIn = loadDict(Bundle::resourcePath() + "/Settings.plist");
    if (auto it = s.builtIn->find(key); it != s.builtIn->end()) return it->second;
    return {};
}

std::string Settings::string(const std::string& key) { return value(key).toString(); }
int64_t Settings::integer(const std::string& key) { return value(key).toInt(); }
bool Settings::boolean(const std::string& key) { return value(key).toBool(); }

void Settings::set(const std::string& key, Value value) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.overrides[key] = std::move(value);
    s.generation.fetch_add(1, std::memory_order_acq_rel);
}

void Settings::clearOverrides() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.overrides.clear();
    s.generation.fetch_add(1, std::memory_order_acq_rel);
}

void Settings::reload() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.builtIn.reset();
    s.environment.reset();
    s.generation.fetch_add(1, std::memory_order_acq_rel);
}

uint64_t Settings::generation() {
    // Each count only grows, so their sum moves whenever one does.
    return state().generation.load(std::memory_order_acquire) + UserDefaults::changes() + Singletons::generation();
}

}  // namespace pf
