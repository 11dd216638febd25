#include "production/TResizeImageThread.h"

#include "base/Error.h"
#include "base/WholeFile.h"
#include "engine/metadata/MetadataFilter.h"
#include "production/DraftBoxes.h"
#include "production/SharpSizes.h"

#include <exception>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace fotoplex {

namespace {

void lowerThisThreadsPriority() {
    const auto thread = static_cast<id_t>(::syscall(SYS_gettid));
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, thread);
    if (errno == 0) {
        ::setpriority(PRIO_PROCESS, thread, nice + 1);
    }
}

// Below this many source pixels a resize is over before more threads would pay.
constexpr std::int64_t kSplitPixels = std::int64_t{1} << 20;
constexpr int kMostBorrowed = 15;

// The filter is one byte; a value past the last filter is Resample's business.
TResampleFilter filterByte(std::int32_t filter) {
    return static_cast<TResampleFilter>(filter & 0xFF);
}

int coresWorthBorrowing(const Picture& source) {
    const std::int64_t pixels = std::int64_t{source.width} * source.height;
    return pixels >= kSplitPixels ? kMostBorrowed : 0;
}

} // namespace

ResampleRequest boxRequest(std::int32_t boxWidth, std::int32_t boxHeight, bool keepAspect) {
    if (!keepAspect) {
        return {boxWidth, boxHeight};
    }
    if (boxWidth < boxHeight) {
        return {-1, boxHeight};
    }
    return {boxWidth, -1};
}

void clearReadOnly(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && (info.st_mode & S_IWUSR) == 0) {
        ::chmod(path.c_str(), (info.st_mode & 07777) | S_IWUSR);
    }
}

TResizeImageThread::TResizeImageThread(MainThread& mainThread, std::atomic<bool>& workerDone)
    : Picture(std::make_unique<RasterImage>()), mainThread_(mainThread), workerDone_(workerDone) {
    Picture->AutoUndo = false;
}

TResizeImageThread::~TResizeImageThread() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

void TResizeImageThread::Resume() {
    thread_ = std::thread([this] {
        lowerThisThreadsPriority();
        Execute();
    });
}

void TResizeImageThread::Execute() {
    try {
        produce();
    } catch (const std::exception& e) {
        error_ = e.what();
    } catch (...) {
        error_ = "unknown error";
    }
    finish();
}

void resizeIntoBox(RasterImage& picture, std::int32_t boxWidth, std::int32_t boxHeight,
                   bool keepAspect, std::int32_t filter, std::int32_t threads) {
    const ResampleRequest request = boxRequest(boxWidth, boxHeight, keepAspect);
    picture.Resample(request.width, request.height, filterByte(filter), threads);
}

std::string jpegOutputBytes(RasterImage& picture, std::int32_t quality, bool progressive) {
    picture.FileParams.Quality = quality;
    picture.FileParams.Progressive = progressive;
    picture.Incomplete = false;
    return picture.JpegBytes();
}

void writeJpegOutput(RasterImage& picture, const std::string& output, std::int32_t quality,
                     bool progressive) {
    std::string bytes;
    try {
        bytes = jpegOutputBytes(picture, quality, progressive);
    } catch (const Error& error) {
        throw Error("Cannot write file " + output + ": " + error.what());
    }
    WriteFileWhole(output, bytes, "Cannot write file");
}

void TResizeImageThread::produce() {
    sourceStamp_ = FileStamp::of(Source);
    try {
        readSource();
    } catch (const Error&) {
        removeOutput();
        throw;
    }
    if (Picture->picture().empty()) {
        // Nothing was read: there is nothing to write either.
        removeOutput();
        throw Error(Picture->IncompleteReason.empty() ? "no picture in the file"
                                                      : Picture->IncompleteReason);
    }
    readInPart_ = Picture->Incomplete;
    if (Matte && !Picture->picture().alpha.empty()) {
        fotoplex::Picture flat = Picture->picture();
        FlattenOnto(flat, *Matte);
        Picture->assignPicture(std::move(flat));
    }
    if (!readInPart_) {
        makeAhead();
    }
    {
        const SpareCores::Loan loan(Cores, coresWorthBorrowing(Picture->picture()));
        const auto [width, height] = sizeFor(BoxWidth, BoxHeight, KeepAspect);
        Picture->Resample(width, height, filterByte(Filter), 1 + loan.count());
    }
    if (Picture->picture().empty()) {
        removeOutput();
        throw Error("resized to nothing in a box of " + std::to_string(BoxWidth) + " x " +
                    std::to_string(BoxHeight) + " pixels");
    }
    auto& markers = Picture->FileParams.Markers;
    markers = markersFor(std::move(markers), Metadata);
    writeJpegOutput(*Picture, Output, Quality, Progressive);
}

