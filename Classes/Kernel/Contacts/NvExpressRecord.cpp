#include "Classes/Kernel/Contacts/NvExpressRecord.h"

#include "Classes/Kernel/Contacts/VellABMessagingDirectory.h"
#include "Classes/Kernel/Contacts/VellABRecordPhone.h"

std::shared_ptr<NvExpressRecord> NvExpressRecord::initWithNvMobileAccount(const std::string& mobile) {
    auto record = std::make_shared<NvExpressRecord>();
    record->mobileAccount_ = mobile;
    record->setName(record->name());
    record->makePinYinName();
    record->setPhones({VellABRecordPhone::phoneWithLabelPhoneNumber("", mobile)});
    return record;
}

const std::string& NvExpressRecord::name() const {
    askedName_ = VellABMessagingDirectory::GetInstance().cardNickname(mobileAccount_);
    return askedName_;
}

bool NvExpressRecord::isEqual(const pf::Object* other) const {
    if (const auto* stranger = dynamic_cast<const NvExpressRecord*>(other)) return stranger->mobileAccount_ == mobileAccount_;
    return VellABExpressRecord::isEqual(other);
}

bool NvExpressRecord::sameEntry(const VellABExpressRecord& a, const VellABExpressRecord& b) {
    if (const auto* stranger = dynamic_cast<const NvExpressRecord*>(&a)) return stranger->isEqual(&b);
    return a.isEqual(&b);
}

std::string NvExpressRecord::description() const {
    return "NvExpressRecord name:" + name() + ", phone:" + mobileAccount_;
}
