#pragma once
// One labelled value of a many-valued contact property (phones, e-mails, addresses, ...),
// as read from and written back to the platform contact store.
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/AddressBook/MultiValue.h"
#include "Platform/Core/Coding.h"
#include "Platform/Core/LargePageArena.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Value.h"

class VellABRecordMultiValue : public pf::Object, public pf::Coding {
public:
    VellABRecordMultiValue() = default;

    // Null when the value is null: the platform entry carried nothing worth keeping.
    // With an arena, the object is made in it.
    template <class T = VellABRecordMultiValue>
    static std::shared_ptr<T> multiValueWithLabelValue(const std::string& label, const pf::Value& value,
                                                       pf::LargePageArena* arena = nullptr) {
        if (value.isNull()) return nullptr;
        auto made = arena ? std::allocate_shared<T>(pf::LargePageArena::Allocator<T>(*arena)) : std::make_shared<T>();
        made->label_ = label;
        made->value_ = value;
        return made;
    }

    // One object per platform entry, in the platform's order; entries without a value are skipped.
    template <class T>
    static std::vector<std::shared_ptr<T>> arrayWithABMultiValue(const pf::ab::MultiValue& multi,
                                                                 pf::LargePageArena* arena = nullptr) {
        std::vector<std::shared_ptr<T>> out;
        out.reserve(static_cast<size_t>(multi.count()));
        for (const auto& entry : multi.entries()) {
            if (auto made = multiValueWithLabelValue<T>(entry.label, valueOfItem(entry.value), arena)) {
                out.push_back(std::move(made));
            }
        }
        return out;
    }

    // A new platform multi-value with every object's value under its stored label; none when the
    // platform refuses a value (wrong kind for the property type).
    template <class T>
    static std::optional<pf::ab::MultiValue> createABMultiValueWithABPropertyTypeArray(
        pf::ab::PropertyType type, const std::vector<std::shared_ptr<T>>& array) {
        pf::ab::MultiValue multi(type);
        for (const auto& item : array) {
            if (!item || !addToMultiValue(multi, *item)) return std::nullopt;
        }
        return multi;
    }

    // A list of values as an archivable array, and back (items of another class are dropped).
    template <class T>
    static pf::Value archivedList(const std::vector<std::shared_ptr<T>>& list) {
        pf::Array out;
        out.reserve(list.size());
        for (const auto& item : list) out.emplace_back(item);
        return pf::Value(std::move(out));
    }
    template <class T>
    static std::vector<std::shared_ptr<T>> unarchivedList(const pf::Value& stored) {
        std::vector<std::shared_ptr<T>> out;
        if (!stored.isArray()) return out;
        for (const pf::Value& item : stored.asArray()) {
            if (auto object = item.object<T>()) out.push_back(std::move(object));
        }
        return out;
    }

    // The display text of the stored label (standard labels in Chinese, custom ones as stored).
    std::string label() const;
    // A display text of the label map stores its platform label; any other text is stored as it is.
    void setLabel(const std::string& displayLabel);
    const std::string& originalLabel() const { return label_; }

    const pf::Value& value() const { return value_; }
    void setValue(const pf::Value& value) {
        value_ = value;
        valueChanged();
    }
    // Grows whenever a value held by a multi-value changes, so what is derived from many of them
    // knows when to derive it again.
    static uint64_t valueGeneration() { return generation_.load(std::memory_order_relaxed); }

    virtual std::string description() const;

    std::string archiveClassName() const override { return "VellABRecordMultiValue"; }
    void encodeWithCoder(pf::KeyedArchiver& coder) const override;
    bool initWithCoder(const pf::KeyedUnarchiver& coder) override;

    // Registers every multi-value class with the unarchiver (idempotent).
    static void registerArchiveClasses();

    static pf::Value valueOfItem(const pf::ab::MultiValueItem& item);

protected:
    static void valueChanged() { generation_.fetch_add(1, std::memory_order_relaxed); }
    // The entry of a dictionary value under a key; "" when absent.
    std::string dictEntry(const char* key) const;
    // Stores a text under a key of the dictionary value; none leaves the entry unchanged.
    void setDictEntry(const char* key, const std::optional<std::string>& text);

private:
    static bool addToMultiValue(pf::ab::MultiValue& multi, const VellABRecordMultiValue& item);

    std::string label_;
    pf::Value value_;
    static inline std::atomic<uint64_t> generation_{1};
};
