#pragma once
// The add-friends tool. Not built yet: an empty screen that holds the tools tab's list of new
// strangers (the list itself, which the screen empties once they were seen).
#include <memory>
#include <string>
#include <vector>

#include "Classes/UI/Tools/NvToolBaseController.h"

class JGStyleMayBeKnowPersonTableViewController : public NvToolBaseController {
public:
    using Numbers = std::shared_ptr<std::vector<std::string>>;

    const Numbers& freshStrangerArray() const { return freshStrangerArray_; }
    void setFreshStrangerArray(Numbers numbers) { freshStrangerArray_ = std::move(numbers); }

private:
    Numbers freshStrangerArray_;
};
