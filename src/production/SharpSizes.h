#pragma once

// The sizes of the modern style's pictures: boxes bounded on both sides, and the sharp
// version of a picture at twice its box, never past its source.

#include <cstdint>
#include <optional>

namespace fotoplex {

struct PixelSize {
    std::int32_t width = 0;
    std::int32_t height = 0;

    bool operator==(const PixelSize&) const = default;
};

// The largest size of the source's proportions inside the box (each side at least 1).
PixelSize FitBothSides(PixelSize source, PixelSize box);

// The sharp version of a picture shown at `shown`, made from a source of `source` pixels
// into a box twice `box`: the fitted size when the source has that many pixels, else (with
// the aspect kept) the source's own size when that is still larger than shown; nothing
// when the source has no more pixels to give.
std::optional<PixelSize> SharpSize(PixelSize source, PixelSize shown, PixelSize box,
                                   bool keepAspect);

} // namespace fotoplex
