#pragma once

#include <memory>
#include <vector>

namespace engine {

// Every sound is kept, mixed and played at this rate; the mix is stereo.
inline constexpr int AudioSampleRate = 44100;
inline constexpr int AudioChannels = 2;

// The mono samples of one sound, shared by every voice playing it.
using SoundSamples = std::vector<float>;
using SharedSamples = std::shared_ptr<const SoundSamples>;

} // namespace engine
