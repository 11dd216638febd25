// The resampler's inner sums (vector code on x86-64) against plain loops written here, on the
// lengths where lanes, pairs of rows and tails meet, and on the largest weights and values.
#include "engine/pixels/resample/WeightedSums.h"

#include "engine/pixels/resample/SplitChannels.h"

#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace fotoplex::resample {
namespace {

std::vector<std::int16_t> randomWeights(std::mt19937& random, std::size_t count, bool extreme) {
    std::uniform_int_distribution<int> any(-32768, 32767);
    std::vector<std::int16_t> weights(count);
    for (std::size_t i = 0; i < count; ++i) {
        weights[i] = extreme ? static_cast<std::int16_t>(i % 2 == 0 ? 32767 : -32768)
                             : static_cast<std::int16_t>(any(random) / 8);
    }
    return weights;
}

// Every vector width this processor can run, the plain loops first.
std::vector<VectorWidth> widthsHere() {
    std::vector<VectorWidth> widths{VectorWidth::None};
    if (widestVectors() >= VectorWidth::Sse2) {
        widths.push_back(VectorWidth::Sse2);
    }
    return widths;
}

TEST(WeightedSums, RowPassEqualsPlainSumsForEveryBlockCountChannelCountAndWidth) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> kernel(-300, 3000); // mostly positive, as filters are
    for (const bool extreme : {false, true}) {
        // Lists of 1 ... 9 blocks, each starting one value further: 16-value steps, an
        // 8-value tail, and loads at every alignment.
        std::vector<std::int32_t> first;
        std::vector<std::int32_t> blocks;
        std::vector<std::int32_t> offset;
        std::vector<std::int16_t> weights;
        std::vector<Divisor> divisors;
        for (std::int32_t b = 1; b <= 9; ++b) {
            first.push_back(b);
            blocks.push_back(b);
            offset.push_back(static_cast<std::int32_t>(weights.size()));
            std::int32_t sum = 0;
            std::int64_t positive = 0;
            // Every third list leans negative (sums below zero give 0).
            const int sign = b % 3 == 1 ? -1 : 1;
            for (std::int32_t k = 0; k < 8 * b; ++k) {
                // Extreme weights alternate +32767 and -32768: with 255 everywhere the sums
                // run far from zero and back, which an overflowing lane would show.
                const auto w = static_cast<std::int16_t>(extreme ? (k % 2 == 0 ? 32767 : -32768)
                                                                 : sign * kernel(random));
                weights.push_back(w);
                sum += w;
                positive += w > 0 ? w : 0;
            }
            if (extreme) {
                divisors.push_back(Divisor{Divisor::Mode::Divide, -4 * b, 0});
            } else if (b % 3 == 0) {
                divisors.push_back(makeDivisor(1, 1)); // a reciprocal of 2^32
            } else {
                divisors.push_back(makeDivisor(std::abs(sum), positive));
            }
        }
        const RowLists lists{first.data(), blocks.data(), offset.data(), weights.data(),
                             divisors.data()};
        const std::int32_t stride = 9 + 72 + 3; // planes not 16 bytes apart
        std::vector<std::int16_t> planes(static_cast<std::size_t>(3 * stride));
        for (auto& v : planes) {
            v = static_cast<std::int16_t>(extreme ? 255 : byte(random));
        }
        for (const std::int32_t channels : {1, 3}) {
            std::vector<int> expected;
            for (std::size_t i = 0; i < first.size(); ++i) {
                for (std::int32_t c = 0; c < channels; ++c) {
                    std::int32_t s = 0;
                    for (std::int32_t k = 0; k < 8 * blocks[i]; ++k) {
                        s += weights[static_cast<std::size_t>(offset[i] + k)] *
                             planes[static_cast<std::size_t>(c * stride + first[i] + k)];
                    }
                    expected.push_back(divisors[i].apply(s));
                }
            }
            for (const VectorWidth width : widthsHere()) {
                // Lists 2 ... 8 only: the first and last are left out, and untouched.
                std::vector<std::uint8_t> out(expected.size(), 77);
                rowPass(planes.data(), stride, channels, lists, 1, 8, out.data() + channels, width);
                for (std::size_t v = 0; v < out.size(); ++v) {
                    const bool inside = v >= static_cast<std::size_t>(channels) &&
                                        v < static_cast<std::size_t>(8 * channels);
                    EXPECT_EQ(out[v], inside ? expected[v] : 77)
                        << "width " << static_cast<int>(width) << ", " << channels
                        << " channels, value " << v << (extreme ? ", extreme" : "");
                }
            }
        }
    }
}

