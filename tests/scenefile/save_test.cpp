#include <csignal>
#include <cmath>
#include <limits>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/scenefile/scene_file_test.h"

namespace testing_scene {
namespace {

const std::string declaration = "<?xml version=\"1.0\"?>\n";
const std::string beamAttributes =
    "type=\"line\" length=\"1.000000\" radius=\"0.025000\" x=\"0.000000\" y=\"0.000000\" z=\"0.000000\"";

using SaveTest = SceneFileTest;

struct Placed {
    int type;
    double shift, dAngle, vAngle, value;
};

TEST_F(SaveTest, WritesTheDocumentByteForByte)
{
    const struct {
        const char* name;
        std::vector<Placed> loads;
        std::string beamContent;
    } cases[] = {
        {"no loads", {}, ""},
        {"force at the panel's starting values", {{1, 0, 90, 0, 0.45}},
         "<force value=\"0.450000\" shift=\"0.000000\" dAngle=\"90.000000\" vAngle=\"0.000000\"/>"},
        {"torque", {{2, 0.5, 0, 45, 0.3}},
         "<torque value=\"0.300000\" shift=\"0.500000\" dAngle=\"0.000000\" vAngle=\"45.000000\"/>"},
        {"pier has no value", {{3, 0.8, 90, 0, 7}},
         "<pier shift=\"0.800000\" dAngle=\"90.000000\" vAngle=\"0.000000\"/>"},
        {"kinds in the order of placing", {{3, 1, 0, 0, 0}, {1, 0.25, -30, 370, -2}, {2, 0, 0, 0, 0}},
         "<pier shift=\"1.000000\" dAngle=\"0.000000\" vAngle=\"0.000000\"/>"
         "<force value=\"-2.000000\" shift=\"0.250000\" dAngle=\"-30.000000\" vAngle=\"370.000000\"/>"
         "<torque value=\"0.000000\" shift=\"0.000000\" dAngle=\"0.000000\" vAngle=\"0.000000\"/>"},
    };
    for (const auto& c : cases) {
        painter = freshPainter();
        for (const Placed& p : c.loads)
            place(p.type, p.shift, p.dAngle, p.vAngle, p.value);
        const std::string beam = c.beamContent.empty()
                                     ? "<beam " + beamAttributes + "/>"
                                     : "<beam " + beamAttributes + ">" + c.beamContent + "</beam>";
        EXPECT_EQ(savedText(), declaration + "<scene version=\"0.3\">" + beam + "</scene>\n") << c.name;
    }
}

TEST_F(SaveTest, NumberTexts)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.45, "0.450000"},
        {1.0, "1.000000"},
        {123.456789, "123.456789"},
        {-7.25, "-7.250000"},
        {0.0000004, "0.000000"},
        {-0.0000001, "-0.000000"},
        {0.0000005000001, "0.000001"},
        {1e10, "10000000000.000000"},
        {inf, "inf"},
        {-inf, "-inf"},
        {nan, "nan"},
        {-nan, "-nan"},
    };
    for (const auto& c : cases) {
        painter = freshPainter();
        place(1, 0, 90, 0, c.value);
        EXPECT_EQ(attribute(savedText(), "value"), c.text) << c.value;
    }
}

TEST_F(SaveTest, HugeNumberIsWrittenInFullWithoutExponent)
{
    place(2, 0, 0, 0, 1e300);
    const std::string text = attribute(savedText(), "value");
    EXPECT_EQ(text.substr(0, 38), "10000000000000000525047602552044202487");
    EXPECT_EQ(text.size(), 301u + 7u);
    EXPECT_EQ(text.find_first_not_of("0123456789"), 301u);
    EXPECT_EQ(text.substr(301), ".000000");
}

TEST_F(SaveTest, RelativeNameWritesIntoTheWorkingDirectory)
{
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    const int result = painter->SaveFile("savefile.xml");
    fs::current_path(before);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(entries(), std::set<std::string>{"savefile.xml"});
    EXPECT_EQ(readText(path("savefile.xml")).rfind(declaration, 0), 0u);
}

TEST_F(SaveTest, ReplacesTheFileWithTheModeOfANewFile)
{
    const std::string file = path("savefile.xml");
    writeText(file, std::string(5000, 'x'));
    chmod(file.c_str(), 0600);
    const mode_t oldMask = umask(022);
    const int result = painter->SaveFile(file.c_str());
    umask(oldMask);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(readText(file).rfind(declaration, 0), 0u);
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
    EXPECT_EQ(entries(), std::set<std::string>{"savefile.xml"});
}

TEST_F(SaveTest, SavingChangesNothingInThePainter)
{
    place(1, 0.3, 90, 0, 0.45);
    painter->setAddObjectMode(1);
    const std::string before = dump(*painter);
    savedText();
    EXPECT_EQ(dump(*painter), before);
}

// Lets the process write files of at most limit bytes while alive; a write
// beyond it fails with EFBIG, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved;
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
    }

private:
    rlimit saved{};
    void (*oldHandler)(int);
};

TEST_F(SaveTest, FailuresKeepTheOldFileAndLeaveNoTemporaryFile)
{
    const std::string good = "<?xml version=\"1.0\"?>\n<scene version=\"0.3\"/>\n";
    fs::create_directory(dir / "taken.xml");
    writeText(path("savefile.xml"), good);
    const struct {
        const char* name;
        std::string target;
        int loads;
        rlim_t sizeLimit;
        const char* message;
    } cases[] = {
        {"directory missing", path("missing/savefile.xml"), 1, RLIM_INFINITY,
         "Xmlwriter: Error creating the xml writer"},
        {"target is a directory", path("taken.xml"), 1, RLIM_INFINITY, "Xmlwriter: Error creating the xml writer"},
        {"disk full at the last flush", path("savefile.xml"), 1, 100,
         "Xmlwriter: Error at xmlTextWriterEndDocument\n"},
        {"disk full in the middle of the document", path("savefile.xml"), 100, 3000,
         "Xmlwriter: Error at xmlTextWriterEndDocument\n"},
    };
    for (const auto& c : cases) {
        painter = freshPainter();
        for (int i = 0; i < c.loads; ++i)
            place(1 + i % 3, 0.5, 90, 0, 0.45);
        const std::string scene = dump(*painter);
        ::testing::internal::CaptureStderr();
        int result;
        {
            FileSizeLimit limit(c.sizeLimit);
            result = painter->SaveFile(c.target.c_str());
        }
        const std::string error = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, 0) << c.name;
        EXPECT_TRUE(endsWith(error, c.message)) << c.name << ": " << error;
        EXPECT_EQ(readText(path("savefile.xml")), good) << c.name;
        EXPECT_TRUE(fs::is_directory(dir / "taken.xml")) << c.name;
        EXPECT_EQ(entries(), (std::set<std::string>{"savefile.xml", "taken.xml"})) << c.name;
        EXPECT_EQ(dump(*painter), scene) << c.name;
    }
}

}
}
