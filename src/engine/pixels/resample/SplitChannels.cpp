#include "engine/pixels/resample/SplitChannels.h"

#include <array>

#if defined(__x86_64__)
#include <tmmintrin.h>
#endif

namespace fotoplex::resample {
namespace {

void splitChannelsFrom(std::int32_t x, const std::uint8_t* row, std::int32_t width,
                       std::int16_t* red, std::int16_t* green, std::int16_t* blue) {
    for (; x < width; ++x) {
        red[x] = row[3 * x];
        green[x] = row[3 * x + 1];
        blue[x] = row[3 * x + 2];
    }
}

#if defined(__x86_64__)

// The byte shuffle that gathers, from the 16-byte part `part` of 16 RGB pixels, the bytes of
// channel `channel` into their pixel's place; places whose byte lies in another part get zero.
constexpr std::array<std::uint8_t, 16> gather(int channel, int part) {
    std::array<std::uint8_t, 16> order{};
    for (int x = 0; x < 16; ++x) {
        const int at = 3 * x + channel;
        order[static_cast<std::size_t>(x)] =
            at / 16 == part ? static_cast<std::uint8_t>(at % 16) : std::uint8_t{0x80};
    }
    return order;
}

constexpr std::array<std::array<std::array<std::uint8_t, 16>, 3>, 3> kGather = {{
    {gather(0, 0), gather(0, 1), gather(0, 2)},
    {gather(1, 0), gather(1, 1), gather(1, 2)},
    {gather(2, 0), gather(2, 1), gather(2, 2)},
}};

__attribute__((target("ssse3"))) __m128i load(const void* at) {
    return _mm_loadu_si128(static_cast<const __m128i*>(at));
}

// One channel of 16 pixels (three 16-byte parts) as 16 values.
__attribute__((target("ssse3"))) void gatherChannel(const __m128i parts[3], int channel,
                                                    std::int16_t* plane) {
    __m128i bytes = _mm_setzero_si128();
    for (int part = 0; part < 3; ++part) {
        const __m128i order =
            load(kGather[static_cast<std::size_t>(channel)][static_cast<std::size_t>(part)].data());
        bytes = _mm_or_si128(bytes, _mm_shuffle_epi8(parts[part], order));
    }
    const __m128i zero = _mm_setzero_si128();
    _mm_storeu_si128(reinterpret_cast<__m128i*>(plane), _mm_unpacklo_epi8(bytes, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(plane + 8), _mm_unpackhi_epi8(bytes, zero));
}

__attribute__((target("ssse3"))) void splitChannelsShuffled(const std::uint8_t* row,
                                                            std::int32_t width, std::int16_t* red,
                                                            std::int16_t* green,
                                                            std::int16_t* blue) {
    std::int32_t x = 0;
    for (; x + 16 <= width; x += 16) {
        const std::uint8_t* at = row + 3 * static_cast<std::ptrdiff_t>(x);
        const __m128i parts[3] = {load(at), load(at + 16), load(at + 32)};
        gatherChannel(parts, 0, red + x);
        gatherChannel(parts, 1, green + x);
        gatherChannel(parts, 2, blue + x);
    }
    splitChannelsFrom(x, row, width, red, green, blue);
}

#endif

} // namespace

void splitChannels(const std::uint8_t* row, std::int32_t width, std::int16_t* red,
                   std::int16_t* green, std::int16_t* blue) {
#if defined(__x86_64__)
    // Nearly every x86-64 processor has the byte shuffle; the plain loop serves the rest.
    static const bool shuffles = __builtin_cpu_supports("ssse3");
    if (shuffles) {
        splitChannelsShuffled(row, width, red, green, blue);
        return;
    }
#endif
    splitChannelsFrom(0, row, width, red, green, blue);
}

} // namespace fotoplex::resample