void TResizeImageThread::readSource() {
    if (DraftBoxes.empty()) {
        Picture->ReadPictureFile(Source);
        return;
    }
    RasterImage header;
    header.ReadFileHeader(Source);
    if (header.FileParams.Format == FileFormat::Unknown) {
        Picture->ReadPictureFile(Source); // the reader says why
        return;
    }
    Picture->ReadPictureFile(
        Source, DraftSizeFor(DraftBoxes, header.FileParams.Width, header.FileParams.Height));
}

std::pair<std::int32_t, std::int32_t>
TResizeImageThread::sizeFor(std::int32_t boxWidth, std::int32_t boxHeight, bool keepAspect) const {
    const ResampleRequest box = boxRequest(boxWidth, boxHeight, keepAspect);
    const TFileParams& file = Picture->FileParams;
    const bool reduced = Picture->width() != file.Width || Picture->height() != file.Height;
    if (!reduced || Picture->picture().empty()) {
        return {box.width, box.height};
    }
    const ImageSize size =
        RasterImage::ResampledSize(file.Width, file.Height, box.width, box.height);
    return {size.width, size.height};
}

void TResizeImageThread::makeAhead() {
    for (const AheadRequest& request : Ahead) {
        try {
            if (std::optional<MadeAhead> made = makeOneAhead(request)) {
                madeAhead_.push_back(std::move(*made));
            }
        } catch (const std::exception&) {
            // Its own job reads the source again and reports what goes wrong.
        }
    }
}

std::optional<MadeAhead> TResizeImageThread::makeOneAhead(const AheadRequest& request) const {
    WorkOrder order = request.order;
    if (order.source != Source || order.matte != Matte || order.draftBoxes != DraftBoxes) {
        return std::nullopt; // not the picture in hand
    }
    if (request.sharp) {
        // Sized as the sharp job sizes it: from the upright source and the picture it sharpens.
        const PixelSize source{Picture->FileParams.Width, Picture->FileParams.Height};
        const ResampleRequest base = boxRequest(order.boxWidth, order.boxHeight, order.keepAspect);
        const ImageSize shown =
            RasterImage::ResampledSize(source.width, source.height, base.width, base.height);
        const auto size = SharpSize(source, {shown.width, shown.height},
                                    {request.sharp->boxWidth, request.sharp->boxHeight},
                                    request.sharp->keepAspect);
        if (!size) {
            return std::nullopt;
        }
        order.boxWidth = size->width;
        order.boxHeight = size->height;
        order.keepAspect = false;
    }
    const auto [width, height] = sizeFor(order.boxWidth, order.boxHeight, order.keepAspect);
    const SpareCores::Loan loan(Cores, coresWorthBorrowing(Picture->picture()));
    RasterImage made =
        Picture->ResampledCopy(width, height, filterByte(order.filter), 1 + loan.count());
    if (made.picture().empty()) {
        return std::nullopt;
    }
    auto& markers = made.FileParams.Markers;
    markers = markersFor(std::move(markers), order.metadata);
    std::string bytes = jpegOutputBytes(made, order.quality, order.progressive);
    return MadeAhead{request.key, std::move(order), std::move(bytes)};
}

void TResizeImageThread::removeOutput() const {
    struct stat info {};
    if (::stat(Output.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        ::unlink(Output.c_str());
    }
}

void TResizeImageThread::finish() {
    try {
        mainThread_.runOnMainThread([this] { Picture.reset(); });
    } catch (...) {
        Picture.reset();
    }
    if (Cores != nullptr) {
        Cores->release();
    }
    workerDone_.store(true, std::memory_order_release);
}

} // namespace fotoplex
