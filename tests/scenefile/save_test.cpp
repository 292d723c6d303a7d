#include <csignal>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

// What a folder holds, every entry below it by its relative name: its kind,
// mode and owners, a regular file's content, a link's target.
void addEntries(const fs::path& folder, const fs::path& under, std::map<std::string, std::string>& entries)
{
    for (const auto& entry : fs::directory_iterator(folder)) {
        struct stat info {};
        lstat(entry.path().c_str(), &info);
        std::string state = std::to_string(info.st_mode) + " " + std::to_string(info.st_uid) + ":" +
                            std::to_string(info.st_gid) + " ";
        if (S_ISREG(info.st_mode))
            state += readText(entry.path());
        if (S_ISLNK(info.st_mode))
            state += fs::read_symlink(entry.path()).string();
        const fs::path name = under / entry.path().filename();
        entries[name.string()] = state;
        if (S_ISDIR(info.st_mode))
            addEntries(entry.path(), name, entries);
    }
}

std::map<std::string, std::string> snapshot(const fs::path& folder)
{
    std::map<std::string, std::string> entries;
    addEntries(folder, "", entries);
    return entries;
}

const uid_t nobody = 65534;

// Saves as the unprivileged user 65534 in a child process, as permission
// bits stop no write of root's; the result, with the child's stderr in
// error. The child makes no OpenGL call.
int saveAsNobody(Painter& painter, const std::string& file, std::string& error)
{
    int out[2];
    if (pipe(out) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)
            _exit(2);
        _exit(painter.SaveFile(file.c_str()));
    }
    close(out[1]);
    error.clear();
    char chunk[256];
    ssize_t length;
    while ((length = read(out[0], chunk, sizeof chunk)) > 0)
        error.append(chunk, static_cast<std::size_t>(length));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Saves as root or as the unprivileged user; the result, stderr in error.
int saveAs(bool asNobody, Painter& painter, const std::string& file, std::string& error)
{
    if (asNobody)
        return saveAsNobody(painter, file, error);
    ::testing::internal::CaptureStderr();
    const int result = painter.SaveFile(file.c_str());
    error = ::testing::internal::GetCapturedStderr();
    return result;
}

void makeFile(const fs::path& file, mode_t mode, uid_t owner = 0, gid_t group = 0)
{
    writeText(file, "old scene");
    chown(file.c_str(), owner, group);
    chmod(file.c_str(), mode);
}

void makeFolder(const fs::path& folder, mode_t mode, uid_t owner = 0)
{
    fs::create_directory(folder);
    chown(folder.c_str(), owner, owner);
    chmod(folder.c_str(), mode);
}

class SavePermissionTest : public SaveTest {
protected:
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "owners and unprivileged saves need root";
        // The unprivileged child must reach the case folders.
        chmod(dir.c_str(), 0755);
        oldMask = umask(022);
    }
    void TearDown() override { umask(oldMask); }

    mode_t oldMask = 0;
};

