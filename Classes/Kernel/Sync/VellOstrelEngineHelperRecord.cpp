#include <algorithm>
#include <iterator>
#include <set>

#include "Classes/Kernel/Sync/BexilVCard.h"
#include "Classes/Kernel/Sync/VellOstrelEngineHelper.h"

namespace ab = pf::ab;
using P = BexilVCardProperty;

namespace {

struct TextField {
    ab::Property property;
    BexilStr8 BexilVCard::*field;
};
constexpr TextField kTextFields[] = {
    {ab::Property::LastName, &BexilVCard::familyName},     {ab::Property::FirstName, &BexilVCard::givenName},
    {ab::Property::MiddleName, &BexilVCard::middleName},   {ab::Property::Prefix, &BexilVCard::namePrefix},
    {ab::Property::Suffix, &BexilVCard::nameSuffix},       {ab::Property::Nickname, &BexilVCard::nickname},
    {ab::Property::JobTitle, &BexilVCard::title},          {ab::Property::Organization, &BexilVCard::organization},
    {ab::Property::Department, &BexilVCard::department},   {ab::Property::Note, &BexilVCard::note},
};

using Adder = int (BexilVCard::*)(const char*, uint32_t, const char*);

ab::MultiValue MultiOf(const ab::Person& person, ab::Property property) {
    ab::PropertyValue value = person.copyValue(property);
    if (auto* multi = std::get_if<ab::MultiValue>(&value)) return *multi;
    return ab::MultiValue();
}

std::string Text(const BexilDesC8& bytes) { return VellOstrelEngineHelperNSString(bytes); }

// Adds one entry; its label travels as text only when it maps to no type.
int AddLabelled(BexilVCard& card, Adder add, const std::string& value, uint32_t flags, const std::string& label) {
    if (value.empty()) return 0;
    return (card.*add)(value.c_str(), flags, flags ? nullptr : label.c_str());
}

int AddStrings(BexilVCard& card, const ab::Person& person, ab::Property property, Adder add) {
    const ab::MultiValue multi = MultiOf(person, property);
    for (const ab::MultiValue::Entry& entry : multi.entries()) {
        const auto* text = std::get_if<std::string>(&entry.value);
        if (!text) continue;
        if (const int rc = AddLabelled(card, add, *text, VellOstrelEngineHelperLabelType(entry.label), entry.label)) return rc;
    }
    return 0;
}

std::string Lookup(const ab::Dictionary& dictionary, const char* key) {
    auto it = dictionary.find(key);
    return it == dictionary.end() ? std::string() : it->second;
}

int FillCard(BexilVCard& card, const ab::Person& person, const std::vector<std::string>& groupNames) {
    for (const TextField& f : kTextFields) {
        const std::string text = person.copyString(f.property);
        if ((card.*f.field).Copy(text.data(), int(text.size()))) return -4;
    }
    const ab::PropertyValue birthday = person.copyValue(ab::Property::Birthday);
    if (const auto* date = std::get_if<ab::Date>(&birthday)) {
        const std::string text = VellOstrelEngineHelperNSString(*date);
        if (card.birthday.Copy(text.data(), int(text.size()))) return -4;
    }
    VellOstrelEngineHelperReadPhotoWithABRecord(person, card.photo);
    int rc = 0;
    const std::string firstPhonetic = person.copyString(ab::Property::FirstNamePhonetic);
    const std::string lastPhonetic = person.copyString(ab::Property::LastNamePhonetic);
    if (!rc && !firstPhonetic.empty()) rc = card.AddNamePhoneticProperty(firstPhonetic.c_str(), P::EFirstName, nullptr);
    if (!rc && !lastPhonetic.empty()) rc = card.AddNamePhoneticProperty(lastPhonetic.c_str(), P::ELastName, nullptr);
    if (!rc) rc = AddStrings(card, person, ab::Property::Phone, &BexilVCard::AddTelProperty);
    if (!rc) rc = AddStrings(card, person, ab::Property::Email, &BexilVCard::AddEmailProperty);
    if (!rc) rc = AddStrings(card, person, ab::Property::URL, &BexilVCard::AddUrlProperty);
    const ab::MultiValue dates = MultiOf(person, ab::Property::Date);
    for (const ab::MultiValue::Entry& entry : dates.entries()) {
        const auto* date = std::get_if<ab::Date>(&entry.value);
        if (rc || !date) continue;
        rc = AddLabelled(card, &BexilVCard::AddOtherDateProperty, VellOstrelEngineHelperNSString(*date),
                         VellOstrelEngineHelperLabelType(entry.label), entry.label);
    }
    const ab::MultiValue ims = MultiOf(person, ab::Property::InstantMessage);
    for (const ab::MultiValue::Entry& entry : ims.entries()) {
        const auto* dictionary = std::get_if<ab::Dictionary>(&entry.value);
        if (rc || !dictionary) continue;
        const uint32_t flags =
            VellOstrelEngineHelperLabelType(entry.label) | VellOstrelEngineHelperIMServiceType(entry.label);
        rc = AddLabelled(card, &BexilVCard::AddIMProperty, Lookup(*dictionary, ab::imKeys::Username), flags, entry.label);
    }
    const ab::MultiValue addresses = MultiOf(person, ab::Property::Address);
    for (const ab::MultiValue::Entry& entry : addresses.entries()) {
        const auto* d = std::get_if<ab::Dictionary>(&entry.value);
        if (rc || !d) continue;
        const uint32_t flags = VellOstrelEngineHelperLabelType(entry.label);
        const std::string parts[] = {Lookup(*d, ab::addressKeys::Street), Lookup(*d, ab::addressKeys::City),
                                     Lookup(*d, ab::addressKeys::State), Lookup(*d, ab::addressKeys::ZIP),
                                     Lookup(*d, ab::addressKeys::Country)};
        // An address without any component has no value, like an empty phone.
        if (std::all_of(std::begin(parts), std::end(parts), [](const std::string& p) { return p.empty(); })) continue;
        rc = card.AddAdrProperty(parts[0].c_str(), parts[1].c_str(), parts[2].c_str(), parts[3].c_str(),
                                 parts[4].c_str(), flags, flags ? nullptr : entry.label.c_str());
    }
    const std::string categories = VellOstrelEngineHelperJoinGroupNames(groupNames);
    if (!rc) rc = card.categories.Copy(categories.data(), int(categories.size()));
    return rc;
}

// Sets a text property, or clears it for an empty text.
bool SetText(ab::Person& person, ab::Property property, const BexilDesC8& bytes) {
    if (bytes.Length() == 0) {
        return person.copyValue(property).index() == 0 || person.removeValue(property);
    }
    return person.setValue(property, Text(bytes));
}

bool SetMulti(ab::Person& person, ab::Property property, const ab::MultiValue& multi) {
    if (multi.empty()) return person.copyValue(property).index() == 0 || person.removeValue(property);
    return person.setValue(property, multi);
}

ab::MultiValue StringsOf(const BexilVCard::PropertyList& list) {
    ab::MultiValue multi(ab::PropertyType::MultiString);
    for (const BexilVCardProperty* entry : list) {
        if (entry->value.Length() == 0) continue;
        multi.addValue(Text(entry->value), VellOstrelEngineHelperLabelNSString(entry->flags, Text(entry->label)));
    }
    return multi;
}

bool WritePerson(ab::Person& person, const BexilVCard& card) {
    bool ok = true;
    for (const TextField& f : kTextFields) ok = SetText(person, f.property, card.*f.field) && ok;

    const std::optional<pf::Date> birthday = VellOstrelEngineHelperNSDate(Text(card.birthday));
    if (birthday) ok = person.setValue(ab::Property::Birthday, *birthday) && ok;
    else if (person.copyValue(ab::Property::Birthday).index() != 0) ok = person.removeValue(ab::Property::Birthday) && ok;

    ok = VellOstrelEngineHelperWritePhotoWithABRecord(person, VellOstrelEngineHelperNSData(card.photo)) && ok;

    BexilPtrC8 firstPhonetic;
    BexilPtrC8 lastPhonetic;
    for (const BexilVCardProperty* entry : card.namePhonetics) {
        if (entry->flags & P::EFirstName) firstPhonetic = BexilPtrC8(entry->value);
        else if (entry->flags & P::ELastName) lastPhonetic = BexilPtrC8(entry->value);
    }
    ok = SetText(person, ab::Property::FirstNamePhonetic, firstPhonetic) && ok;
    ok = SetText(person, ab::Property::LastNamePhonetic, lastPhonetic) && ok;

    ok = SetMulti(person, ab::Property::Phone, StringsOf(card.tels)) && ok;
    ok = SetMulti(person, ab::Property::Email, StringsOf(card.emails)) && ok;
    ok = SetMulti(person, ab::Property::URL, StringsOf(card.urls)) && ok;

    ab::MultiValue ims(ab::PropertyType::MultiDictionary);
    for (const BexilVCardProperty* entry : card.ims) {
        if (entry->value.Length() == 0) continue;
        std::string label = VellOstrelEngineHelperIMServiceNameStringWithLabelType(entry->flags);
        if (label.empty()) label = VellOstrelEngineHelperLabelNSString(entry->flags, Text(entry->label));
        ims.addValue(ab::Dictionary{{ab::imKeys::Username, Text(entry->value)}}, label);
    }
    ok = SetMulti(person, ab::Property::InstantMessage, ims) && ok;

    ab::MultiValue dates(ab::PropertyType::MultiDateTime);
    for (const BexilVCardProperty* entry : card.otherDates) {
        const std::optional<pf::Date> date = VellOstrelEngineHelperNSDate(Text(entry->value));
        if (date) dates.addValue(*date, VellOstrelEngineHelperLabelNSString(entry->flags, Text(entry->label)));
    }
    ok = SetMulti(person, ab::Property::Date, dates) && ok;

    ab::MultiValue addresses(ab::PropertyType::MultiDictionary);
    for (const BexilVCardPropertyAdr* adr : card.adrs) {
        ab::Dictionary d;
        const std::pair<const char*, const BexilStr8*> parts[] = {
            {ab::addressKeys::Street, &adr->street}, {ab::addressKeys::City, &adr->locality},
            {ab::addressKeys::State, &adr->region}, {ab::addressKeys::ZIP, &adr->postalCode},
            {ab::addressKeys::Country, &adr->country}};
        for (const auto& [key, part] : parts) {
            if (part->Length() > 0) d[key] = Text(*part);
        }
        // "ADR:;;;;;;" is how many servers write a contact without an address.
        if (d.empty()) continue;
        addresses.addValue(d, VellOstrelEngineHelperLabelNSString(adr->flags, Text(adr->label)));
    }
    ok = SetMulti(person, ab::Property::Address, addresses) && ok;
    return ok;
}

}  // namespace

