#include "Platform/AddressBook/Person.h"

#include "Platform/AddressBook/AddressBook.h"
#include "Platform/AddressBook/FaultInjection.h"
#include "Platform/AddressBook/Source.h"
#include "Platform/AddressBook/Thumbnailer.h"
#include "Platform/Core/Text.h"

#include <string_view>

namespace pf::ab {

Person::Person() : Record(RecordType::Person) {}

std::shared_ptr<Person> Person::create() {
    auto person = std::make_shared<Person>();
    person->putLocked(Property::Kind, static_cast<int32_t>(PersonKind::Person));
    return person;
}

std::shared_ptr<Person> Person::createInSource(const std::shared_ptr<Source>& source) {
    auto person = create();
    if (source) person->sourceID_ = source->recordID();
    return person;
}

RecordID Person::sourceID() const {
    std::lock_guard lock(mutex_);
    return sourceID_;
}

namespace {

bool isHan(char32_t c) {
    return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x3134F);
}

bool hasHan(std::string_view text) {
    for (size_t pos = 0; pos < text.size();)
        if (isHan(Text::decode(text, pos))) return true;
    return false;
}

}  // namespace

// Names in Chinese script read family name first with nothing between the parts ("陈静");
// others read given name first, parts separated by a blank ("John Smith").
std::string Person::compositeName() const {
    std::lock_guard lock(mutex_);
    const auto text = [&](Property p) { return textLocked(p); };
    bool han = false;
    for (Property part : {Property::FirstName, Property::MiddleName, Property::LastName})
        han = han || hasHan(text(part));
    std::string name;
    if (han) {
        for (Property part : {Property::Prefix, Property::LastName, Property::MiddleName, Property::FirstName,
                              Property::Suffix})
            name += text(part);
    } else {
        for (Property part : {Property::Prefix, Property::FirstName, Property::MiddleName, Property::LastName,
                              Property::Suffix}) {
            if (text(part).empty()) continue;
            if (!name.empty()) name += ' ';
            name += text(part);
        }
    }
    if (name.empty()) name = text(Property::Organization);
    return name;
}

bool Person::hasImageData() const {
    RecordID id;
    {
        std::lock_guard lock(mutex_);
        if (stagedImage_) return stagedImage_->present;
        id = id_;
    }
    auto owner = book();
    return owner && id != kInvalidRecordID && owner->storedImageExists(id);
}

std::optional<ImageData> Person::copyImageData() const {
    return copyImageDataWithFormat(ImageFormat::OriginalSize);
}

std::optional<ImageData> Person::copyImageDataWithFormat(ImageFormat format) const {
    RecordID id;
    {
        std::lock_guard lock(mutex_);
        if (stagedImage_) {
            if (!stagedImage_->present) return std::nullopt;
            if (format == ImageFormat::Thumbnail) return stagedImage_->thumbnail;
            return stagedImage_->full;
        }
        id = id_;
    }
    auto owner = book();
    if (!owner || id == kInvalidRecordID) return std::nullopt;
    return owner->storedImage(id, format);
}

bool Person::setImageData(const ImageData& data, pf::Error* error) {
    if (data.empty()) {
        setError(error, ErrorCode::InvalidValue, "empty image data");
        return false;
    }
    if (FaultInjection::consumeImageFailure()) {
        setError(error, ErrorCode::StorageFailed, "injected set failure");
        return false;
    }
    StagedImage staged{true, data, Thumbnailer::thumbnail(data)};
    {
        std::lock_guard lock(mutex_);
        stagedImage_ = std::move(staged);
        changed_ = true;
    }
    noteChanged();
    return true;
}

bool Person::removeImageData(pf::Error*) {
    {
        std::lock_guard lock(mutex_);
        stagedImage_ = StagedImage{};
        changed_ = true;
    }
    noteChanged();
    return true;
}

}  // namespace pf::ab
