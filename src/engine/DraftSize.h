#pragma once

#include "engine/pixels/Orientation.h"

#include <cstdint>
#include <utility>

namespace fotoplex {

// The least upright size a caller needs from a picture it will make smaller anyway. A reader
// that can decode at a reduced size gives the smallest it can that is at least this large; a
// side of 0 or less asks for the full size.
struct DraftSize {
    std::int32_t width = 0;
    std::int32_t height = 0;

    bool fullSize() const { return width <= 0 || height <= 0; }
};

// The draft as the file stores its pixels: the sides exchanged for an orientation that turns
// a quarter.
inline DraftSize storedDraft(DraftSize upright, std::uint16_t orientation) {
    if (orientationSwapsSides(orientation)) {
        std::swap(upright.width, upright.height);
    }
    return upright;
}

} // namespace fotoplex
