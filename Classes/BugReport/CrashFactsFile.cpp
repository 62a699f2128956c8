#include "Classes/BugReport/CrashFactsFile.h"

#include <cstdlib>

#include "Classes/BugReport/CrashHandler.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/HomeFolder.h"

namespace {

bool isFactsName(const std::string& name) {
    const std::string prefix = CrashFactsFile::kPrefix, suffix = CrashFactsFile::kSuffix;
    return name.size() > prefix.size() + suffix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool number(const std::string& text, int64_t* out) {
    if (text.empty()) return false;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (*end) return false;
    *out = v;
    return true;
}

}  // namespace

std::vector<std::string> CrashFactsFile::list() {
    std::vector<std::string> names;
    for (const std::string& name : pf::Files::list(pf::HomeFolder::caches()))
        if (isFactsName(name)) names.push_back(name);
    return names;
}

std::optional<CrashFactsFile::Facts> CrashFactsFile::read(const std::string& path) {
    auto bytes = pf::Files::read(path);
    if (!bytes) return std::nullopt;
    std::string s(bytes->begin(), bytes->end());
    Facts f;
    int64_t battery = 0, freeMem = -1, freeSpace = -1, freeSDCard = -1, thread = -1;
    int64_t ticks[4] = {};
    bool sawTime = false;
    for (size_t pos = 0; pos < s.size();) {
        size_t blank = s.find(' ', pos), eol = s.find('\n', pos);
        if (blank == std::string::npos || eol == std::string::npos || blank > eol) return std::nullopt;
        std::string key = s.substr(pos, blank - pos);
        int64_t length = 0;
        if (!number(s.substr(blank + 1, eol - blank - 1), &length) || length < 0 ||
            size_t(length) + 1 > s.size() - eol - 1 || s[eol + 1 + size_t(length)] != '\n')
            return std::nullopt;
        std::string value = s.substr(eol + 1, size_t(length));
        pos = eol + 1 + size_t(length) + 1;
        int64_t n = 0;
        bool numeric = number(value, &n);
        if (key == "type") f.type = value;
        else if (key == "error") f.error = value;
        else if (key == "address") f.address = value;
        else if (key == "errorStack") f.errorStack = value;
        else if (key == "crashPath") f.crashPath = value;
        else if (key == "thread" && numeric) thread = n;
        else if (key == "time" && numeric) f.time = n, sawTime = true;
        else if (key == "battery" && numeric) battery = n;
        else if (key == "freeMem" && numeric) freeMem = n;
        else if (key == "freeSpace" && numeric) freeSpace = n;
        else if (key == "freeSDCard" && numeric) freeSDCard = n;
        else if (key.size() == 6 && key.compare(0, 5, "ticks") == 0 && key[5] >= '0' && key[5] <= '3' && numeric)
            ticks[key[5] - '0'] = n;
    }
    if (!sawTime) return std::nullopt;
    f.thread = static_cast<int>(thread);
    f.device.battery = battery < 0 ? -100 : static_cast<int>(battery);
    double busy = double(ticks[0] + ticks[1]), all = busy + double(ticks[2] + ticks[3]);
    f.device.cpu = all > 0 ? static_cast<float>(busy / all * 100) : 0.0f;
    f.device.freeMem = static_cast<float>(freeMem);
    f.device.freeStoreage = static_cast<float>(freeSpace);
    f.device.freesdcard = static_cast<float>(freeSDCard);
    return f;
}

void CrashFactsFile::saveAllAsRecords() {
    CrashHandler& handler = CrashHandler::sharedInstance();
    for (const std::string& name : list()) {
        std::string path = pf::HomeFolder::caches() + "/" + name;
        if (auto f = read(path)) {
            handler.type = f->type;
            handler.error = f->error;
            handler.address = f->address;
            handler.errorStack = f->errorStack;
            handler.thread = f->thread;
            handler.crashPath = f->crashPath;
            handler.time = static_cast<int>(f->time);
            handler.facts = f->device;
            const bool saved = handler.saveReport();
            handler.facts.reset();
            // Kept for the next launch while its record could not be written.
            if (!saved) continue;
        }
        pf::Files::remove(path);
    }
}

void CrashFactsFile::removeAll() {
    for (const std::string& name : list()) {
        std::string path = pf::HomeFolder::caches() + "/" + name;
        if (auto f = read(path); f && !f->crashPath.empty()) pf::Files::remove(f->crashPath);
        pf::Files::remove(path);
    }
}
