// Feeds arbitrary bytes to the JPEG reader, header first, then the whole picture, then a
// reduced (DCT-scaled) picture of a quarter of the sides.
#include "FuzzLimits.h"
#include "engine/codecs/jpeg/JpegReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fotoplex;
    const std::span<const std::uint8_t> bytes(data, size);
    Picture picture;
    DecodedInfo info;
    JpegDetails details;
    if (decodeJpeg(bytes, picture, info, details, true).status == DecodeStatus::Failed) {
        return 0;
    }
    const DraftSize draft{info.width / 4 + 1, info.height / 4 + 1};
    if (decodeJpeg(bytes, picture, info, details, false).status != DecodeStatus::Failed) {
        checkPicture(picture, size);
    }
    Picture reduced;
    if (decodeJpeg(bytes, reduced, info, details, false, draft).status != DecodeStatus::Failed) {
        checkPicture(reduced, size);
    }
    return 0;
}
