// Reading a picture at a reduced size for a caller that makes it smaller anyway: JPEG through
// libjpeg's DCT scaling, WebP through libwebp's scaling, every other format whole.
#include "TestImages.h"
#include "engine/RasterImage.h"
#include "engine/pixels/Orientation.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>
#include <webp/encode.h>

namespace fotoplex {
namespace {

using test::dataPath;
using test::loadExpected;

// A picture with detail at every scale: gradients, a fine checker and a few hard edges.
Picture patterned(std::int32_t width, std::int32_t height) {
    Picture picture = makePicture(width, height, PixelFormat::Rgb24);
    for (std::int32_t y = 0; y < height; ++y) {
        std::uint8_t* row = picture.row(y);
        for (std::int32_t x = 0; x < width; ++x) {
            const bool checker = ((x / 3) + (y / 3)) % 2 == 0;
            row[3 * x] = static_cast<std::uint8_t>(255 * x / width);
            row[3 * x + 1] = static_cast<std::uint8_t>(checker ? 200 : 40);
            row[3 * x + 2] =
                static_cast<std::uint8_t>(x > width / 2 && y < height / 3 ? 250 : 255 * y / height);
        }
    }
    return picture;
}

// A stored JPEG of the patterned picture, written by the engine itself.
std::string writeJpeg(const test::TempFolder& folder, const std::string& name, std::int32_t width,
                      std::int32_t height) {
    RasterImage image;
    image.assignPicture(patterned(width, height));
    image.FileParams.Quality = 90;
    image.FileParams.ResolutionX = 300;
    image.FileParams.ResolutionY = 300;
    image.FileParams.Markers = {{0xFE, {'h', 'e', 'l', 'l', 'o'}}};
    const std::string path = folder.file(name);
    image.WriteJpegFile(path);
    return path;
}

std::string writeWebp(const test::TempFolder& folder, const std::string& name,
                      const Picture& picture, bool lossless) {
    std::uint8_t* output = nullptr;
    const int stride = picture.width * 3;
    const std::size_t size = lossless ? WebPEncodeLosslessRGB(picture.pixels.data(), picture.width,
                                                              picture.height, stride, &output)
                                      : WebPEncodeRGB(picture.pixels.data(), picture.width,
                                                      picture.height, stride, 90, &output);
    std::vector<std::uint8_t> bytes(output, output + size);
    WebPFree(output);
    const std::string path = folder.file(name);
    test::writeBytes(path, bytes);
    return path;
}

// libjpeg's size of one side at scale m/8: the side times m / 8, rounded up.
std::int32_t scaledSide(std::int32_t side, int m) {
    return (side * m + 7) / 8;
}

void expectSameRead(const RasterImage& draft, const RasterImage& full) {
    EXPECT_EQ(draft.picture().width, full.picture().width);
    EXPECT_EQ(draft.picture().height, full.picture().height);
    EXPECT_TRUE(draft.picture().pixels == full.picture().pixels) << "byte for byte";
    EXPECT_TRUE(draft.picture().alpha == full.picture().alpha);
    EXPECT_EQ(draft.FileParams.Width, full.FileParams.Width);
    EXPECT_EQ(draft.FileParams.Height, full.FileParams.Height);
    EXPECT_EQ(draft.Incomplete, full.Incomplete);
}

// What a draft read keeps of the file: everything a full read gives but the pixels.
void expectFileParamsOfTheFile(const RasterImage& draft, const RasterImage& full) {
    EXPECT_EQ(draft.FileParams.Width, full.FileParams.Width);
    EXPECT_EQ(draft.FileParams.Height, full.FileParams.Height);
    EXPECT_EQ(draft.FileParams.ResolutionX, full.FileParams.ResolutionX);
    EXPECT_EQ(draft.FileParams.ResolutionY, full.FileParams.ResolutionY);
    EXPECT_EQ(draft.FileParams.Format, full.FileParams.Format);
    EXPECT_EQ(draft.FileParams.Orientation, full.FileParams.Orientation);
    EXPECT_EQ(draft.FileParams.ColorSpace, full.FileParams.ColorSpace);
    ASSERT_EQ(draft.FileParams.Markers.size(), full.FileParams.Markers.size());
    for (std::size_t i = 0; i < draft.FileParams.Markers.size(); ++i) {
        EXPECT_EQ(draft.FileParams.Markers[i].code, full.FileParams.Markers[i].code);
        EXPECT_EQ(draft.FileParams.Markers[i].bytes, full.FileParams.Markers[i].bytes);
    }
}

RasterImage readFull(const std::string& path) {
    RasterImage image;
    image.ReadPictureFile(path);
    return image;
}

RasterImage readDraft(const std::string& path, DraftSize draft) {
    RasterImage image;
    image.ReadPictureFile(path, draft);
    return image;
}

// djpeg's picture at scale m/8, as a netpbm file.
test::Expected djpegScaled(const test::TempFolder& folder, const std::string& path, int m) {
    const std::string out = folder.file("djpeg-" + std::to_string(m) + ".pnm");
    test::commandOutput("djpeg -scale " + std::to_string(m) + "/8 -ppm -outfile '" + out + "' '" +
                        path + "'");
    return loadExpected(out);
}

// The mean absolute difference of two pictures of one size.
double meanDifference(const Picture& a, const Picture& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        sum += std::abs(a.pixels[i] - b.pixels[i]);
    }
    return sum / static_cast<double>(a.pixels.size());
}

// 203 x 157: no side divides by 8, so every scale rounds.
constexpr std::int32_t kWidth = 203;
constexpr std::int32_t kHeight = 157;

class DraftJpeg : public ::testing::Test {
protected:
    void SetUp() override { path = writeJpeg(folder, "pattern.jpg", kWidth, kHeight); }

