#pragma once
// The user's favourite SMS templates, in the order they were added, each carrying its
// category's name. Archived as the root object of "smscloudsave.data", written atomically.
#include <memory>
#include <string>
#include <vector>

#include "Classes/Kernel/Tools/NvSmsCloudSmsContentModel.h"
#include "Platform/Core/Coding.h"
#include "Platform/Core/Object.h"

class NvSmsCloudFavorModel : public pf::Object, public pf::Coding {
public:
    static constexpr const char* kArchiveClassName = "NvSmsCloudFavorModel";
    // Registers the favourites and template classes.
    static void registerArchiveClass();

    // Null when the file is missing or holds no favourites.
    static std::shared_ptr<NvSmsCloudFavorModel> favorModelFromFile();
    bool writeToFile();

    std::string archiveClassName() const override { return kArchiveClassName; }
    void encodeWithCoder(pf::KeyedArchiver& coder) const override;
    bool initWithCoder(const pf::KeyedUnarchiver& coder) override;

    std::vector<std::shared_ptr<NvSmsCloudSmsContentModel>> iFavorSMSes;
};
