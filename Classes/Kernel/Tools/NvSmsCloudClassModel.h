#pragma once
// One template category of the cloud catalogue with its cached templates. `vertime` is the
// version of the cached templates, `lastRequestTime` the time of the last refresh reply for
// it. Two categories are equal when their ids are. A new category has id -1; one decoded
// from an archive without "classid" has id 0.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Kernel/Tools/NvSmsCloudSmsContentModel.h"
#include "Platform/Core/Coding.h"
#include "Platform/Core/Object.h"

class NvSmsCloudClassModel : public pf::Object, public pf::Coding {
public:
    static constexpr const char* kArchiveClassName = "NvSmsCloudClassModel";
    static void registerArchiveClass();

    bool isEqual(const NvSmsCloudClassModel& other) const { return classid == other.classid; }

    std::string archiveClassName() const override { return kArchiveClassName; }
    void encodeWithCoder(pf::KeyedArchiver& coder) const override;
    bool initWithCoder(const pf::KeyedUnarchiver& coder) override;

    int32_t classid = -1;
    std::string name;
    int32_t vertime = 0;
    std::vector<std::shared_ptr<NvSmsCloudSmsContentModel>> smsContentModels;
    double lastRequestTime = 0;
    int32_t recomFlag = 0;  // 1 hot, 2 new
    std::optional<std::string> picUrl;
};
