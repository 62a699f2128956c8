// Sound files come from wherever a caller found them: reading must never crash.
#include <cstddef>
#include <cstdint>

#include "Platform/Audio/WavFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pf::Error error;
    auto wav = pf::audio::WavFile::parse(pf::Data(data, data + size), &error);
    if (wav) (void)wav->duration();
    return 0;
}
