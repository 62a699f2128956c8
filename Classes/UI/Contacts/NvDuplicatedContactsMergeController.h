#pragma once
// The duplicate contact merge tool. Not built yet: an empty screen.
#include "Classes/UI/Tools/NvToolBaseController.h"

class NvDuplicatedContactsMergeController : public NvToolBaseController {};