TEST(WeightedSums, ColumnSumsEqualPlainSumsForOddRowCountsTailsAndExtremeWeights) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> byte(0, 255);
    for (const bool extreme : {false, true}) {
        for (const std::int32_t count : {1, 2, 3, 4, 7, 12, 37}) {
            for (const std::int32_t values : {1, 15, 16, 17, 33, 64, 70}) {
                const auto rowBytes = static_cast<std::size_t>(values + 5);
                std::vector<std::uint8_t> rows(rowBytes * static_cast<std::size_t>(count));
                for (auto& v : rows) {
                    v = static_cast<std::uint8_t>(extreme ? 255 : byte(random));
                }
                const auto narrow = randomWeights(random, static_cast<std::size_t>(count), extreme);
                // Extreme weights alternate +32767 and -32768: with 255 everywhere the
                // sums run far from zero and back, which an overflowing lane would show.
                std::vector<std::int32_t> weights(narrow.begin(), narrow.end());
                for (const VectorWidth width : widthsHere()) {
                    std::vector<std::int32_t> sums(static_cast<std::size_t>(values), -1);
                    columnSums(rows.data(), rowBytes, weights.data(), count, values, sums.data(),
                               width);
                    for (std::int32_t v = 0; v < values; ++v) {
                        std::int32_t expected = 0;
                        for (std::int32_t t = 0; t < count; ++t) {
                            expected += weights[static_cast<std::size_t>(t)] *
                                        rows[static_cast<std::size_t>(t) * rowBytes +
                                             static_cast<std::size_t>(v)];
                        }
                        ASSERT_EQ(sums[static_cast<std::size_t>(v)], expected)
                            << count << " rows, value " << v << " of " << values << ", width "
                            << static_cast<int>(width);
                    }
                }
            }
        }
    }
}

TEST(SplitChannels, EveryWidthAroundTheSixteenPixelStepsGivesEachChannelInPlace) {
    for (std::int32_t width = 0; width <= 50; ++width) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>(3 * width) + 1);
        for (std::size_t i = 0; i < row.size(); ++i) {
            row[i] = static_cast<std::uint8_t>(i * 7 + 200);
        }
        const std::uint8_t* pixels = row.data() + 1; // an odd address
        const auto planeSize = static_cast<std::size_t>(width) + 1;
        std::vector<std::int16_t> red(planeSize, -1);
        std::vector<std::int16_t> green(planeSize, -1);
        std::vector<std::int16_t> blue(planeSize, -1);
        splitChannels(pixels, width, red.data(), green.data(), blue.data());
        for (std::int32_t x = 0; x < width; ++x) {
            const auto at = static_cast<std::size_t>(x);
            ASSERT_EQ(red[at], pixels[3 * at]) << "width " << width << " x " << x;
            ASSERT_EQ(green[at], pixels[3 * at + 1]) << "width " << width << " x " << x;
            ASSERT_EQ(blue[at], pixels[3 * at + 2]) << "width " << width << " x " << x;
        }
        EXPECT_EQ(red[static_cast<std::size_t>(width)], -1)
            << "wrote past the row, width " << width;
    }
}

} // namespace
} // namespace fotoplex::resample
