// One decode per photo: the pictures a worker makes ahead for the later jobs of a build are
// the very bytes those jobs would have made, are taken only for the order they answer, and
// come from the one read of the source.
#include "production/PicturesAhead.h"

#include "production/JobRun.h"
#include "production/ModernPictures.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fotoplex {
namespace {

namespace fs = std::filesystem;
using jobtest::fileBytes;
using jobtest::JobRun;
using jobtest::ScratchFolder;
using jobtest::treeBytes;

const fs::path kSamples = fs::path(FOTOPLEX_SOURCE_DIR) / "resources" / "samples";

class PicturesAheadTest : public ::testing::Test {
protected:
    PicturesAheadTest() : scratch(::testing::UnitTest::GetInstance()->current_test_info()->name()) {
        fs::create_directories(scratch.path() / "src");
        // A JPEG, a PNG with transparency and an upright-turned photo's worth of kinds.
        for (const char* name : {"rocket.jpg", "coffee.png", "chelsea.png", "astronaut.png",
                                 "hubble_deep_field.jpg"}) {
            const fs::path to = scratch.path() / "src" / name;
            fs::copy_file(kSamples / name, to, fs::copy_options::overwrite_existing);
            files.push_back(to.string());
        }
    }

    std::unique_ptr<JobRun> run(const std::string& name, bool modern) {
        auto job = std::make_unique<JobRun>(scratch.path() / name);
        job->project.Files = files;
        job->project.ThumbWidth = 60;
        job->project.ThumbHeight = 45;
        job->project.KeepThumbAspect = true;
        if (modern) {
            job->project.PageStyle = "modern";
            job->project.BackColor = "#336699";
        }
        return job;
    }

