#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace fotoplex::resample {

// The weighted sums the filtered resize spends its time in, with 16-bit weights. On x86-64
// they use the processor's multiply-add of 16-bit pairs into 32-bit sums. Every product and
// sum is an exact integer either way, so the results are the same on every processor.

#if defined(__SSE2__)
namespace vector {

inline __m128i load(const void* at) {
    return _mm_loadu_si128(static_cast<const __m128i*>(at));
}

// The four 32-bit lanes of a, b and c added up: {sum a, sum b, sum c, 0}.
inline __m128i laneTotals(__m128i a, __m128i b, __m128i c) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i ab = _mm_add_epi32(_mm_unpacklo_epi32(a, b), _mm_unpackhi_epi32(a, b));
    const __m128i cc = _mm_add_epi32(_mm_unpacklo_epi32(c, zero), _mm_unpackhi_epi32(c, zero));
    return _mm_add_epi32(_mm_unpacklo_epi64(ab, cc), _mm_unpackhi_epi64(ab, cc));
}

// Two weights side by side in every 32-bit lane, for the multiply-add of two interleaved rows.
inline __m128i weightPair(std::int32_t first, std::int32_t second) {
    const auto low = static_cast<std::uint16_t>(first);
    const auto high = static_cast<std::uint16_t>(second);
    return _mm_set1_epi32(static_cast<std::int32_t>(std::uint32_t{high} << 16 | low));
}

// sums[0 ... 15] = the weighted sums of the 16 bytes at `column` of `count` rows, two rows at
// a time: their bytes interleaved as 16-bit pairs, each pair multiplied by the two weights and
// added in one step.
inline void columnBlock(const std::uint8_t* column, std::size_t rowBytes,
                        const std::int32_t* weights, std::int32_t count, std::int32_t* sums) {
    const __m128i zero = _mm_setzero_si128();
    __m128i acc[4] = {zero, zero, zero, zero};
    for (std::int32_t t = 0; t < count; t += 2) {
        const bool pair = t + 1 < count;
        const __m128i first = load(column + static_cast<std::size_t>(t) * rowBytes);
        const __m128i second =
            pair ? load(column + static_cast<std::size_t>(t + 1) * rowBytes) : zero;
        const __m128i w = weightPair(weights[t], pair ? weights[t + 1] : 0);
        const __m128i low = _mm_unpacklo_epi8(first, second);
        const __m128i high = _mm_unpackhi_epi8(first, second);
        acc[0] = _mm_add_epi32(acc[0], _mm_madd_epi16(_mm_unpacklo_epi8(low, zero), w));
        acc[1] = _mm_add_epi32(acc[1], _mm_madd_epi16(_mm_unpackhi_epi8(low, zero), w));
        acc[2] = _mm_add_epi32(acc[2], _mm_madd_epi16(_mm_unpacklo_epi8(high, zero), w));
        acc[3] = _mm_add_epi32(acc[3], _mm_madd_epi16(_mm_unpackhi_epi8(high, zero), w));
    }
    for (int q = 0; q < 4; ++q) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + 4 * q), acc[q]);
    }
}

} // namespace vector
#endif

// Row pass, three planes `stride` values apart: sums[c] = the sum of weights[k] * plane_c[k]
// for k < 8 * blocks.
inline void rowSums3(const std::int16_t* red, std::int32_t stride, const std::int16_t* weights,
                     std::int32_t blocks, std::int32_t* sums) {
    const std::int16_t* green = red + stride;
    const std::int16_t* blue = green + stride;
#if defined(__SSE2__)
    __m128i r = _mm_setzero_si128();
    __m128i g = r;
    __m128i b = r;
    for (std::int32_t k = 0; k < blocks * 8; k += 8) {
        const __m128i w = vector::load(weights + k);
        r = _mm_add_epi32(r, _mm_madd_epi16(w, vector::load(red + k)));
        g = _mm_add_epi32(g, _mm_madd_epi16(w, vector::load(green + k)));
        b = _mm_add_epi32(b, _mm_madd_epi16(w, vector::load(blue + k)));
    }
    const __m128i totals = vector::laneTotals(r, g, b);
    sums[0] = _mm_cvtsi128_si32(totals);
    sums[1] = _mm_cvtsi128_si32(_mm_srli_si128(totals, 4));
    sums[2] = _mm_cvtsi128_si32(_mm_srli_si128(totals, 8));
#else
    sums[0] = sums[1] = sums[2] = 0;
    for (std::int32_t k = 0; k < blocks * 8; ++k) {
        sums[0] += weights[k] * red[k];
        sums[1] += weights[k] * green[k];
        sums[2] += weights[k] * blue[k];
    }
#endif
}

// Row pass, one plane: the sum of weights[k] * values[k] for k < 8 * blocks.
inline std::int32_t rowSum1(const std::int16_t* values, const std::int16_t* weights,
                            std::int32_t blocks) {
#if defined(__SSE2__)
    __m128i s = _mm_setzero_si128();
    for (std::int32_t k = 0; k < blocks * 8; k += 8) {
        s = _mm_add_epi32(s, _mm_madd_epi16(vector::load(weights + k), vector::load(values + k)));
    }
    return _mm_cvtsi128_si32(vector::laneTotals(s, s, s));
#else
    std::int32_t s = 0;
    for (std::int32_t k = 0; k < blocks * 8; ++k) {
        s += weights[k] * values[k];
    }
    return s;
#endif
}

// Column pass: sums[v] = the sum of weights[t] * rows[t * rowBytes + v] for t < count and
// v < values. Every weight fits 16 bits.
inline void columnSums(const std::uint8_t* rows, std::size_t rowBytes, const std::int32_t* weights,
                       std::int32_t count, std::int32_t values, std::int32_t* sums) {
    std::int32_t v = 0;
#if defined(__SSE2__)
    for (; v + 16 <= values; v += 16) {
        vector::columnBlock(rows + v, rowBytes, weights, count, sums + v);
    }
#endif
    for (std::int32_t rest = v; rest < values; ++rest) {
        sums[rest] = 0;
    }
    for (std::int32_t t = 0; t < count; ++t) {
        const std::uint8_t* row = rows + static_cast<std::size_t>(t) * rowBytes;
        for (std::int32_t rest = v; rest < values; ++rest) {
            sums[rest] += weights[t] * row[rest];
        }
    }
}

} // namespace fotoplex::resample
