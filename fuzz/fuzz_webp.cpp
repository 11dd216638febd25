// Feeds arbitrary bytes to the WebP reader, header first, then the whole picture, then a
// picture scaled to a quarter of the sides while decoded.
#include "FuzzLimits.h"
#include "engine/codecs/webp/WebpReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fotoplex;
    const auto whole = [](std::span<const std::uint8_t> bytes, Picture& picture, DecodedInfo& info,
                          bool headerOnly) { return decodeWebp(bytes, picture, info, headerOnly); };
    fuzzReader(data, size, whole);
    const std::span<const std::uint8_t> bytes(data, size);
    DecodedInfo info;
    Picture reduced;
    if (decodeWebp(bytes, reduced, info, true).status == DecodeStatus::Failed) {
        return 0;
    }
    const DraftSize draft{info.width / 4 + 1, info.height / 4 + 1};
    if (decodeWebp(bytes, reduced, info, false, draft).status != DecodeStatus::Failed) {
        checkPicture(reduced, size);
    }
    return 0;
}
