#pragma once

#include "engine/pixels/resample/AxisWeights.h"

#include <cstddef>
#include <cstdint>

namespace fotoplex::resample {

// The weighted sums the filtered resize spends its time in, with 16-bit weights. On x86-64
// they use the processor's multiply-add of 16-bit pairs into 32-bit sums. Every product and sum is
// an exact integer either way, so the results are the same on every processor.

// The row pass's contributor lists: list i reads 8 * blocks[i] values from first[i] with the
// weights at weights[offset[i]]..., zero-padded to whole blocks of 8, and turns its sums into
// channel values with divisors[i].
struct RowLists {
    const std::int32_t* first = nullptr;
    const std::int32_t* blocks = nullptr;
    const std::int32_t* offset = nullptr;
    const std::int16_t* weights = nullptr;
    const Divisor* divisors = nullptr;
};

// The vector code a sum can use: none (plain loops) or SSE2 (every x86-64 processor). Wider
// vectors measured no faster: the sums wait on memory, not on arithmetic.
enum class VectorWidth : std::uint8_t { None, Sse2 };

// The widest this processor has.
VectorWidth widestVectors();

// Row pass over `channels` (1 or 3) planes of one source row, `stride` values apart, for
// lists x0 ... x1 - 1: out[channels * (i - x0) + c] = list i's divisor applied to the sum of
// its weights times plane c's values.
void rowPass(const std::int16_t* planes, std::int32_t stride, std::int32_t channels,
             const RowLists& lists, std::int32_t x0, std::int32_t x1, std::uint8_t* out,
             VectorWidth width = widestVectors());

// Column pass: sums[v] = the sum of weights[t] * rows[t * rowBytes + v] for t < count and
// v < values. Every weight fits 16 bits.
void columnSums(const std::uint8_t* rows, std::size_t rowBytes, const std::int32_t* weights,
                std::int32_t count, std::int32_t values, std::int32_t* sums,
                VectorWidth width = widestVectors());

} // namespace fotoplex::resample
