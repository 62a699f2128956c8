// vCard files of the simulated phone's contacts, so a user can bring real contacts in and out.
// Reads 2.1 and 3.0 (folded lines, quoted-printable, base64 photos); writes 3.0.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/AddressBook/Person.h"

namespace pf::ab {

class VCardFile {
public:
    static std::string write(const std::vector<std::shared_ptr<Person>>& people);
    // New people, not yet in any book. Cards without END or with nothing usable are skipped;
    // `skipped` counts them. A property longer than 8 MB once unfolded is dropped whole and the
    // rest of its card read; `tooLong` counts those of the cards read or skipped.
    static std::vector<std::shared_ptr<Person>> read(const std::string& text, int* skipped = nullptr,
                                                     int* tooLong = nullptr);
};

}  // namespace pf::ab
