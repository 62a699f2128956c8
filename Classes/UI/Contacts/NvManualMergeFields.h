#pragma once
// The field-by-field choice of manual merge: one section per field of the handed-over
// contacts (single-valued fields offer each distinct value, the first chosen; multi-valued
// fields offer each distinct value, all chosen), the choice rules, and the merge that writes
// the chosen values as one new contact replacing every handed-over contact, in one save.
//
// The photo section shows only when the contacts carry more than one distinct photo; it is
// then a single choice. Related names are carried without a section.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/UI/Contacts/NvDuplicatedContactsRecord.h"
#include "Classes/UI/Contacts/NvManualMergeContactsRecord.h"
#include "Classes/UI/Contacts/NvMergedContactWriter.h"

class NvManualMergeFields {
public:
    using Row = std::shared_ptr<NvManualMergeContactsRecord>;
    using Section = std::vector<Row>;
    // A circle of the contacts model: its platform group id, name and member record ids.
    struct Circle {
        int32_t circleId = -1;
        std::string name;
        std::vector<int32_t> memberIds;
    };

    static constexpr const char* kDateFormat = "yyyy年M月d日";

    NvManualMergeFields(std::shared_ptr<pf::ab::AddressBook> book, NvDuplicatedContactsGroup contacts);

    // Builds the sections; false when there is nothing to choose from.
    bool calcDuplicatedField(const std::vector<Circle>& circles);
    const std::vector<Section>& sections() const { return sections_; }
    // Whether the section shows its rows (a photo section only with a choice to make).
    bool isSectionShown(size_t section) const;
    static std::string titleForType(int32_t type);

    // Single choice keeps exactly one value; multi choice flips the row.
    void changeMergeCellCheckBox(size_t section, size_t row);

    // Writes the merged contact into `person` (new, unsaved) and saves the handle.
    NvMergedContactWriter::Outcome merge(const std::shared_ptr<pf::ab::Person>& person) const;

    // The comparison texts of a multi-valued value, as the rows show it.
    static std::string textOf(int32_t type, const pf::ab::MultiValueItem& value);

private:
    void addRow(Section& section, int32_t recordId, std::string content, int32_t type, bool selected);
    Row chosenRow(int32_t type) const;
    const Section* sectionOf(int32_t type) const;
    void writeName(NvMergedContactWriter& writer, const std::vector<std::shared_ptr<pf::ab::Person>>& people,
                   const Row& chosenName) const;

    std::shared_ptr<pf::ab::AddressBook> book_;
    NvDuplicatedContactsGroup contacts_;
    std::vector<Section> sections_;
    std::vector<pf::Data> photos_;  // the distinct photos, one per photo row
};
