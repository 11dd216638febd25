#pragma once

#include <cstdint>

namespace fotoplex::resample {

// Row helpers of the column passes. The additions run over fixed blocks of kRowBlock values on
// pointers that do not alias, so that the compiler turns each block into vector code.
inline constexpr std::int32_t kRowBlock = 16;

// sums[v] += weight * row[v] for v < count.
inline void addWeightedRow(std::int32_t* __restrict sums, const std::uint8_t* __restrict row,
                           std::int32_t count, std::int32_t weight) {
    std::int32_t v = 0;
    for (; v + kRowBlock <= count; v += kRowBlock) {
        for (std::int32_t k = v; k < v + kRowBlock; ++k) {
            sums[k] += weight * row[k];
        }
    }
    for (; v < count; ++v) {
        sums[v] += weight * row[v];
    }
}

// sums[v] += row[v] for v < count.
inline void addRow(std::int32_t* __restrict sums, const std::uint8_t* __restrict row,
                   std::int32_t count) {
    std::int32_t v = 0;
    for (; v + kRowBlock <= count; v += kRowBlock) {
        for (std::int32_t k = v; k < v + kRowBlock; ++k) {
            sums[k] += row[k];
        }
    }
    for (; v < count; ++v) {
        sums[v] += row[v];
    }
}

// Writes value v of a row of C-channel values into a 24-bit destination row: a grey row
// (C = 1) fills all three channels.
template <int C> void store(std::uint8_t* out, std::int32_t v, std::uint8_t value) {
    if constexpr (C == 3) {
        out[v] = value;
    } else {
        out[3 * v] = value;
        out[3 * v + 1] = value;
        out[3 * v + 2] = value;
    }
}

} // namespace fotoplex::resample
