#include "Classes/Kernel/Dialup/TelPseudoId.h"

#include <cstdint>

int telPseudoId(const std::string& number) {
    if (number.empty()) return -1;
    // 32-bit FNV-1a over the text's bytes: the same in every build, since stored call records
    // are found and deleted by this id.
    uint32_t hash = 2166136261u;
    for (unsigned char c : number) {
        hash ^= c;
        hash *= 16777619u;
    }
    return -int(hash & 0x7FFFFFFFu);
}