    test::TempFolder folder;
    std::string path;
};

TEST_F(DraftJpeg, TheSmallestScaleThatCoversBothSidesIsChosen) {
    // The scales offered are 1/8, 2/8 and 4/8; past 4/8 the picture is read whole.
    const int scales[] = {1, 2, 4};
    for (std::size_t k = 0; k < std::size(scales); ++k) {
        const int m = scales[k];
        SCOPED_TRACE("scale " + std::to_string(m) + "/8");
        const std::int32_t w = scaledSide(kWidth, m);
        const std::int32_t h = scaledSide(kHeight, m);
        const bool last = k + 1 == std::size(scales);
        const std::int32_t nextW = last ? kWidth : scaledSide(kWidth, scales[k + 1]);
        const std::int32_t nextH = last ? kHeight : scaledSide(kHeight, scales[k + 1]);

        RasterImage exact = readDraft(path, {w, h});
        EXPECT_EQ(exact.width(), w);
        EXPECT_EQ(exact.height(), h);
        EXPECT_FALSE(exact.Incomplete);

        for (const DraftSize past :
             {DraftSize{w + 1, h}, DraftSize{w, h + 1}, DraftSize{1, h + 1}}) {
            const RasterImage next = readDraft(path, past);
            EXPECT_EQ(next.width(), nextW) << past.width << "x" << past.height;
            EXPECT_EQ(next.height(), nextH) << past.width << "x" << past.height;
        }
    }
    const RasterImage tiny = readDraft(path, {1, 1});
    EXPECT_EQ(tiny.width(), scaledSide(kWidth, 1));
    EXPECT_EQ(tiny.height(), scaledSide(kHeight, 1));
    // 3/8 would cover this, but is slower than 4/8.
    const RasterImage between = readDraft(path, {scaledSide(kWidth, 3), scaledSide(kHeight, 3)});
    EXPECT_EQ(between.width(), scaledSide(kWidth, 4));
}

TEST_F(DraftJpeg, NoReductionGivesThePlainReadByteForByte) {
    const RasterImage full = readFull(path);
    ASSERT_EQ(full.width(), kWidth);
    for (const DraftSize draft :
         {DraftSize{kWidth, kHeight}, DraftSize{kWidth, 1}, DraftSize{1, kHeight},
          DraftSize{5000, 5000}, DraftSize{0, 0}, DraftSize{-1, 20}, DraftSize{20, 0},
          DraftSize{scaledSide(kWidth, 4) + 1, 1}, DraftSize{scaledSide(kWidth, 6), 1}}) {
        SCOPED_TRACE(std::to_string(draft.width) + "x" + std::to_string(draft.height));
        expectSameRead(readDraft(path, draft), full);
    }
}

TEST_F(DraftJpeg, FileParamsKeepTheWholeFile) {
    const RasterImage full = readFull(path);
    const RasterImage draft = readDraft(path, {30, 30});
    EXPECT_EQ(draft.width(), scaledSide(kWidth, 2));
    EXPECT_EQ(draft.FileParams.Width, kWidth);
    EXPECT_EQ(draft.FileParams.Height, kHeight);
    EXPECT_EQ(draft.FileParams.ResolutionX, 300);
    expectFileParamsOfTheFile(draft, full);
    ASSERT_EQ(draft.FileParams.Markers.size(), 1u);
    EXPECT_EQ(draft.FileParams.Markers[0].code, 0xFE);
}

TEST_F(DraftJpeg, ReducedPixelsAreThoseOfDjpegAtTheSameScale) {
    if (!test::toolPresent("djpeg")) {
        GTEST_SKIP() << "djpeg is not installed";
    }
    for (const int m : {1, 2, 4, 8}) {
        SCOPED_TRACE("scale " + std::to_string(m) + "/8");
        const DraftSize draft{scaledSide(kWidth, m), scaledSide(kHeight, m)};
        const RasterImage image = readDraft(path, draft);
        const test::Expected expected = djpegScaled(folder, path, m);
        ASSERT_EQ(expected.width, image.width());
        ASSERT_EQ(expected.height, image.height());
        EXPECT_EQ(test::largestDifference(image.picture(), expected), 0);
    }
}

TEST_F(DraftJpeg, GreyAndProgressiveFilesScaleAsDjpegDoes) {
    if (!test::toolPresent("djpeg")) {
        GTEST_SKIP() << "djpeg is not installed";
    }
    for (const char* fixture : {"jpeg/grey.jpg", "jpeg/progressive.jpg", "jpeg/rgb.jpg"}) {
        SCOPED_TRACE(fixture);
        const std::string file = dataPath(fixture); // 23 x 17
        // 2/8 gives 6 x 5, one column short; 4/8 gives 12 x 9.
        const RasterImage image = readDraft(file, {7, 5});
        EXPECT_EQ(image.width(), 12);
        EXPECT_EQ(image.height(), 9);
        EXPECT_EQ(image.FileParams.Width, 23);
        EXPECT_FALSE(image.Incomplete);
        EXPECT_EQ(test::largestDifference(image.picture(), djpegScaled(folder, file, 4)), 0);
    }
}

TEST_F(DraftJpeg, CmykAndYcckFilesScaleToo) {
    for (const char* fixture : {"jpeg/cmyk.jpg", "jpeg/ycck.jpg"}) {
        SCOPED_TRACE(fixture);
        const std::string file = dataPath(fixture);
        const RasterImage full = readFull(file);
        const RasterImage draft = readDraft(file, {12, 9});
        EXPECT_EQ(draft.width(), 12) << "4/8 of 23, rounded up";
        EXPECT_EQ(draft.height(), 9);
        EXPECT_FALSE(draft.Incomplete);
        expectFileParamsOfTheFile(draft, full);
        // The same picture as the full one made smaller, not another.
        RasterImage halved = readFull(file);
        halved.Resample(12, 9, rfTriangle);
        EXPECT_LT(meanDifference(draft.picture(), halved.picture()), 16.0);
    }
}

TEST_F(DraftJpeg, ATurnedFileChoosesByItsUprightSidesAndComesOutUpright) {
    // Stored 45 x 30 with Orientation 6: upright 30 x 45.
    const std::string turned = dataPath("orientation/jpeg-6.jpg");
    const RasterImage full = readFull(turned);
    ASSERT_EQ(full.width(), 30);
    ASSERT_EQ(full.height(), 45);
    // Upright 8 x 12 is stored 12 x 8: 2/8 gives 12 x 8 stored. Taken unturned it would
    // need 4/8 (23 x 15 stored).
    const RasterImage draft = readDraft(turned, {8, 12});
    EXPECT_EQ(draft.width(), 8);
    EXPECT_EQ(draft.height(), 12);
    EXPECT_EQ(draft.FileParams.Width, 30);
    EXPECT_EQ(draft.FileParams.Height, 45);
    EXPECT_EQ(draft.FileParams.Orientation, 6);
    expectFileParamsOfTheFile(draft, full);

    const RasterImage oneMore = readDraft(turned, {9, 12});
    EXPECT_EQ(oneMore.width(), 15) << "4/8: 23 x 15 stored";
    EXPECT_EQ(oneMore.height(), 23);

    if (test::toolPresent("djpeg")) {
        test::Expected stored = djpegScaled(folder, turned, 2);
        ASSERT_EQ(stored.width, 12);
        Picture upright = makePicture(stored.width, stored.height, PixelFormat::Rgb24);
        upright.pixels = stored.samples;
        turnUpright(upright, 6);
        EXPECT_TRUE(upright.pixels == draft.picture().pixels) << "djpeg's pixels, turned";
    }
}

TEST_F(DraftJpeg, ACutFileStaysIncompleteAsInAFullRead) {
    std::vector<std::uint8_t> bytes = test::readBytes(path);
    bytes.resize(bytes.size() * 6 / 10);
    const std::string cut = folder.file("cut.jpg");
    test::writeBytes(cut, bytes);
    const RasterImage full = readFull(cut);
    ASSERT_TRUE(full.Incomplete);
    const RasterImage draft = readDraft(cut, {51, 40});
    EXPECT_TRUE(draft.Incomplete);
    EXPECT_EQ(draft.IncompleteReason, full.IncompleteReason);
    EXPECT_EQ(draft.width(), scaledSide(kWidth, 2));
    EXPECT_EQ(draft.height(), scaledSide(kHeight, 2));
    EXPECT_EQ(draft.FileParams.Width, kWidth);
    // The rows past the cut are black, as in a full read.
    const Picture& p = draft.picture();
    const std::uint8_t* last = p.row(p.height - 1);
    EXPECT_TRUE(std::all_of(last, last + p.rowBytes(), [](std::uint8_t v) { return v == 0; }));
    EXPECT_TRUE(std::any_of(p.row(0), p.row(0) + p.rowBytes(), [](std::uint8_t v) { return v; }));
}

TEST_F(DraftJpeg, NoDataAtAllFailsAsAFullReadDoes) {
    std::vector<std::uint8_t> bytes = test::readBytes(path);
    bytes.resize(200); // inside the header
    const std::string cut = folder.file("header.jpg");
    test::writeBytes(cut, bytes);
    const RasterImage full = readFull(cut);
    const RasterImage draft = readDraft(cut, {20, 20});
    EXPECT_EQ(draft.Incomplete, full.Incomplete);
    EXPECT_EQ(draft.width(), full.width());
    EXPECT_EQ(draft.FileParams.Format, full.FileParams.Format);
}

class DraftWebp : public ::testing::Test {
protected:
    test::TempFolder folder;
};

TEST_F(DraftWebp, TheSizeKeepsTheProportionsRoundedUp) {
    const std::string path = writeWebp(folder, "p.webp", patterned(200, 150), false);
    struct Case {
        DraftSize draft;
        std::int32_t width;
        std::int32_t height;
    };
    const Case cases[] = {
        {{50, 10}, 50, 38},   // the width binds: 37.5 rounds up
        {{10, 50}, 67, 50},   // the height binds: 66.7 rounds up
        {{100, 75}, 100, 75}, // exactly the proportions
        {{199, 1}, 199, 150}, // 149.25 rounds up to the full height, still narrower
        {{200, 1}, 200, 150}, // no smaller: the full decode
        {{1000, 900}, 200, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.draft.width) + "x" + std::to_string(c.draft.height));
        const RasterImage image = readDraft(path, c.draft);
        EXPECT_FALSE(image.Incomplete);
        EXPECT_EQ(image.width(), c.width);
        EXPECT_EQ(image.height(), c.height);
        EXPECT_EQ(image.FileParams.Width, 200);
        EXPECT_EQ(image.FileParams.Height, 150);
        EXPECT_EQ(image.FileParams.Format, FileFormat::WebP);
    }
}

