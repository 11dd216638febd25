#include "production/SharpSizes.h"

#include <algorithm>

namespace fotoplex {

namespace {

std::int32_t scaled(std::int64_t length, std::int64_t numerator, std::int64_t denominator) {
    const std::int64_t value = (length * numerator + denominator / 2) / denominator;
    return static_cast<std::int32_t>(std::max<std::int64_t>(1, value));
}

} // namespace

PixelSize FitBothSides(PixelSize source, PixelSize box) {
    if (source.width <= 0 || source.height <= 0) {
        return box;
    }
    // Height-bound when the source is relatively taller than the box.
    if (std::int64_t{source.width} * box.height <= std::int64_t{source.height} * box.width) {
        return {scaled(source.width, box.height, source.height), box.height};
    }
    return {box.width, scaled(source.height, box.width, source.width)};
}

std::optional<PixelSize> SharpSize(PixelSize source, PixelSize shown, PixelSize box,
                                   bool keepAspect) {
    const PixelSize twice{box.width * 2, box.height * 2};
    const PixelSize wanted = keepAspect ? FitBothSides(source, twice) : twice;
    if (wanted.width <= source.width && wanted.height <= source.height) {
        return wanted.width > shown.width ? std::optional(wanted) : std::nullopt;
    }
    if (keepAspect && source.width > shown.width && source.height > shown.height) {
        return source;
    }
    return std::nullopt;
}

} // namespace fotoplex
