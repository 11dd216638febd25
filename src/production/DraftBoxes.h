#pragma once

// Draft decoding (the project's DraftDecode): a JPEG or WebP source is read at a reduced
// size that still has at least two source pixels for each pixel of the largest picture the
// build makes from it, so that the resampling filter keeps working from more than it gives.
// The size depends only on the settings and the source, never on which job reads it.

#include "engine/DraftSize.h"
#include "production/WorkOrder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fotoplex {

class TProject;

// Every box the build makes a picture of a source into (the image when resizing, the
// thumbnail, the modern style's sharp versions at twice their box); none without draft
// decoding.
std::vector<DraftBox> DraftBoxesOf(const TProject& project);

// What the build record adds to a picture's settings: draft pictures are other pictures.
std::string DraftShaping(const TProject& project);

// The least upright size to read a source of sourceWidth x sourceHeight at: twice the
// largest picture made into the boxes, on each side. Full size without boxes.
DraftSize DraftSizeFor(const std::vector<DraftBox>& boxes, std::int32_t sourceWidth,
                       std::int32_t sourceHeight);

} // namespace fotoplex
