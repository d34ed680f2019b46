#include "platform/picture_output.h"

#include <png.h>

#include "test_support.h"

namespace kesto::test {
namespace {

// Display memory with a different pattern in every row of both banks and in the unshown
// tails, so a swapped bank, a shifted row or a stray tail byte all show.
std::vector<uint8_t> patternedDisplay() {
    std::vector<uint8_t> d(displayBytes);
    for (int i = 0; i < displayBytes; ++i) d[i] = uint8_t(i * 37 + i / 80 * 11 + (i >= 8192 ? 0x5A : 0));
    return d;
}

TEST(PictureOutput, APngDecodesToExactlyTheDisplayPixelsInTheScreenColour) {
    TempFolder folder;
    auto display = patternedDisplay();
    struct Case {
        const char* name;
        int color;
        uint32_t rgb;
    } cases[] = {
        {"blue", 1, 0x0000AA}, {"yellow", 14, 0xFFFF55}, {"white", 15, 0xFFFFFF},
        {"brown", 6, 0xAA5500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        ASSERT_TRUE(writeDisplayPng("out.png", display.data(), c.color, error)) << error;
        png_image image;
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_file(&image, "out.png")) << image.message;
        ASSERT_EQ(image.width, 640u);
        ASSERT_EQ(image.height, 200u);
        image.format = PNG_FORMAT_RGB;
        std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
        ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << image.message;
        int wrong = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 640; ++x) {
                // Even rows in the first bank, odd rows in the second, 80 bytes a row.
                uint8_t byte = display[(y % 2) * 8192 + (y / 2) * 80 + x / 8];
                uint32_t want = (byte & (0x80 >> (x % 8))) ? c.rgb : 0;
                const uint8_t* p = &rgb[(y * 640 + x) * 3];
                uint32_t got = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
                if (got != want && ++wrong <= 3) ADD_FAILURE() << "pixel " << x << "," << y;
            }
        EXPECT_EQ(wrong, 0);
    }
}

// A batch run must be able to trust its exit status: an output that cannot be written is
// one line naming it and exit status 1, however the run ends.
TEST(PictureOutput, AnOutputThatCannotBeWrittenIsOneLineAndExitStatusOne) {
    TempFolder folder;
    std::filesystem::create_directory("FOLDER");
    struct Case {
        const char* name;
        bool png;
        const char* target;
    } cases[] = {
        {"png into a missing folder", true, "NOPE/out.png"},
        {"png on a full disk", true, "/dev/full"},
        {"png over a folder", true, "FOLDER"},
        {"dump into a missing folder", false, "NOPE/out.bin"},
        {"dump on a full disk", false, "/dev/full"},
        {"dump over a folder", false, "FOLDER"},
    };
    for (const auto& c : cases) {
        for (const char* script : {" ", " ^D"}) {  // the script ends; F10 ends the run
            SCOPED_TRACE(std::string(c.name) + (script[1] ? ", F10" : ", script end"));
            Options o = headlessOptions();
            (c.png ? o.pngFile : o.dumpFile) = c.target;
            testing::internal::CaptureStderr();
            int code = runScript(script, o)->exitCode;
            std::string err = testing::internal::GetCapturedStderr();
            EXPECT_EQ(code, 1);
            EXPECT_EQ(err.rfind("kesto2: cannot write ", 0), 0u) << err;
            EXPECT_NE(err.find(c.target), std::string::npos) << err;
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
            EXPECT_EQ(err.back(), '\n');
        }
    }
    Options fine;
    fine.headless = true;
    fine.pngFile = "ok.png";
    fine.dumpFile = "ok.bin";
    EXPECT_EQ(runScript(" ", fine)->exitCode, 0);
    EXPECT_EQ(readFileBytes("ok.bin").size(), size_t(displayBytes));
}

}  // namespace
}  // namespace kesto::test
