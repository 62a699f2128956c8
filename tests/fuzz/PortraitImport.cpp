// Arbitrary bytes as a downloaded head image on its way to a contact's portrait: the contact
// manager decodes the body; a picture it keeps writes as PNG into an address-book person, who
// then holds exactly those bytes. The raw bytes as a person's image must be taken or refused
// with an error, never crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Platform/AddressBook/Person.h"
#include "Platform/Core/Singletons.h"
#include "Platform/Graphics/Image.h"
#include "tests/fuzz/support/FuzzHome.h"

namespace {

constexpr const char* kNumber = "13900139000";

void check(bool ok) {
    if (!ok) __builtin_trap();
}

ZrContactManager& contacts() {
    static ZrContactManager* made = [] {
        useTemporaryHome();
        ZrDataCenter::initData();
        ZrDataCenter::GetInstance().setUin(std::string("4294967301"));
        ZrDataCenter::GetInstance().setMobile(std::string("13800138000"));
        NvFileManager::initUserDir();
        auto* m = &ZrContactManager::GetInstance();
        std::atexit([] { pf::Singletons::reset(); });
        return m;
    }();
    return *made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16)) return 0;
    ZrContactManager& m = contacts();
    const pf::Data body(data, data + size);
    m.didGetRecommendHeadImage(0, kNumber, body);
    if (const auto image = m.acquireRecommendHeadImage(kNumber)) {
        const pf::Data png = image->pngData();
        check(!png.empty());
        auto person = pf::ab::Person::create();
        check(person->setImageData(png));
        check(person->copyImageData() == png);
    }
    if (!body.empty()) {
        auto person = pf::ab::Person::create();
        pf::Error error;
        if (!person->setImageData(body, &error)) check(!person->hasImageData());
    }
    return 0;
}
