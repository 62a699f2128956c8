#include "Classes/Kernel/Contacts/VellABRecordPhone.h"

#include "Classes/Common/Extension/StringStrup.h"
#include "Platform/Core/Text.h"

std::shared_ptr<VellABRecordPhone> VellABRecordPhone::phoneWithLabelPhoneNumber(const std::string& label,
                                                                                 const std::string& number) {
    return multiValueWithLabelValue<VellABRecordPhone>(label, pf::Value(number));
}

const std::string& VellABRecordPhone::phone() const {
    if (!bPhoneHasBeenInitial_) {
        std::string raw = rawValue();
        bool dialable = raw.find_first_not_of("0123456789#*+") == std::string::npos;
        fullPhone_ = dialable ? raw : StringStrup::GetTelPhoneNumber(raw);
        bPhoneHasBeenInitial_ = true;
    }
    return fullPhone_;
}

const std::string& VellABRecordPhone::tinyPhone() const {
    if (tinyPhone_.empty()) reCalculateTinyPhone();
    return tinyPhone_;
}

void VellABRecordPhone::reCalculateTinyPhone() const { tinyPhone_ = StringStrup::GetTelPhoneNumberAreaString(rawValue()); }

std::string VellABRecordPhone::description() const {
    return "[phone(" + label() + ")(" + phone() + ")]";
}

std::string VellABRecordPhone::normalizePhoneNumberTo11Digits(const std::string& number) {
    std::u16string kept;
    for (char16_t unit : pf::Text::toUtf16(number)) {
        if (unit != u'-' && unit != u'(' && unit != u')' && unit != u'+') kept.push_back(unit);
    }
    if (kept.size() >= 11) kept.erase(0, kept.size() - 11);
    return pf::Text::fromUtf16(kept);
}
