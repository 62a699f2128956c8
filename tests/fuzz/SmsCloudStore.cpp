// Arbitrary bytes as the SMS template catalogue and the favourites as stored. The first byte
// picks the file: even the catalogue, odd the favourites. Whatever reads is saved and read back
// the same; what does not read leaves an empty model, never none.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/Tools/NvSmsCloudFavorModel.h"
#include "Classes/Kernel/Tools/NvSmsCloudManager.h"
#include "Platform/Core/KeyedArchiver.h"
#include "tests/fuzz/support/FuzzHome.h"

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

NvSmsCloudManager& manager() {
    static NvSmsCloudManager* m = [] {
        useTemporaryHome();
        NvFileManager::setUinSource([] { return std::optional<std::string>("10001"); });
        NvFileManager::initUserDir();
        return &NvSmsCloudManager::shareInstance();
    }();
    return *m;
}

void write(const std::string& path, const uint8_t* data, size_t size) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

template <class T>
pf::Data archived(const std::shared_ptr<T>& model) {
    return pf::KeyedArchiver::archivedData(pf::Value(model)).value_or(pf::Data());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > (1u << 16)) return 0;
    NvSmsCloudManager& m = manager();
    m.releaseMemory();
    if (data[0] % 2 == 0) {
        const auto path = NvFileManager::fileForSmsCloudData();
        if (!path) return 0;
        write(*path, data + 1, size - 1);
        const bool read = m.loadSmsCloudClassFromFile();
        const auto first = m.getSmsCloudClassModel();
        check(first != nullptr);
        if (!read) return 0;
        check(m.saveSmsCloudClassFromFile());
        check(m.loadSmsCloudClassFromFile());
        check(archived(m.getSmsCloudClassModel()) == archived(first));
    } else {
        const auto path = NvFileManager::fileForSmsCloudFavor();
        if (!path) return 0;
        write(*path, data + 1, size - 1);
        const auto first = m.loadAllFavors();
        check(first != nullptr);
        for (const auto& sms : first->iFavorSMSes) check(sms != nullptr);
        if (first->iFavorSMSes.empty()) return 0;
        check(first->writeToFile());
        const auto back = NvSmsCloudFavorModel::favorModelFromFile();
        check(back && archived(back) == archived(first));
    }
    return 0;
}