TEST_F(DraftWebp, AReducedReadIsCloseToTheFullPictureMadeSmaller) {
    for (const bool lossless : {false, true}) {
        SCOPED_TRACE(lossless ? "lossless" : "lossy");
        const std::string path = writeWebp(folder, "p.webp", patterned(240, 160), lossless);
        const RasterImage draft = readDraft(path, {60, 40});
        ASSERT_EQ(draft.width(), 60);
        ASSERT_EQ(draft.height(), 40);
        RasterImage full = readFull(path);
        full.Resample(60, 40, rfTriangle);
        EXPECT_LT(meanDifference(draft.picture(), full.picture()), 12.0);
    }
}

TEST_F(DraftWebp, NoReductionGivesThePlainReadByteForByte) {
    for (const char* fixture : {"formats/lossy.webp", "formats/lossless.webp", "formats/rgba.webp",
                                "formats/animated.webp"}) {
        SCOPED_TRACE(fixture);
        const std::string path = dataPath(fixture);
        const RasterImage full = readFull(path);
        expectSameRead(readDraft(path, {full.width(), full.height()}), full);
        expectSameRead(readDraft(path, {0, 0}), full);
    }
}

TEST_F(DraftWebp, AlphaIsScaledWithThePicture) {
    const std::string path = dataPath("formats/rgba.webp");
    const RasterImage full = readFull(path);
    const DraftSize half{(full.width() + 1) / 2, (full.height() + 1) / 2};
    const RasterImage draft = readDraft(path, half);
    EXPECT_LE(draft.width(), half.width + 1);
    EXPECT_LT(draft.width(), full.width());
    ASSERT_FALSE(full.picture().alpha.empty());
    EXPECT_EQ(draft.picture().alpha.size(),
              static_cast<std::size_t>(draft.width()) * static_cast<std::size_t>(draft.height()));
    expectFileParamsOfTheFile(draft, full);
}

