#include "engine/pixels/resample/WeightedSums.h"

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace fotoplex::resample {
namespace {

// Plain loops, for processors without the vector code below (and the column pass's last
// values).
template <int C>
void rowPassPlain(const std::int16_t* planes, std::int32_t stride, const RowLists& lists,
                  std::int32_t x0, std::int32_t x1, std::uint8_t* out) {
    for (std::int32_t i = x0; i < x1; ++i) {
        const std::int16_t* w = lists.weights + lists.offset[i];
        const std::int16_t* values = planes + lists.first[i];
        for (std::int32_t c = 0; c < C; ++c) {
            std::int32_t s = 0;
            for (std::int32_t k = 0; k < 8 * lists.blocks[i]; ++k) {
                s += w[k] * values[c * stride + k];
            }
            *out++ = lists.divisors[i].apply(s);
        }
    }
}

void columnPlain(const std::uint8_t* rows, std::size_t rowBytes, const std::int32_t* weights,
                 std::int32_t count, std::int32_t from, std::int32_t values, std::int32_t* sums) {
    for (std::int32_t v = from; v < values; ++v) {
        sums[v] = 0;
    }
    for (std::int32_t t = 0; t < count; ++t) {
        const std::uint8_t* row = rows + static_cast<std::size_t>(t) * rowBytes;
        for (std::int32_t v = from; v < values; ++v) {
            sums[v] += weights[t] * row[v];
        }
    }
}

#if defined(__x86_64__)

[[gnu::always_inline]] inline __m128i load(const void* at) {
    return _mm_loadu_si128(static_cast<const __m128i*>(at));
}

// The four 32-bit lanes of a, b and c added up: {sum a, sum b, sum c, 0}.
[[gnu::always_inline]] inline __m128i laneTotals(__m128i a, __m128i b, __m128i c) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i ab = _mm_add_epi32(_mm_unpacklo_epi32(a, b), _mm_unpackhi_epi32(a, b));
    const __m128i cc = _mm_add_epi32(_mm_unpacklo_epi32(c, zero), _mm_unpackhi_epi32(c, zero));
    return _mm_add_epi32(_mm_unpacklo_epi64(ab, cc), _mm_unpackhi_epi64(ab, cc));
}

// The sums in `totals` divided by a reciprocal below 2^32, as Divisor::apply does it: a
// negative sum gives 0, the quotient is the high half of the 64-bit product, and packing with
// saturation clamps it to 0 ... 255. The four values come back in the low four bytes.
[[gnu::always_inline]] inline __m128i reciprocalValues(__m128i totals, std::uint64_t reciprocal) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i sums = _mm_and_si128(totals, _mm_cmpgt_epi32(totals, zero));
    const __m128i factor = _mm_set1_epi32(static_cast<std::int32_t>(reciprocal));
    const __m128i even = _mm_srli_epi64(_mm_mul_epu32(sums, factor), 32);
    const __m128i odd = _mm_mul_epu32(_mm_srli_epi64(sums, 32), factor);
    const __m128i quotients = _mm_or_si128(even, _mm_and_si128(odd, _mm_set_epi32(-1, 0, -1, 0)));
    const __m128i words = _mm_packs_epi32(quotients, quotients);
    return _mm_packus_epi16(words, words);
}

// The C sums in `totals` as channel values.
template <int C>
[[gnu::always_inline]] inline void storeValues(__m128i totals, const Divisor& divisor,
                                               std::uint8_t* out) {
    if (divisor.mode == Divisor::Mode::Reciprocal && divisor.reciprocal <= 0xffffffffU) {
        const auto values = static_cast<std::uint32_t>(
            _mm_cvtsi128_si32(reciprocalValues(totals, divisor.reciprocal)));
        out[0] = static_cast<std::uint8_t>(values);
        if constexpr (C == 3) {
            out[1] = static_cast<std::uint8_t>(values >> 8);
            out[2] = static_cast<std::uint8_t>(values >> 16);
        }
        return;
    }
    out[0] = divisor.apply(_mm_cvtsi128_si32(totals));
    if constexpr (C == 3) {
        out[1] = divisor.apply(_mm_cvtsi128_si32(_mm_srli_si128(totals, 4)));
        out[2] = divisor.apply(_mm_cvtsi128_si32(_mm_srli_si128(totals, 8)));
    }
}

