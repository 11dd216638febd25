// Draft decoding in the jobs: a large JPEG is read reduced, yet every picture gets the size
// the exact build gives it, the bytes do not depend on which job reads the source or on the
// number of workers, and the build record tells draft pictures from exact ones.
#include "production/DraftBoxes.h"
#include "production/JobRun.h"
#include "production/ModernPictures.h"
#include "production/PicturesAhead.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fotoplex {
namespace {

namespace fs = std::filesystem;
using jobtest::JobRun;
using jobtest::ScratchFolder;
using jobtest::treeBytes;

TEST(DraftBoxes, EveryBoxOfTheBuildAndNoneWithoutDraftDecoding) {
    TProject p;
    p.ResizeImages = true;
    p.ImgWidth = 640;
    p.ImgHeight = 480;
    p.KeepImgAspect = true;
    p.ThumbWidth = 120;
    p.ThumbHeight = 100;
    p.KeepThumbAspect = false;
    EXPECT_TRUE(DraftBoxesOf(p).empty());
    EXPECT_EQ(DraftShaping(p), "");
    p.DraftDecode = true;
    EXPECT_EQ(DraftBoxesOf(p), (std::vector<DraftBox>{{640, 480, true}, {120, 100, false}}));
    EXPECT_EQ(DraftShaping(p), " draft");
    p.PageStyle = "modern"; // the sharp versions at twice their box
    EXPECT_EQ(DraftBoxesOf(p),
              (std::vector<DraftBox>{
                  {640, 480, true}, {1280, 960, false}, {120, 100, false}, {240, 200, false}}));
    p.ResizeImages = false; // copies are not decoded
    EXPECT_EQ(DraftBoxesOf(p), (std::vector<DraftBox>{{120, 100, false}, {240, 200, false}}));
}

TEST(DraftBoxes, TwiceTheLargestPictureOnEachSideOrTheWholeSource) {
    const std::vector<DraftBox> boxes{{640, 480, true}, {120, 120, true}};
    EXPECT_EQ(DraftSizeFor(boxes, 4000, 3000).width, 1280);
    EXPECT_EQ(DraftSizeFor(boxes, 4000, 3000).height, 960);
    // A portrait: the width governs a wide box, so its picture is 640 x 853.
    EXPECT_EQ(DraftSizeFor(boxes, 3000, 4000).width, 1280);
    EXPECT_EQ(DraftSizeFor(boxes, 3000, 4000).height, 1706);
    EXPECT_TRUE(DraftSizeFor(boxes, 1200, 900).fullSize()) << "less than twice: read whole";
    EXPECT_TRUE(DraftSizeFor({}, 4000, 3000).fullSize());
}

// A photograph-like JPEG of 1600 x 1200: smooth shading with some detail.
std::string writeLargeJpeg(const fs::path& path) {
    Picture picture = makePicture(1600, 1200, PixelFormat::Rgb24);
    for (std::int32_t y = 0; y < picture.height; ++y) {
        std::uint8_t* row = picture.row(y);
        for (std::int32_t x = 0; x < picture.width; ++x) {
            row[3 * x] = static_cast<std::uint8_t>(128 + 100 * std::sin(x / 90.0));
            row[3 * x + 1] = static_cast<std::uint8_t>(128 + 100 * std::cos(y / 70.0));
            row[3 * x + 2] = static_cast<std::uint8_t>((x / 160 + y / 160) % 2 ? 200 : 60);
        }
    }
    RasterImage writer;
    writer.assignPicture(std::move(picture));
    writer.FileParams.Quality = 90;
    writer.WriteJpegFile(path.string());
    return path.string();
}

// The peak signal-to-noise ratio of b against a, two pictures of one size, in dB.
double psnr(const Picture& a, const Picture& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        const double d = int{a.pixels[i]} - int{b.pixels[i]};
        sum += d * d;
    }
    const double mse = sum / static_cast<double>(a.pixels.size());
    return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

class DraftBuildTest : public ::testing::Test {
protected:
    DraftBuildTest() : scratch(::testing::UnitTest::GetInstance()->current_test_info()->name()) {
        fs::create_directories(scratch.path() / "src");
        files = {writeLargeJpeg(scratch.path() / "src" / "a.jpg"),
                 writeLargeJpeg(scratch.path() / "src" / "b.jpg")};
    }

