#pragma once

#include <cstdint>

namespace fotoplex::resample {

// Splits `width` pixels of RGB bytes into three planes of 16-bit values, one per channel.
void splitChannels(const std::uint8_t* row, std::int32_t width, std::int16_t* red,
                   std::int16_t* green, std::int16_t* blue);

} // namespace fotoplex::resample
