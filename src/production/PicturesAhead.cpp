#include "production/PicturesAhead.h"

#include "base/WholeFile.h"

#include <algorithm>
#include <exception>

namespace fotoplex {

void HeldPictures::hold(MadeAhead made, const FileStamp& read) {
    if (bytes_ + made.bytes.size() > cap_) {
        return;
    }
    bytes_ += made.bytes.size();
    peak_ = std::max(peak_, bytes_);
    const auto old = entries_.find(made.key);
    if (old != entries_.end()) {
        bytes_ -= old->second.taken.bytes.size();
        entries_.erase(old);
    }
    entries_.emplace(made.key, Entry{std::move(made.order), Taken{std::move(made.bytes), read}});
}

std::optional<HeldPictures::Taken> HeldPictures::take(const AheadKey& key, const WorkOrder& order) {
    const auto found = entries_.find(key);
    if (found == entries_.end()) {
        return std::nullopt;
    }
    Entry entry = std::move(found->second);
    entries_.erase(found);
    bytes_ -= entry.taken.bytes.size();
    if (!(entry.order == order)) {
        return std::nullopt;
    }
    return std::move(entry.taken);
}

FinishedFile WriteHeldPicture(std::size_t index, const std::string& output,
                              const HeldPictures::Taken& held) {
    FinishedFile finished;
    finished.index = index;
    finished.output = output;
    finished.produced = true;
    finished.sourceStamp = held.read;
    try {
        WriteFileWhole(output, held.bytes, "Cannot write file");
    } catch (const std::exception& e) {
        finished.error = e.what();
    }
    return finished;
}

bool QueueHeldPicture(HeldPictures* held, ProductionQueue& queue, const AheadKey& key,
                      const WorkOrder& order, const std::string& output) {
    if (held == nullptr) {
        return false;
    }
    const std::optional<HeldPictures::Taken> taken = held->take(key, order);
    if (!taken) {
        return false;
    }
    queue.addFinished(WriteHeldPicture(key.index, output, *taken));
    queue.handBackDone();
    return true;
}

} // namespace fotoplex