    std::unique_ptr<JobRun> run(const std::string& name, bool draft, bool modern = false) {
        auto job = std::make_unique<JobRun>(scratch.path() / name);
        job->project.Files = files;
        job->project.ImgResizeMethod = 5;
        job->project.ThumbResizeMethod = 5;
        job->project.KeepThumbAspect = true;
        job->project.DraftDecode = draft;
        if (modern) {
            job->project.PageStyle = "modern";
        }
        return job;
    }

    ScratchFolder scratch;
    std::vector<std::string> files;
};

TEST_F(DraftBuildTest, DraftPicturesHaveTheExactSizesAndLookTheSame) {
    for (const bool modern : {false, true}) {
        auto exact = run(modern ? "exact-modern" : "exact", false, modern);
        exact->buildPictures(1, nullptr);
        auto draft = run(modern ? "draft-modern" : "draft", true, modern);
        draft->buildPictures(1, nullptr);
        EXPECT_EQ(draft->state.imageSizes.widths, exact->state.imageSizes.widths);
        EXPECT_EQ(draft->state.imageSizes.heights, exact->state.imageSizes.heights);
        EXPECT_EQ(draft->state.thumbSizes.widths, exact->state.thumbSizes.widths);
        EXPECT_EQ(draft->state.thumbSizes.heights, exact->state.thumbSizes.heights);
        const auto exactFiles = treeBytes(exact->out(""));
        const auto draftFiles = treeBytes(draft->out(""));
        ASSERT_EQ(draftFiles.size(), exactFiles.size());
        bool anyDiffers = false;
        for (const auto& [name, bytes] : exactFiles) {
            ASSERT_TRUE(draftFiles.count(name)) << name;
            anyDiffers = anyDiffers || draftFiles.at(name) != bytes;
            RasterImage a;
            RasterImage b;
            a.ReadPictureFile(exact->out(name).string());
            b.ReadPictureFile(draft->out(name).string());
            ASSERT_EQ(a.width(), b.width()) << name;
            ASSERT_EQ(a.height(), b.height()) << name;
            const double db = psnr(a.picture(), b.picture());
            EXPECT_GT(db, 32.0) << name;
            std::cout << name << (modern ? " (modern) " : " ") << db << " dB\n";
        }
        EXPECT_TRUE(anyDiffers) << "the draft build read nothing reduced";
    }
}

TEST_F(DraftBuildTest, TheBytesDoNotDependOnWhichJobReadsOrOnTheWorkers) {
    for (const bool modern : {false, true}) {
        const std::string style = modern ? "-modern" : "";
        auto alone = run("alone" + style, true, modern);
        alone->buildPictures(1, nullptr); // every job reads for itself
        const auto expected = treeBytes(alone->out(""));
        for (const int workers : {1, 2}) {
            auto job = run("ahead" + std::to_string(workers) + style, true, modern);
            HeldPictures held;
            job->buildPictures(workers, &held);
            EXPECT_GT(held.peakBytes(), 0u);
            EXPECT_TRUE(treeBytes(job->out("")) == expected) << workers << style;
        }
    }
}

TEST_F(DraftBuildTest, TurningDraftDecodingOnOrOffMakesEveryPictureAgain) {
    auto job = run("record", false);
    job->buildPictures(2, nullptr);
    job->state.picturesMade = 0;
    job->state.picturesUpToDate = 0;
    job->buildPictures(2, nullptr);
    EXPECT_EQ(job->state.picturesMade, 0);
    job->project.DraftDecode = true;
    job->buildPictures(2, nullptr);
    EXPECT_EQ(job->state.picturesMade, 4);
    job->project.DraftDecode = false;
    job->state.picturesMade = 0;
    job->buildPictures(2, nullptr);
    EXPECT_EQ(job->state.picturesMade, 4);
}

} // namespace
} // namespace fotoplex
