#pragma once
// A phone of a contact with its two derived forms: the full (dialable) form and the key form
// under which every lookup by number is made. Both are computed once, at first use.
#include <memory>
#include <string>

#include "Classes/Kernel/Contacts/VellABRecordMultiValue.h"

class VellABRecordPhone : public VellABRecordMultiValue {
public:
    static std::shared_ptr<VellABRecordPhone> phoneWithLabelPhoneNumber(const std::string& label,
                                                                         const std::string& number);

    // The raw text as the contact stores it.
    std::string rawValue() const { return value().toString(); }
    // The raw value when it holds only digits, "#", "*" and "+"; else its dialable form.
    const std::string& phone() const;
    void setPhone(const std::string& number) { setValue(pf::Value(number)); }
    // Digits only, at most the last 11.
    const std::string& tinyPhone() const;
    void reCalculateTinyPhone() const;

    const std::string& fullPhone() const { return fullPhone_; }
    void setFullPhone(const std::string& fullPhone) {
        fullPhone_ = fullPhone;
        valueChanged();
    }
    bool star() const { return star_; }
    void setStar(bool star) { star_ = star; }
    bool isSelected() const { return isSelected_; }
    void setIsSelected(bool selected) { isSelected_ = selected; }
    bool isNotShowWhenAddGroupMember() const { return isNotShowWhenAddGroupMember_; }
    void setIsNotShowWhenAddGroupMember(bool hide) { isNotShowWhenAddGroupMember_ = hide; }
    bool bPhoneHasBeenInitial() const { return bPhoneHasBeenInitial_; }
    void setBPhoneHasBeenInitial(bool initial) {
        bPhoneHasBeenInitial_ = initial;
        valueChanged();
    }

    // Without "-", "(", ")" and "+"; the last 11 characters when 11 or more remain.
    static std::string normalizePhoneNumberTo11Digits(const std::string& number);

    std::string description() const override;
    std::string archiveClassName() const override { return "VellABRecordPhone"; }

private:
    bool star_ = false;
    bool isSelected_ = false;
    bool isNotShowWhenAddGroupMember_ = false;
    // Derived lazily from the raw value.
    mutable std::string tinyPhone_;
    mutable bool bPhoneHasBeenInitial_ = false;
    mutable std::string fullPhone_;
};