std::optional<pf::Data> VellOstrelEngineHelperBexilVCardWithABRecord(const std::shared_ptr<ab::Person>& person,
                                                                     const std::vector<std::string>& groupNames) {
    if (!person) return std::nullopt;
    BexilVCard card;
    BexilStr8 text;
    if (FillCard(card, *person, groupNames) || card.Encode(text)) return std::nullopt;
    return pf::Data(text.Ptr(), text.Ptr() + text.Length());
}

bool VellOstrelEngineHelperABRecordWithBexilVCard(const std::shared_ptr<ab::Person>& person, const BexilDesC8& vcard,
                                                  std::vector<std::string>& groupNames) {
    groupNames.clear();
    if (!person) return false;
    BexilVCard card;
    if (card.Decode(vcard.Ptr(), vcard.Length()) != 0) return false;
    if (!WritePerson(*person, card)) return false;
    groupNames = VellOstrelEngineHelperSplitGroupNames(Text(card.categories));
    return true;
}

int VellOstrelEngineDoUpdateToABRecord(const BexilDesC8& vcard, const std::shared_ptr<ab::AddressBook>& /*book*/,
                                       const std::shared_ptr<ab::Person>& person, VellOstrelEngineGroupMembers& members) {
    std::vector<std::string> names;
    if (!VellOstrelEngineHelperABRecordWithBexilVCard(person, vcard, names)) return -33003;
    for (const std::string& name : names) members[name].push_back(person);
    return 0;
}