TEST_F(DraftWebp, AnAnimationIsDecodedWhole) {
    const std::string path = dataPath("formats/animated.webp");
    const RasterImage full = readFull(path);
    expectSameRead(readDraft(path, {2, 2}), full);
}

TEST(DraftOtherFormats, APngIgnoresTheDraft) {
    const std::string path = dataPath("orientation/png-6.png");
    const RasterImage full = readFull(path);
    ASSERT_GT(full.width(), 4);
    expectSameRead(readDraft(path, {2, 2}), full);
    expectFileParamsOfTheFile(readDraft(path, {2, 2}), full);
}

TEST(ResampledSize, IsTheSizeResampleGives) {
    struct Case {
        std::int32_t width;
        std::int32_t height;
    };
    const Case requests[] = {{40, 30}, {40, -1}, {-1, 30}, {-5, -5}, {0, -1},
                             {-1, 0},  {7, -1},  {-1, 7},  {1, 1},   {0, 0}};
    for (const auto& [sw, sh] : {std::pair{97, 61}, std::pair{61, 97}, std::pair{5, 300}}) {
        for (const Case& r : requests) {
            SCOPED_TRACE(std::to_string(sw) + "x" + std::to_string(sh) + " to " +
                         std::to_string(r.width) + "x" + std::to_string(r.height));
            RasterImage image;
            image.assignPicture(patterned(sw, sh));
            image.Resample(r.width, r.height, rfTriangle);
            const ImageSize size = RasterImage::ResampledSize(sw, sh, r.width, r.height);
            EXPECT_EQ(size, (ImageSize{image.width(), image.height()}));
        }
    }
}

TEST(ResampledSize, RoundsDownAndNeverOverflows) {
    EXPECT_EQ(RasterImage::ResampledSize(97, 61, 40, -1), (ImageSize{40, 25})) << "25.15";
    EXPECT_EQ(RasterImage::ResampledSize(61, 97, -1, 40), (ImageSize{25, 40}));
    EXPECT_EQ(RasterImage::ResampledSize(100000, 1, -1, 100000), (ImageSize{INT32_MAX, 100000}));
    EXPECT_EQ(RasterImage::ResampledSize(3, 2, -1, -1), (ImageSize{3, 2}));
    EXPECT_EQ(RasterImage::ResampledSize(0, 0, -1, 10), (ImageSize{0, 0})) << "nothing to scale";
}

} // namespace
} // namespace fotoplex
