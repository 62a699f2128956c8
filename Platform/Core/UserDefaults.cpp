#include "Platform/Core/UserDefaults.h"

#include "Platform/Core/Files.h"
#include "Platform/Core/HomeFolder.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/PropertyList.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Singletons.h"

namespace pf {

UserDefaults& UserDefaults::standard() { return Singletons::get<UserDefaults>(); }

std::string UserDefaults::path() { return HomeFolder::preferences() + "/brevix.plist"; }

UserDefaults::UserDefaults() : path_(path()) {
    load();
    changes_.fetch_add(1, std::memory_order_acq_rel);
}

UserDefaults::~UserDefaults() {
    synchronize();
    changes_.fetch_add(1, std::memory_order_acq_rel);
}

void UserDefaults::load() {
    if (!Files::exists(path_)) return;
    Error error;
    auto v = PropertyList::readFile(path_, &error);
    if (v && v->isDict()) {
        values_ = v->asDict();
        return;
    }
    log::error("user defaults {} unreadable ({}); set aside", path_,
               v ? "not a dictionary" : error.localizedDescription());
    Files::remove(path_ + ".corrupt");
    Files::moveUnlessTargetExists(path_, path_ + ".corrupt");
}

Value UserDefaults::object(const std::string& key) const {
    std::lock_guard lock(mutex_);
    if (auto it = values_.find(key); it != values_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return {};
}

bool UserDefaults::contains(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return values_.has(key);
}

std::string UserDefaults::string(const std::string& key) const {
    Value v = object(key);
    return v.isString() || v.isNumber() ? v.toString() : std::string();
}

int64_t UserDefaults::integer(const std::string& key) const { return object(key).toInt(); }
double UserDefaults::doubleValue(const std::string& key) const { return object(key).toDouble(); }
bool UserDefaults::boolean(const std::string& key) const { return object(key).toBool(); }

std::optional<Data> UserDefaults::data(const std::string& key) const {
    Value v = object(key);
    if (!v.isData()) return std::nullopt;
    return v.asData();
}

Array UserDefaults::array(const std::string& key) const {
    Value v = object(key);
    return v.isArray() ? v.asArray() : Array();
}

Dict UserDefaults::dictionary(const std::string& key) const {
    Value v = object(key);
    return v.isDict() ? v.asDict() : Dict();
}

void UserDefaults::set(const std::string& key, Value value) {
    if (value.isNull()) return remove(key);
    if (!PropertyList::serialize(value, PropertyList::Format::Binary)) {
        log::error("user default {} has no property-list form; not stored", key);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        values_[key] = std::move(value);
        dirty_ = true;
    }
    changes_.fetch_add(1, std::memory_order_acq_rel);
    scheduleSave();
}

void UserDefaults::remove(const std::string& key) {
    {
        std::lock_guard lock(mutex_);
        if (values_.erase(key) == 0) return;
        dirty_ = true;
    }
    changes_.fetch_add(1, std::memory_order_acq_rel);
    scheduleSave();
}

void UserDefaults::registerDefaults(const Dict& defaults) {
    std::lock_guard lock(mutex_);
    for (const auto& [k, v] : defaults) defaults_[k] = v;
}

void UserDefaults::scheduleSave() {
    {
        std::lock_guard lock(mutex_);
        if (saveScheduled_) return;
        saveScheduled_ = true;
    }
    // The store is a singleton; it may be gone by the time the pass comes.
    std::weak_ptr<UserDefaults> weak = Singletons::existing<UserDefaults>();
    RunLoop::main().post([weak] {
        if (auto self = weak.lock()) self->synchronize();
    });
}

bool UserDefaults::synchronize() {
    Dict snapshot;
    {
        std::lock_guard lock(mutex_);
        saveScheduled_ = false;
        if (!dirty_) return true;
        snapshot = values_;
        dirty_ = false;
    }
    Error error;
    Files::createDirectories(HomeFolder::preferences());
    if (!PropertyList::writeFile(path_, Value(std::move(snapshot)), PropertyList::Format::Xml, &error)) {
        log::error("user defaults not saved: {}", error.localizedDescription());
        std::lock_guard lock(mutex_);
        dirty_ = true;
        return false;
    }
    return true;
}

}  // namespace pf
