#include "Platform/Audio/AudioBufferPool.h"

#include <algorithm>

namespace pf::audio {

AudioQueueBuffer* AudioBufferPool::add(uint32_t bytes) {
    auto buffer = std::make_unique<AudioQueueBuffer>();
    buffer->storage.assign(bytes, 0);
    buffers_.push_back(std::move(buffer));
    return buffers_.back().get();
}

bool AudioBufferPool::owns(const AudioQueueBuffer* buffer) const {
    return std::any_of(buffers_.begin(), buffers_.end(), [&](const auto& b) { return b.get() == buffer; });
}

}  // namespace pf::audio
