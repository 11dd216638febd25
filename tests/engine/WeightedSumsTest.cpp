// The resampler's inner sums (vector code on x86-64) against plain loops written here, on the
// lengths where lanes, pairs of rows and tails meet, and on the largest weights and values.
#include "engine/pixels/resample/WeightedSums.h"

#include "engine/pixels/resample/SplitChannels.h"

#include <cstdint>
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

TEST(WeightedSums, RowSumsOfThreePlanesAndOfOneEqualPlainSums) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    for (const bool extreme : {false, true}) {
        for (std::int32_t blocks = 1; blocks <= 9; ++blocks) {
            const std::int32_t length = blocks * 8;
            const std::int32_t stride = length + 3; // planes not 16-byte apart
            std::vector<std::int16_t> planes(static_cast<std::size_t>(3 * stride) + 1);
            for (auto& v : planes) {
                v = static_cast<std::int16_t>(extreme ? 255 : byte(random));
            }
            const auto weights = randomWeights(random, static_cast<std::size_t>(length), false);
            const std::int16_t* red = planes.data() + 1; // not aligned either
            std::int32_t expected[3] = {0, 0, 0};
            for (std::int32_t c = 0; c < 3; ++c) {
                for (std::int32_t k = 0; k < length; ++k) {
                    expected[c] += weights[static_cast<std::size_t>(k)] * red[c * stride + k];
                }
            }
            std::int32_t sums[3] = {-1, -1, -1};
            rowSums3(red, stride, weights.data(), blocks, sums);
            for (std::int32_t c = 0; c < 3; ++c) {
                EXPECT_EQ(sums[c], expected[c]) << "blocks " << blocks << " channel " << c;
            }
            EXPECT_EQ(rowSum1(red + stride, weights.data(), blocks), expected[1]);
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
                std::vector<std::int32_t> sums(static_cast<std::size_t>(values), -1);
                columnSums(rows.data(), rowBytes, weights.data(), count, values, sums.data());
                for (std::int32_t v = 0; v < values; ++v) {
                    std::int32_t expected = 0;
                    for (std::int32_t t = 0; t < count; ++t) {
                        expected += weights[static_cast<std::size_t>(t)] *
                                    rows[static_cast<std::size_t>(t) * rowBytes +
                                         static_cast<std::size_t>(v)];
                    }
                    ASSERT_EQ(sums[static_cast<std::size_t>(v)], expected)
                        << count << " rows, value " << v << " of " << values;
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