    ScratchFolder scratch;
    std::vector<std::string> files;
};

TEST_F(PicturesAheadTest, PicturesMadeAheadAreTheBytesTheirOwnJobsWrite) {
    for (const bool modern : {false, true}) {
        auto reference = run(std::string("reference") + (modern ? "-modern" : ""), modern);
        reference->buildPictures(1, nullptr);
        const auto expected = treeBytes(reference->out(""));
        EXPECT_EQ(expected.size(), modern ? 20u : 10u);
        for (const int workers : {1, 2, 3}) {
            auto job = run("w" + std::to_string(workers) + (modern ? "-modern" : ""), modern);
            HeldPictures held;
            job->buildPictures(workers, &held);
            EXPECT_TRUE(treeBytes(job->out("")) == expected)
                << workers << " workers, modern " << modern;
            EXPECT_GT(held.peakBytes(), 0u) << "nothing was made ahead";
            EXPECT_EQ(held.bytes(), 0u) << "every picture made ahead was taken";
            EXPECT_EQ(job->state.thumbSizes.widths, reference->state.thumbSizes.widths);
            EXPECT_EQ(job->state.imageSizes.heights, reference->state.imageSizes.heights);
            EXPECT_EQ(job->state.picturesMade, reference->state.picturesMade);
            EXPECT_EQ(job->window.statuses, reference->window.statuses)
                << "the same status texts in the same order";
            EXPECT_EQ(job->window.progress, reference->window.progress);
        }
    }
}

TEST_F(PicturesAheadTest, TheThumbnailComesFromTheImageJobsReadOfTheSource) {
    auto reference = run("reference", false);
    reference->buildPictures(1, nullptr);

    auto job = run("ahead", false);
    HeldPictures held;
    JobContext context = job->context(2, &held);
    ImageJob(context);
    // The source changes between the two jobs: a thumbnail decoded again would show it.
    fs::copy_file(kSamples / "chelsea.png", files[1], fs::copy_options::overwrite_existing);
    ThumbJob(context);
    EXPECT_EQ(fileBytes(job->out("thumbs/tn_coffee.jpg")),
              fileBytes(reference->out("thumbs/tn_coffee.jpg")));

    // The record knows which state of the source it was made from: the next build makes it
    // again from the source as it is now.
    HeldPictures next;
    JobContext again = job->context(2, &next);
    job->state.picturesMade = 0;
    ThumbJob(again);
    EXPECT_EQ(job->state.picturesMade, 1);
    EXPECT_NE(fileBytes(job->out("thumbs/tn_coffee.jpg")),
              fileBytes(reference->out("thumbs/tn_coffee.jpg")));
}

TEST_F(PicturesAheadTest, ASettingChangedBetweenTheJobsMakesTheThumbnailAnew) {
    auto job = run("changed", false);
    HeldPictures held;
    JobContext context = job->context(1, &held);
    ImageJob(context);
    EXPECT_GT(held.bytes(), 0u);
    job->project.ThumbQuality = 40;
    ThumbJob(context);
    EXPECT_EQ(held.bytes(), 0u) << "thumbnails for another order are dropped when met";

    auto reference = run("reference", false);
    reference->project.ThumbQuality = 40;
    reference->buildPictures(1, nullptr);
    EXPECT_TRUE(treeBytes(job->out("thumbs")) == treeBytes(reference->out("thumbs")));
}

TEST_F(PicturesAheadTest, AskMeStillAsksAndNoKeepsTheOldThumbnail) {
    auto job = run("ask", false);
    fs::create_directories(job->out("thumbs"));
    std::ofstream(job->out("thumbs/tn_rocket.jpg")) << "old";
    job->project.OverwriteMode = 1;
    HeldPictures held;
    JobContext context = job->context(2, &held);
    ImageJob(context);
    job->dialogs.answers = {Answer::No};
    ThumbJob(context);
    EXPECT_EQ(job->dialogs.texts(),
              (std::vector<std::string>{
                  "File tn_rocket.jpg already exists. Do you want to overwrite it ?"}));
    EXPECT_EQ(fileBytes(job->out("thumbs/tn_rocket.jpg")), "old");
    EXPECT_TRUE(jobtest::isJpeg(job->out("thumbs/tn_coffee.jpg")));
}

TEST_F(PicturesAheadTest, UpToDateThumbnailsAreNotMadeAheadAndACopiedImageMakesNone) {
    auto job = run("rebuild", false);
    job->buildPictures(2, nullptr);
    job->project.ImgWidth = 100; // the images change, the thumbnails do not
    HeldPictures held;
    JobContext context = job->context(2, &held);
    ImageJob(context);
    EXPECT_EQ(held.peakBytes(), 0u);

    job->project.ResizeImages = false; // copies: nothing is decoded for the images
    job->project.ThumbWidth = 50;
    HeldPictures none;
    JobContext copying = job->context(2, &none);
    ImageJob(copying);
    EXPECT_EQ(none.peakBytes(), 0u);
    ThumbJob(copying);
    EXPECT_EQ(job->state.thumbSizes.widths.front(), "50");
}

TEST(HeldPictures, HoldsWithinItsCapAndGivesBytesOnlyForTheirOrder) {
    WorkOrder order;
    order.source = "/photos/a.jpg";
    order.boxWidth = 120;
    WorkOrder other = order;
    other.quality = 40;
    FileStamp read;
    read.size = 7;

    HeldPictures held(10);
    held.hold({{AheadKind::Thumbnail, 0}, order, "123456"}, read);
    held.hold({{AheadKind::Thumbnail, 1}, order, "123456"}, read); // past the cap: dropped
    EXPECT_EQ(held.bytes(), 6u);
    EXPECT_FALSE(held.take({AheadKind::Thumbnail, 1}, order));
    EXPECT_FALSE(held.take({AheadKind::SharpThumbnail, 0}, order)) << "another kind";
    const auto taken = held.take({AheadKind::Thumbnail, 0}, order);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->bytes, "123456");
    EXPECT_EQ(taken->read, read);
    EXPECT_FALSE(held.take({AheadKind::Thumbnail, 0}, order)) << "taken once";

    held.hold({{AheadKind::SharpImage, 2}, order, "abc"}, read);
    EXPECT_FALSE(held.take({AheadKind::SharpImage, 2}, other));
    EXPECT_EQ(held.bytes(), 0u) << "bytes for another order are of no further use";
    EXPECT_EQ(held.peakBytes(), 6u);
}

TEST(HeldPictures, AHeldPictureThatCannotBeWrittenSaysWhyAsAWorkerWould) {
    const ScratchFolder scratch("held-write");
    const std::string output = (scratch.path() / "missing-folder" / "tn_a.jpg").string();
    const FinishedFile finished = WriteHeldPicture(3, output, {"bytes", FileStamp{}});
    EXPECT_EQ(finished.index, 3u);
    EXPECT_TRUE(finished.produced);
    ASSERT_TRUE(finished.error);
    EXPECT_NE(finished.error->find("tn_a.jpg"), std::string::npos) << *finished.error;
    EXPECT_FALSE(fs::exists(output));
}

} // namespace
} // namespace fotoplex
