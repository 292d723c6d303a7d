/*
 * Runs the image-drawing program once for the whole suite into a fresh temporary directory. The
 * tests then check its exit status, that it wrote exactly the fourteen files of imageFiles, that
 * the resource directory holds the same names, and that each written file equals the committed
 * resource byte for byte. A separate test checks that the program fails with no directory argument
 * or with a directory that cannot exist.
 */
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "tests/graphres/images.h"
#include "tests/graphres/pngread.h"

namespace {

namespace fs = std::filesystem;

std::set<std::string> fileNames(const fs::path& dir)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        names.insert(entry.path().filename().string());
    return names;
}

class DrawImagesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string pattern = (fs::temp_directory_path() / "drawimages-XXXXXX").string();
        // mkdtemp fills in the XXXXXX of pattern in place, which is why output is taken from
        // pattern.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        output = pattern;
        const std::string command = std::string("\"") + DRAWIMAGES_PROGRAM + "\" \"" + output.string() + "\"";
        // exitCode stays -1 when set-up stopped before the run; std::system returns a wait status,
        // which is 0 only for a zero exit.
        exitCode = std::system(command.c_str());
    }

    static void TearDownTestSuite() { fs::remove_all(output); }

    static fs::path output;
    static int exitCode;
};

fs::path DrawImagesTest::output;
int DrawImagesTest::exitCode = -1;

TEST_F(DrawImagesTest, SucceedsAndWritesTheFourteenImagesOnly)
{
    EXPECT_EQ(exitCode, 0);
    std::set<std::string> expected;
    for (const testing_png::ImageFile& image : testing_png::imageFiles)
        expected.insert(image.file);
    EXPECT_EQ(expected.size(), 14u);
    EXPECT_EQ(fileNames(output), expected);
    EXPECT_EQ(fileNames(STRAMIK_RESOURCES_DIR), expected);
}

TEST_F(DrawImagesTest, ReproducesTheCommittedFilesByteForByte)
{
    for (const testing_png::ImageFile& image : testing_png::imageFiles) {
        SCOPED_TRACE(image.file);
        const fs::path drawn = output / image.file;
        ASSERT_TRUE(fs::exists(drawn));
        EXPECT_TRUE(testing_png::readBytes(drawn.string()) == testing_png::readBytes(testing_png::resource(image.file)));
    }
}

TEST(DrawImagesUsageTest, RefusesAMissingOrUnwritableDirectory)
{
    const std::string program = std::string("\"") + DRAWIMAGES_PROGRAM + "\"";
    // stderr is discarded so the program's complaints stay out of the test output.
    EXPECT_NE(std::system((program + " 2>/dev/null").c_str()), 0);
    EXPECT_NE(std::system((program + " /nonexistent/directory 2>/dev/null").c_str()), 0);
}

}
