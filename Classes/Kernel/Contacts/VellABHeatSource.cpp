#include "Classes/Kernel/Contacts/VellABHeatSource.h"

#include "Platform/Core/Singletons.h"

VellABHeatSource& VellABHeatSource::GetInstance() { return pf::Singletons::get<VellABHeatSource>(); }
