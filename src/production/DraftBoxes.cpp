#include "production/DraftBoxes.h"

#include "engine/RasterImage.h"
#include "production/TResizeImageThread.h"
#include "project/PageStyle.h"
#include "project/TProject.h"

#include <algorithm>

namespace fotoplex {

std::vector<DraftBox> DraftBoxesOf(const TProject& project) {
    const TProject& p = project;
    std::vector<DraftBox> boxes;
    if (!p.DraftDecode) {
        return boxes;
    }
    const bool modern = PageStyleOf(p) == PageStyleKind::Modern;
    if (p.ResizeImages) {
        boxes.push_back({p.ImgWidth, p.ImgHeight, p.KeepImgAspect});
        if (modern) {
            boxes.push_back({p.ImgWidth * 2, p.ImgHeight * 2, false});
        }
    }
    boxes.push_back({p.ThumbWidth, p.ThumbHeight, p.KeepThumbAspect});
    if (modern) {
        boxes.push_back({p.ThumbWidth * 2, p.ThumbHeight * 2, false});
    }
    return boxes;
}

std::string DraftShaping(const TProject& project) {
    return project.DraftDecode ? " draft" : "";
}

DraftSize DraftSizeFor(const std::vector<DraftBox>& boxes, std::int32_t sourceWidth,
                       std::int32_t sourceHeight) {
    std::int64_t width = 0;
    std::int64_t height = 0;
    for (const DraftBox& box : boxes) {
        const ResampleRequest request = boxRequest(box.width, box.height, box.keepAspect);
        const ImageSize size =
            RasterImage::ResampledSize(sourceWidth, sourceHeight, request.width, request.height);
        width = std::max<std::int64_t>(width, size.width);
        height = std::max<std::int64_t>(height, size.height);
    }
    if (width <= 0 || height <= 0 || 2 * width >= sourceWidth || 2 * height >= sourceHeight) {
        return {}; // nothing to gain: the whole picture
    }
    return {static_cast<std::int32_t>(2 * width), static_cast<std::int32_t>(2 * height)};
}

} // namespace fotoplex
