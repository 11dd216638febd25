#pragma once

#include "engine/DraftSize.h"
#include "engine/Picture.h"
#include "engine/codecs/jpeg/JpegTypes.h"
#include "engine/input/Decode.h"

#include <cstdint>
#include <span>

namespace fotoplex {

// The reduced scales (in eighths) a draft read may use: those libjpeg-turbo decodes faster
// than the whole picture.
inline constexpr unsigned int kDraftScales[] = {1, 2, 4};

// Reads a JPEG held in memory into 24-bit RGB, whatever its colour space (greyscale, RGB,
// YCbCr, CMYK and YCCK, Adobe-inverted CMYK included). Damaged or cut data gives Incomplete
// with the rows read before the damage (the rest black). With headerOnly set, only `info`
// and `details` are filled. A draft size has the picture decoded at the smallest of the DCT
// scales kDraftScales / 8 that still covers it upright; `info` keeps the file's size.
DecodeResult decodeJpeg(std::span<const std::uint8_t> data, Picture& picture, DecodedInfo& info,
                        JpegDetails& details, bool headerOnly, DraftSize draft = {});

} // namespace fotoplex
