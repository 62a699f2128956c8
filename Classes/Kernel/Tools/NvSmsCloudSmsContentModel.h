#pragma once
// One SMS template of the cloud catalogue: id, text, star rating and, once it is a favourite,
// the name of its category. Archived under "smsid", "sms", "star", "className". Two templates
// are equal when their ids are, whatever category holds them.
#include <cstdint>
#include <string>

#include "Platform/Core/Coding.h"
#include "Platform/Core/Object.h"

class NvSmsCloudSmsContentModel : public pf::Object, public pf::Coding {
public:
    static constexpr const char* kArchiveClassName = "NvSmsCloudSmsContentModel";
    static void registerArchiveClass();

    // Every "\r\n" of a template text becomes "\r" (texts from the server and from archives).
    static std::string smsTextFromStored(std::string text);

    bool isEqual(const NvSmsCloudSmsContentModel& other) const { return smsid == other.smsid; }

    std::string archiveClassName() const override { return kArchiveClassName; }
    void encodeWithCoder(pf::KeyedArchiver& coder) const override;
    bool initWithCoder(const pf::KeyedUnarchiver& coder) override;

    int32_t smsid = 0;
    std::string sms;
    int32_t star = 0;
    std::string className;
};
