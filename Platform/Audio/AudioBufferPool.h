// The buffers one audio queue allocated: the queue owns them for its lifetime and takes back
// only its own.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/Audio/AudioTypes.h"

namespace pf::audio {

class AudioBufferPool {
public:
    // A zeroed buffer of `bytes`, owned by the pool.
    AudioQueueBuffer* add(uint32_t bytes);
    bool owns(const AudioQueueBuffer* buffer) const;

private:
    std::vector<std::unique_ptr<AudioQueueBuffer>> buffers_;
};

}  // namespace pf::audio
