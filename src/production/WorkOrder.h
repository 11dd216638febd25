#pragma once

// What the jobs hand to a resize worker and what comes back.

#include "base/MetadataChoice.h"
#include "engine/pixels/AlphaFlatten.h"
#include "production/FileStamp.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fotoplex {

// A box that a picture of the build is made into from a source. With draft decoding every
// worker reads the source at the smallest size that still has two source pixels for each
// pixel of the largest of them, so that the bytes do not depend on which job reads it.
struct DraftBox {
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool keepAspect = false;

    bool operator==(const DraftBox&) const = default;
};

// What one worker makes: the source read, resized into the box and written as JPEG.
struct WorkOrder {
    std::string source;
    std::int32_t boxWidth = 0;
    std::int32_t boxHeight = 0;
    bool keepAspect = false;
    std::int32_t filter = 0;
    std::int32_t quality = 75;
    bool progressive = false;
    MetadataChoice metadata = MetadataChoice::All;
    std::optional<Rgb> matte; // transparent areas laid onto this colour
    // Draft decoding: every box made from the source in this build; empty: read it whole.
    std::vector<DraftBox> draftBoxes;

    bool operator==(const WorkOrder&) const = default;
};

// Which later picture of a listed file a picture made ahead stands for.
enum class AheadKind { Thumbnail, SharpImage, SharpThumbnail };

struct AheadKey {
    AheadKind kind = AheadKind::Thumbnail;
    std::size_t index = 0; // in the file list

    auto operator<=>(const AheadKey&) const = default;
};

// The modern style's sharp version of a picture: twice the project's box, never past the
// source (see SharpSize).
struct SharpSettings {
    std::int32_t boxWidth = 0; // the project's box, before any fitting
    std::int32_t boxHeight = 0;
    bool keepAspect = false;
};

// A picture for a later job, made from the same decoded source as the worker's own. For a
// thumbnail, `order` is the thumbnail job's order. For a sharp version, `order` is the order
// of the picture it sharpens and `sharp` says how its size follows; the worker finds that
// size once it knows the source's.
struct AheadRequest {
    AheadKey key;
    WorkOrder order;
    std::optional<SharpSettings> sharp;
};

// A picture made ahead: the order it answers (for a sharp version its own) and its JPEG bytes.
struct MadeAhead {
    AheadKey key;
    WorkOrder order;
    std::string bytes;
};

// One file of the list, handed back to the job once its work is done.
struct FinishedFile {
    std::size_t index = 0;
    std::string output;
    bool produced = false;            // a worker made it
    std::optional<std::string> error; // what ended the worker early
    bool readInPart = false;          // the source was read only in part
    FileStamp sourceStamp;            // the source as the worker began reading it
    std::vector<MadeAhead> ahead;     // pictures made for later jobs from the same read
};

} // namespace fotoplex
