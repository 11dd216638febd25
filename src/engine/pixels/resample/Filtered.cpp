#include "engine/pixels/resample/Filtered.h"

#include "engine/pixels/resample/AxisWeights.h"
#include "engine/pixels/resample/Bands.h"
#include "engine/pixels/resample/BilevelRows.h"
#include "engine/pixels/resample/Parts.h"
#include "engine/pixels/resample/RowSums.h"
#include "engine/pixels/resample/SplitChannels.h"
#include "engine/pixels/resample/WeightedSums.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace fotoplex::resample {
namespace {

// The row pass reads each list in blocks of kBlock weights, padded with zeros, from planes of
// 16-bit channel values padded at the end: each block is one vector multiply-add a channel
// (WeightedSums). The padding multiplies zeros by zeros and changes no sum.
constexpr std::int32_t kBlock = 8;

template <typename Weight> struct BlockWeights {
    std::vector<std::int32_t> first;
    std::vector<std::int32_t> blocks;
    std::vector<std::int32_t> offset;
    std::vector<Weight> weights;
};

template <typename Weight> BlockWeights<Weight> blockWeights(const AxisWeights& axis) {
    BlockWeights<Weight> out;
    out.first = axis.first;
    const std::size_t lists = axis.first.size();
    out.blocks.resize(lists);
    out.offset.resize(lists);
    for (std::size_t i = 0; i < lists; ++i) {
        const std::int32_t count = axis.count[i];
        const std::int32_t blocks = (count + kBlock - 1) / kBlock;
        out.blocks[i] = blocks;
        out.offset[i] = static_cast<std::int32_t>(out.weights.size());
        out.weights.resize(out.weights.size() + static_cast<std::size_t>(blocks * kBlock), 0);
        for (std::int32_t t = 0; t < count; ++t) {
            out.weights[static_cast<std::size_t>(out.offset[i] + t)] =
                static_cast<Weight>(axis.weights[static_cast<std::size_t>(axis.offset[i] + t)]);
        }
    }
    return out;
}

// Merged weights stay far inside 16 bits (a list's weights add up, in absolute value, to a
// few thousand at most); this confirms it before the narrow form is used.
bool fitsInt16(const AxisWeights& axis) {
    for (const std::int32_t w : axis.weights) {
        if (w < INT16_MIN || w > INT16_MAX) {
            return false;
        }
    }
    return true;
}

// C planes of one source row, each `stride` values long, its last kBlock values zero.
struct RowPlanes {
    std::int32_t stride = 0;
    std::vector<std::int16_t> values;
};

template <int C> void fillPlanes(const Picture& source, std::int32_t y, RowPlanes& planes) {
    std::int16_t* plane = planes.values.data();
    if constexpr (C == 3) {
        std::int16_t* green = plane + planes.stride;
        splitChannels(source.row(y), source.width, plane, green, green + planes.stride);
    } else {
        const std::uint8_t* row = source.row(y);
        for (std::int32_t x = 0; x < source.width; ++x) {
            plane[x] = bitAt(row, x) ? 255 : 0;
        }
    }
}

// First pass over one source row: destination columns x0 ... x1 - 1, C channels a pixel.
template <int C>
void horizontalRow(const RowPlanes& planes, const BlockWeights<std::int16_t>& lists,
                   const std::vector<Divisor>& divisors, std::int32_t x0, std::int32_t x1,
                   std::uint8_t* out) {
    const RowLists narrow{lists.first.data(), lists.blocks.data(), lists.offset.data(),
                          lists.weights.data(), divisors.data()};
    rowPass(planes.values.data(), planes.stride, C, narrow, x0, x1, out);
}

// The same with 32-bit weights, which no gallery size needs.
template <int C>
void horizontalRow(const RowPlanes& planes, const BlockWeights<std::int32_t>& lists,
                   const std::vector<Divisor>& divisors, std::int32_t x0, std::int32_t x1,
                   std::uint8_t* out) {
    for (std::int32_t i = x0; i < x1; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const std::int32_t* w = lists.weights.data() + lists.offset[at];
        const std::int16_t* values = planes.values.data() + lists.first[at];
        for (std::int32_t c = 0; c < C; ++c) {
            std::int32_t s = 0;
            for (std::int32_t k = 0; k < lists.blocks[at] * kBlock; ++k) {
                s += w[k] * values[c * planes.stride + k];
            }
            *out++ = divisors[at].apply(s);
        }
    }
}

// Turns the sums of one destination row into channel values. A grey intermediate (C = 1)
// fills all three channels of the destination.
template <int C>
void finishRow(const std::int32_t* sums, std::int32_t values, const Divisor& divisor,
               std::uint8_t* out) {
    for (std::int32_t v = 0; v < values; ++v) {
        store<C>(out, v, divisor.apply(sums[v]));
    }
}

// Second pass over destination rows y0 ... y1 - 1: every row adds whole intermediate rows
// times one weight, so the memory is read in the order it lies.
template <int C, typename Weight>
void verticalRows(const std::uint8_t* intermediate, std::int32_t band, const AxisWeights& axis,
                  std::int32_t x0, std::int32_t y0, std::int32_t y1,
                  std::vector<std::int32_t>& sums, Picture& destination) {
    const std::int32_t values = band * C;
    const auto rowBytes = static_cast<std::size_t>(values);
    for (std::int32_t y = y0; y < y1; ++y) {
        const auto at = static_cast<std::size_t>(y);
        const std::int32_t* w = axis.weights.data() + axis.offset[at];
        const std::uint8_t* first =
            intermediate + static_cast<std::size_t>(axis.first[at]) * rowBytes;
        if constexpr (std::is_same_v<Weight, std::int16_t>) {
            columnSums(first, rowBytes, w, axis.count[at], values, sums.data());
        } else { // 32-bit weights, which no gallery size needs
            std::fill(sums.begin(), sums.begin() + values, 0);
            for (std::int32_t t = 0; t < axis.count[at]; ++t) {
                addWeightedRow(sums.data(), first + static_cast<std::size_t>(t) * rowBytes, values,
                               w[t]);
            }
        }
        finishRow<C>(sums.data(), values, axis.divisors[at],
                     destination.row(y) + static_cast<std::size_t>(x0) * 3);
    }
}

// Each band of destination columns is made in two passes, each split into `parts` ranges of
// rows that run at once: source rows for the first pass, destination rows for the second.
// Every part has its own scratch rows, and the ranges write disjoint rows.
template <int C, typename Weight>
void resampleBands(const Picture& source, const AxisWeights& horizontal,
                   const AxisWeights& vertical, std::int32_t threads, Picture& destination) {
    const BlockWeights<Weight> lists = blockWeights<Weight>(horizontal);
    const std::int32_t band = bandWidth(destination.width, source.height);
    const std::int32_t rowParts = std::clamp(threads, 1, source.height);
    const std::int32_t columnParts = std::clamp(threads, 1, destination.height);
    std::vector<RowPlanes> planes(static_cast<std::size_t>(rowParts));
    for (RowPlanes& p : planes) {
        p.stride = source.width + kBlock;
        p.values.assign(static_cast<std::size_t>(p.stride) * C, 0);
    }
    std::vector<std::vector<std::int32_t>> sums(
        static_cast<std::size_t>(columnParts),
        std::vector<std::int32_t>(static_cast<std::size_t>(band) * C));
    // Every byte of the intermediate is written by the first pass before the second reads it.
    const auto intermediate = std::make_unique_for_overwrite<std::uint8_t[]>(
        static_cast<std::size_t>(band) * C * static_cast<std::size_t>(source.height));
    for (std::int32_t x0 = 0; x0 < destination.width; x0 += band) {
        const std::int32_t x1 = std::min(destination.width, x0 + band);
        const auto rowBytes = static_cast<std::size_t>(x1 - x0) * C;
        forEachPart(
            source.height, rowParts, [&](std::int32_t part, std::int32_t y0, std::int32_t y1) {
                RowPlanes& own = planes[static_cast<std::size_t>(part)];
                for (std::int32_t y = y0; y < y1; ++y) {
                    fillPlanes<C>(source, y, own);
                    horizontalRow<C>(own, lists, horizontal.divisors, x0, x1,
                                     intermediate.get() + rowBytes * static_cast<std::size_t>(y));
                }
            });
        forEachPart(destination.height, columnParts,
                    [&](std::int32_t part, std::int32_t y0, std::int32_t y1) {
                        verticalRows<C, Weight>(intermediate.get(), x1 - x0, vertical, x0, y0, y1,
                                                sums[static_cast<std::size_t>(part)], destination);
                    });
    }
}

template <int C>
void resampleBands(const Picture& source, const AxisWeights& horizontal,
                   const AxisWeights& vertical, std::int32_t threads, Picture& destination) {
    if (fitsInt16(horizontal) && fitsInt16(vertical)) {
        resampleBands<C, std::int16_t>(source, horizontal, vertical, threads, destination);
    } else {
        resampleBands<C, std::int32_t>(source, horizontal, vertical, threads, destination);
    }
}

} // namespace

Picture resampleFiltered(const Picture& source, std::int32_t width, std::int32_t height,
                         const Kernel& kernel, std::int32_t threads) {
    Picture destination = makePicture(width, height, PixelFormat::Rgb24);
    if (source.width < 2 && source.height < 2) {
        return destination;
    }
    const AxisWeights horizontal =
        buildAxisWeights(kernel, axisScale(source.width, width), source.width, width);
    const AxisWeights vertical =
        buildAxisWeights(kernel, axisScale(source.height, height), source.height, height);
    if (source.format == PixelFormat::Rgb24) {
        resampleBands<3>(source, horizontal, vertical, threads, destination);
    } else {
        resampleBands<1>(source, horizontal, vertical, threads, destination);
    }
    return destination;
}

} // namespace fotoplex::resample