bool VellOstrelEngineHelperModifyGroupWithMembers(const VellOstrelEngineGroupMembers& members,
                                                  const std::shared_ptr<ab::AddressBook>& book) {
    if (!book) return false;
    if (members.empty()) return true;
    std::map<std::string, std::shared_ptr<ab::Group>> groups;
    for (const std::shared_ptr<ab::Group>& group : book->copyArrayOfAllGroups()) {
        const std::string name = group->copyString(ab::Property::GroupName);
        if (!name.empty()) groups[name] = group;
    }
    // New groups stay staged with the memberships, so that the caller's one save writes both.
    for (const auto& [name, persons] : members) {
        if (groups.count(name)) continue;
        auto group = ab::Group::create();
        if (!group->setValue(ab::Property::GroupName, name) || !book->addRecord(group)) return false;
        groups[name] = group;
    }
    for (const auto& [name, persons] : members) {
        for (const std::shared_ptr<ab::Person>& person : persons) groups[name]->addMember(person);
    }
    return true;
}

bool VellOstrelEngineRemoveRecordFromAllGroups(const std::shared_ptr<ab::AddressBook>& book,
                                               const std::shared_ptr<ab::Person>& person) {
    if (!book || !person) return false;
    for (const std::shared_ptr<ab::Group>& group : book->copyArrayOfAllGroups()) {
        for (const std::shared_ptr<ab::Person>& member : group->copyArrayOfAllMembers()) {
            if (member == person) {
                group->removeMember(person);
                break;
            }
        }
    }
    return true;
}
