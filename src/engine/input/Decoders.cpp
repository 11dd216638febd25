#include "engine/input/Decoders.h"

#include "engine/codecs/heif/HeifReader.h"
#include "engine/codecs/jp2/Jp2Reader.h"
#include "engine/codecs/jpeg/JpegReader.h"
#include "engine/codecs/png/PngReader.h"
#include "engine/codecs/tiff/TiffReader.h"
#include "engine/codecs/webp/WebpReader.h"
#include "engine/metadata/Exif.h"
#include "engine/pixels/Orientation.h"

#include <utility>

namespace fotoplex {

DecodeResult decodeAs(FileFormat format, std::span<const std::uint8_t> data, Picture& picture,
                      DecodedInfo& info, JpegDetails& jpeg, bool headerOnly, DraftSize draft) {
    info.reduced = false;
    switch (format) {
    case FileFormat::Jpeg:
        return decodeJpeg(data, picture, info, jpeg, headerOnly, draft);
    case FileFormat::Gif:
        return decodeGif(data, picture, info, headerOnly);
    case FileFormat::Png:
        return decodePng(data, picture, info, headerOnly);
    case FileFormat::Tiff:
        return decodeTiff(data, picture, info, headerOnly);
    case FileFormat::Bmp:
        return decodeBmp(data, picture, info, headerOnly);
    case FileFormat::Pcx:
        return decodePcx(data, picture, info, headerOnly);
    case FileFormat::Pnm:
        return decodePnm(data, picture, info, headerOnly);
    case FileFormat::Heif:
    case FileFormat::Avif:
        return decodeHeif(data, picture, info, headerOnly);
    case FileFormat::WebP:
        return decodeWebp(data, picture, info, headerOnly, draft);
    case FileFormat::Jp2:
        return decodeJp2(data, picture, info, headerOnly);
    case FileFormat::Tga:
        return decodeTga(data, picture, info, headerOnly);
    case FileFormat::Ico:
        return decodeIco(data, picture, info, headerOnly);
    case FileFormat::Unknown:
        break;
    }
    return {DecodeStatus::Failed, "no reader for this format"};
}

DecodeResult decodeUpright(FileFormat format, std::span<const std::uint8_t> data, Picture& picture,
                           DecodedInfo& info, JpegDetails& jpeg, bool headerOnly, DraftSize draft) {
    DecodeResult result = decodeAs(format, data, picture, info, jpeg, headerOnly, draft);
    if (result.status == DecodeStatus::Failed || info.orientation == 1) {
        return result;
    }
    if (!headerOnly) {
        turnUpright(picture, info.orientation);
        setExifOrientationUpright(info.exif); // the EXIF block carried from a PNG or WebP
    }
    if (orientationSwapsSides(info.orientation)) {
        std::swap(info.width, info.height);
    }
    return result;
}

} // namespace fotoplex
