#pragma once

// One decode per photo: a worker that has a source decoded makes, besides its own picture,
// the pictures a later job of the same build will want from that source (the thumbnail
// while the image job runs, the modern style's sharp versions). Their JPEG bytes wait in
// memory until that job reaches the file, decides it as always (questions, overwrite rule,
// build record) and then writes them instead of decoding the source again. The bytes are
// exactly what a worker of that job would write: the same read, the same steps.

#include "production/FileStamp.h"
#include "production/ProductionQueue.h"
#include "production/WorkOrder.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>

namespace fotoplex {

// The pictures made ahead in one build, held until their job takes them. Bounded: past the
// cap a picture is not held, and its job decodes the source again.
class HeldPictures {
public:
    static constexpr std::size_t kDefaultCap = std::size_t{64} << 20;

    explicit HeldPictures(std::size_t capBytes = kDefaultCap) : cap_(capBytes) {}

    // True while more bytes may be held; workers are asked for pictures ahead only then.
    bool hasRoom() const { return bytes_ < cap_; }
    // Holds a picture made from the source in the state `read`; dropped past the cap.
    void hold(MadeAhead made, const FileStamp& read);

    struct Taken {
        std::string bytes;
        FileStamp read; // the source as it was when it was read
    };
    // The bytes held for key when they answer exactly `order`; they leave the store either
    // way (an order that differs makes them useless).
    std::optional<Taken> take(const AheadKey& key, const WorkOrder& order);

    std::size_t bytes() const { return bytes_; }
    std::size_t peakBytes() const { return peak_; }

private:
    struct Entry {
        WorkOrder order;
        Taken taken;
    };

    std::size_t cap_;
    std::size_t bytes_ = 0;
    std::size_t peak_ = 0;
    std::map<AheadKey, Entry> entries_;
};

// Writes a picture made ahead as its job's worker would have written it, and says how it
// came out as a worker does (the error text when it could not be written).
FinishedFile WriteHeldPicture(std::size_t index, const std::string& output,
                              const HeldPictures::Taken& held);

// A job's turn at file `index`: when `held` has its picture made ahead for exactly `order`,
// writes it to `output`, queues it as done and says true; else the job queues a worker.
bool QueueHeldPicture(HeldPictures* held, ProductionQueue& queue, const AheadKey& key,
                      const WorkOrder& order, const std::string& output);

} // namespace fotoplex