// One list, eight weights at a time (SSE2, every x86-64 processor). The accumulators are
// named, not an array, so that they stay in registers.
template <int C>
[[gnu::always_inline]] inline __m128i listTotals(const std::int16_t* red, std::int32_t stride,
                                                 const std::int16_t* w, std::int32_t length) {
    __m128i r = _mm_setzero_si128();
    __m128i g = r;
    __m128i b = r;
    for (std::int32_t k = 0; k < length; k += 8) {
        const __m128i weights = load(w + k);
        r = _mm_add_epi32(r, _mm_madd_epi16(weights, load(red + k)));
        if constexpr (C == 3) {
            g = _mm_add_epi32(g, _mm_madd_epi16(weights, load(red + stride + k)));
            b = _mm_add_epi32(b, _mm_madd_epi16(weights, load(red + 2 * stride + k)));
        }
    }
    return laneTotals(r, g, b);
}

template <int C>
void rowPassVector(const std::int16_t* planes, std::int32_t stride, const RowLists& lists,
                   std::int32_t x0, std::int32_t x1, std::uint8_t* out) {
    for (std::int32_t i = x0; i < x1; ++i) {
        storeValues<C>(listTotals<C>(planes + lists.first[i], stride,
                                     lists.weights + lists.offset[i], 8 * lists.blocks[i]),
                       lists.divisors[i], out);
        out += C;
    }
}

// Two weights side by side in every 32-bit lane, for the multiply-add of two interleaved rows.
__m128i weightPair(std::int32_t first, std::int32_t second) {
    const auto low = static_cast<std::uint16_t>(first);
    const auto high = static_cast<std::uint16_t>(second);
    return _mm_set1_epi32(static_cast<std::int32_t>(std::uint32_t{high} << 16 | low));
}

// sums[0 ... 15] = the weighted sums of the 16 bytes at `column` of `count` rows, two rows at
// a time: their bytes interleaved as 16-bit pairs, each pair multiplied by the two weights and
// added in one step.
void columnBlock(const std::uint8_t* column, std::size_t rowBytes, const std::int32_t* weights,
                 std::int32_t count, std::int32_t* sums) {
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

#endif

} // namespace

VectorWidth widestVectors() {
#if defined(__x86_64__)
    return VectorWidth::Sse2;
#else
    return VectorWidth::None;
#endif
}

void rowPass(const std::int16_t* planes, std::int32_t stride, std::int32_t channels,
             const RowLists& lists, std::int32_t x0, std::int32_t x1, std::uint8_t* out,
             [[maybe_unused]] VectorWidth width) {
    const bool three = channels == 3;
#if defined(__x86_64__)
    if (width == VectorWidth::Sse2) {
        three ? rowPassVector<3>(planes, stride, lists, x0, x1, out)
              : rowPassVector<1>(planes, stride, lists, x0, x1, out);
        return;
    }
#endif
    three ? rowPassPlain<3>(planes, stride, lists, x0, x1, out)
          : rowPassPlain<1>(planes, stride, lists, x0, x1, out);
}

void columnSums(const std::uint8_t* rows, std::size_t rowBytes, const std::int32_t* weights,
                std::int32_t count, std::int32_t values, std::int32_t* sums,
                [[maybe_unused]] VectorWidth width) {
    std::int32_t v = 0;
#if defined(__x86_64__)
    if (width != VectorWidth::None) {
        for (; v + 16 <= values; v += 16) {
            columnBlock(rows + v, rowBytes, weights, count, sums + v);
        }
    }
#endif
    columnPlain(rows, rowBytes, weights, count, v, values, sums);
}

} // namespace fotoplex::resample
