#pragma once

#include "platform/foundation/Url.h"

namespace vzt::test {

/// Plays the sound at `url` to its end in real time with none of our code: the baseline for processor figures.
[[nodiscard]] bool playSoundThroughBarePipeline(const Url& url);

} // namespace vzt::test
