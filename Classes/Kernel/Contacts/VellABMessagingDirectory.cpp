#include "Classes/Kernel/Contacts/VellABMessagingDirectory.h"

#include "Platform/Core/Singletons.h"

VellABMessagingDirectory& VellABMessagingDirectory::GetInstance() {
    return pf::Singletons::get<VellABMessagingDirectory>();
}