// The saved file is the same file to the system: through its links, with its
// other names, owners and mode.
TEST_F(SavePermissionTest, SavesIntoTheSameFile)
{
    const std::string document = savedText();
    const struct {
        const char* name;
        std::function<void(const fs::path&)> prepare;
        bool asNobody;
        std::vector<std::string> newScene;
        const char* file;
        mode_t mode;
        uid_t owner;
        gid_t group;
    } cases[] = {
        {"new file has the mode of a new file", [](const fs::path&) {}, false, {"savefile.xml"}, "savefile.xml",
         0644, 0, 0},
        {"mode 0600 kept", [](const fs::path& d) { makeFile(d / "savefile.xml", 0600); }, false,
         {"savefile.xml"}, "savefile.xml", 0600, 0, 0},
        {"read-only file written by root", [](const fs::path& d) { makeFile(d / "savefile.xml", 0444); }, false,
         {"savefile.xml"}, "savefile.xml", 0444, 0, 0},
        {"another owner and group kept",
         [](const fs::path& d) { makeFile(d / "savefile.xml", 0640, nobody, nobody); }, false, {"savefile.xml"},
         "savefile.xml", 0640, nobody, nobody},
        {"symbolic link followed",
         [](const fs::path& d) {
             fs::create_directory(d / "real");
             makeFile(d / "real/scene.xml", 0640);
             fs::create_symlink("real/scene.xml", d / "savefile.xml");
         },
         false, {"savefile.xml", "real/scene.xml"}, "real/scene.xml", 0640, 0, 0},
        {"dangling link: its target is made",
         [](const fs::path& d) { fs::create_symlink("made.xml", d / "savefile.xml"); }, false,
         {"savefile.xml", "made.xml"}, "made.xml", 0644, 0, 0},
        {"chain of an absolute and a relative link",
         [](const fs::path& d) {
             fs::create_directory(d / "first");
             fs::create_directory(d / "second");
             makeFile(d / "second/scene.xml", 0600);
             fs::create_symlink("../second/scene.xml", d / "first/link.xml");
             fs::create_symlink(fs::absolute(d / "first/link.xml"), d / "savefile.xml");
         },
         false, {"savefile.xml", "first/link.xml", "second/scene.xml"}, "second/scene.xml", 0600, 0, 0},
        {"hard link: both names see the new scene",
         [](const fs::path& d) {
             makeFile(d / "savefile.xml", 0640);
             fs::create_hard_link(d / "savefile.xml", d / "twin.xml");
         },
         false, {"savefile.xml", "twin.xml"}, "savefile.xml", 0640, 0, 0},
        {"writable file in a folder that takes no new file",
         [](const fs::path& d) {
             chown(d.c_str(), nobody, nobody);
             makeFile(d / "savefile.xml", 0644, nobody, nobody);
             chmod(d.c_str(), 0555);
         },
         true, {"savefile.xml"}, "savefile.xml", 0644, nobody, nobody},
        {"file of another owner, writable by all",
         [](const fs::path& d) {
             chmod(d.c_str(), 0777);
             makeFile(d / "savefile.xml", 0666);
         },
         true, {"savefile.xml"}, "savefile.xml", 0666, 0, 0},
        {"own file of a group the user is not in",
         [](const fs::path& d) {
             chown(d.c_str(), nobody, nobody);
             makeFile(d / "savefile.xml", 0664, nobody, 0);
         },
         true, {"savefile.xml"}, "savefile.xml", 0664, nobody, 0},
    };
    int index = 0;
    for (const auto& c : cases) {
        const fs::path folder = dir / std::to_string(index++);
        makeFolder(folder, 0755);
        c.prepare(folder);
        std::map<std::string, std::string> expected = snapshot(folder);
        std::string error;
        EXPECT_EQ(saveAs(c.asNobody, *painter, (folder / "savefile.xml").string(), error), 1) << c.name << ": " << error;
        for (const std::string& name : c.newScene)
            EXPECT_EQ(readText(folder / name), document) << c.name << ": " << name;
        struct stat info {};
        EXPECT_EQ(lstat((folder / c.file).c_str(), &info), 0) << c.name;
        EXPECT_TRUE(S_ISREG(info.st_mode)) << c.name;
        EXPECT_EQ(info.st_mode & 07777, c.mode) << c.name;
        EXPECT_EQ(info.st_uid, c.owner) << c.name;
        EXPECT_EQ(info.st_gid, c.group) << c.name;
        // Nothing else changed, links stayed links, no temporary file is left.
        std::map<std::string, std::string> after = snapshot(folder);
        for (const std::string& name : c.newScene) {
            if (!fs::is_symlink(folder / name)) {
                expected.erase(name);
                after.erase(name);
            }
        }
        EXPECT_EQ(after, expected) << c.name;
    }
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

// Failures as root and as the unprivileged user. A failed save changes no
// file and leaves none behind, except that a write in place can leave a
// partial file.
TEST_F(SavePermissionTest, FailuresKeepTheOldFileAndLeaveNoTemporaryFile)
{
    const char* const notCreated = "Xmlwriter: Error creating the xml writer";
    const char* const notEnded = "Xmlwriter: Error at xmlTextWriterEndDocument\n";
    const auto goodFile = [](const fs::path& d) { makeFile(d / "savefile.xml", 0644); };
    const struct {
        const char* name;
        std::function<void(const fs::path&)> prepare;
        const char* target;
        bool asNobody;
        int loads;
        rlim_t sizeLimit;
        const char* message;
        const char* partial;
    } cases[] = {
        {"folder missing", goodFile, "missing/savefile.xml", false, 1, RLIM_INFINITY, notCreated, nullptr},
        {"target is a folder", [](const fs::path& d) { fs::create_directory(d / "savefile.xml"); }, "savefile.xml",
         false, 1, RLIM_INFINITY, notCreated, nullptr},
        {"target is a FIFO", [](const fs::path& d) { mkfifo((d / "savefile.xml").c_str(), 0644); }, "savefile.xml",
         false, 1, RLIM_INFINITY, notCreated, nullptr},
        {"link to a FIFO",
         [](const fs::path& d) {
             mkfifo((d / "pipe").c_str(), 0644);
             fs::create_symlink("pipe", d / "savefile.xml");
         },
         "savefile.xml", false, 1, RLIM_INFINITY, notCreated, nullptr},
        {"link loop", [](const fs::path& d) { fs::create_symlink("savefile.xml", d / "savefile.xml"); },
         "savefile.xml", false, 1, RLIM_INFINITY, notCreated, nullptr},
        {"disk full at the last flush", goodFile, "savefile.xml", false, 1, 100, notEnded, nullptr},
        {"disk full in the middle of the document", goodFile, "savefile.xml", false, 100, 3000, notEnded, nullptr},
        {"disk full writing in place",
         [](const fs::path& d) {
             makeFile(d / "savefile.xml", 0644);
             fs::create_hard_link(d / "savefile.xml", d / "twin.xml");
         },
         "savefile.xml", false, 100, 3000, notEnded, "twin.xml"},
        {"read-only file", [](const fs::path& d) { makeFile(d / "savefile.xml", 0444, nobody, nobody); },
         "savefile.xml", true, 1, RLIM_INFINITY, notCreated, nullptr},
        {"read-only file in a folder that takes no new file",
         [](const fs::path& d) {
             makeFile(d / "savefile.xml", 0444, nobody, nobody);
             chmod(d.c_str(), 0555);
         },
         "savefile.xml", true, 1, RLIM_INFINITY, notCreated, nullptr},
        {"new file in a folder that takes no new file", [](const fs::path& d) { chmod(d.c_str(), 0555); },
         "savefile.xml", true, 1, RLIM_INFINITY, notCreated, nullptr},
    };
    int index = 0;
    for (const auto& c : cases) {
        const fs::path folder = dir / std::to_string(index++);
        makeFolder(folder, 0755, nobody);
        c.prepare(folder);
        painter = freshPainter();
        for (int i = 0; i < c.loads; ++i)
            place(1 + i % 3, 0.5, 90, 0, 0.45);
        const std::string scene = dump(*painter);
        std::map<std::string, std::string> expected = snapshot(folder);
        const std::string target = (folder / c.target).string();
        std::string error;
        int reader = -1;
        int result;
        {
            FileSizeLimit limit(c.sizeLimit);
            // A save that opened a FIFO for writing would wait for a reader.
            result = callUnblocked([&] { return saveAs(c.asNobody, *painter, target, error); },
                                   [&] { reader = open((folder / "savefile.xml").c_str(), O_RDONLY | O_NONBLOCK); });
        }
        if (reader >= 0)
            close(reader);
        EXPECT_EQ(result, 0) << c.name;
        EXPECT_TRUE(endsWith(error, c.message)) << c.name << ": " << error;
        std::map<std::string, std::string> after = snapshot(folder);
        if (c.partial != nullptr) {
            EXPECT_NE(readText(folder / c.partial), "old scene") << c.name;
            for (const char* name : {c.target, c.partial}) {
                expected.erase(name);
                after.erase(name);
            }
        }
        EXPECT_EQ(after, expected) << c.name;
        EXPECT_EQ(dump(*painter), scene) << c.name;
    }
}

}
}
