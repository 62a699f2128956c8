#pragma once
// Told of the country chosen in the calling-code picker: the code with its "+", the row's
// text and the row tapped (in the table where it was tapped). The picker does not close
// itself.
#include <string>

#include "Platform/UI/IndexPath.h"

class VellOstrelCountryPickerDelegate {
public:
    virtual ~VellOstrelCountryPickerDelegate() = default;
    virtual void countrySelectedAndShowStringIndexPath(const std::string& code, const std::string& showString,
                                                       pf::ui::IndexPath indexPath) = 0;
};
