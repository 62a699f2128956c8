#pragma once
// The cloud catalogue of SMS templates: its version as the server last reported it, its
// categories in display order and the time of the last category reply that changed it.
// Archived as the root object of "smscloud.data".
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Kernel/Tools/NvSmsCloudClassModel.h"
#include "Platform/Core/Coding.h"
#include "Platform/Core/Object.h"

class NvSmsCloudClassesModel : public pf::Object, public pf::Coding {
public:
    static constexpr const char* kArchiveClassName = "NvSmsCloudClassesModel";
    // Registers the catalogue, category and template classes.
    static void registerArchiveClass();

    std::string archiveClassName() const override { return kArchiveClassName; }
    void encodeWithCoder(pf::KeyedArchiver& coder) const override;
    bool initWithCoder(const pf::KeyedUnarchiver& coder) override;

    int32_t vertime = 0;
    std::vector<std::shared_ptr<NvSmsCloudClassModel>> smsCloudClasses;
    double lastRequestTime = 0;
};
