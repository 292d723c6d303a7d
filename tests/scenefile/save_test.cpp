/*
 * Checks how a painter saves its scene as an XML document: the exact bytes written, how numbers
 * are printed, where a relative name lands, and that a save keeps the identity of the file it
 * writes (links, mode, owners, ACLs, extended attributes) or, when it fails, changes nothing. Free
 * helpers snapshot a folder tree before and after a save, and run the save either in this process
 * or in a forked child that drops to another user or runs under a file size limit.
 * SavePermissionTest prepares each case in its own numbered folder, sometimes on a tmpfs or a
 * loop-mounted ext2 disk. It records each mount so that TearDown detaches them in reverse order
 * and restores the umask it changed in SetUp.
 */
#include <algorithm>
#include <csignal>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <vector>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <acl/libacl.h>
#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <linux/loop.h>
#include <sys/acl.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "tests/scenefile/scene_file_test.h"

namespace testing_scene {
namespace {

// The XML declaration every saved document begins with; the relative-name test also checks for it
// as a prefix.
const std::string declaration = "<?xml version=\"1.0\"?>\n";
// How a fresh painter's beam is written, shared by every expected document in the byte-for-byte
// test.
const std::string beamAttributes =
    "type=\"line\" length=\"1.000000\" radius=\"0.025000\" x=\"0.000000\" y=\"0.000000\" z=\"0.000000\"";

using SaveTest = SceneFileTest;

// One load handed to the fixture's place(type, shift, dAngle, vAngle, value); in the expected
// texts type 1 is written as force, 2 as torque and 3 as pier.
struct Placed {
    int type;
    double shift, dAngle, vAngle, value;
};

// Each case starts from a fresh painter, places its loads and compares the whole saved text.
// Values are written as given: a vAngle of 370 and a dAngle of -30 come out unchanged, and a pier
// drops the value of 7 it was placed with.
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
        // A new painter for each case, so loads placed by an earlier case do not appear in this
        // one's document.
        painter = freshPainter();
        for (const Placed& p : c.loads)
            place(p.type, p.shift, p.dAngle, p.vAngle, p.value);
        // A beam without loads is written as an empty element; with loads, their elements follow
        // one another with no whitespace between them.
        const std::string beam = c.beamContent.empty()
                                     ? "<beam " + beamAttributes + "/>"
                                     : "<beam " + beamAttributes + ">" + c.beamContent + "</beam>";
        // The only newline after the declaration is the one after the closing scene tag.
        EXPECT_EQ(savedText(), declaration + "<scene version=\"0.3\">" + beam + "</scene>\n") << c.name;
    }
}

// Numbers are printed in fixed notation with six decimals. 0.0000004 rounds down to "0.000000",
// and 0.0000005000001 rounds up to "0.000001". A tiny negative value keeps its sign as
// "-0.000000", and the negated NaN prints as "-nan".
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
        // Only the value attribute is read back, so every case places a force with the same shift
        // and angles.
        place(1, 0, 90, 0, c.value);
        EXPECT_EQ(attribute(savedText(), "value"), c.text) << c.value;
    }
}

// 1e300 is written with no exponent: 301 integer digits plus ".000000", 308 characters in all. Its
// first digits are those of the double nearest to 1e300, not a 1 followed by zeros.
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
    // The save gets a bare name, so it resolves against the working directory, which is set back
    // before anything is checked.
    fs::current_path(dir);
    const int result = painter->SaveFile("savefile.xml");
    fs::current_path(before);
    EXPECT_EQ(result, 1);
    // Only the saved file is in the folder: the save left no other entry behind.
    EXPECT_EQ(entries(), std::set<std::string>{"savefile.xml"});
    EXPECT_EQ(readText(path("savefile.xml")).rfind(declaration, 0), 0u);
}

// Turns each byte into two lowercase hex digits, high half first; for example byte 171 gives 171
// >> 4 = 10 ('a') and then 171 & 15 = 11 ('b').
std::string hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

// The extended attributes of an entry, a symbolic link's own, by name with
// their raw values in hexadecimal.
std::map<std::string, std::string> attributesOf(const fs::path& entry)
{
    std::map<std::string, std::string> attributes;
    char names[4096];
    // llistxattr fills names with NUL-terminated names one after another; on error it returns -1,
    // so the loop does not run and the map stays empty.
    const ssize_t length = llistxattr(entry.c_str(), names, sizeof names);
    // Each step moves past one name and the NUL that ends it.
    for (ssize_t at = 0; at < length; at += static_cast<ssize_t>(std::strlen(names + at)) + 1) {
        char value[4096];
        const ssize_t size = lgetxattr(entry.c_str(), names + at, value, sizeof value);
        // A value that cannot be read is still entered, as "unreadable", so its name takes part in
        // before-and-after comparisons.
        attributes[names + at] = size < 0 ? "unreadable" : hex(std::string(value, static_cast<std::size_t>(size)));
    }
    return attributes;
}

// What a folder holds, every entry below it by its relative name: its kind,
// mode, owners and extended attributes, a regular file's content, a link's
// target.
void addEntries(const fs::path& folder, const fs::path& under, std::map<std::string, std::string>& entries)
{
    // Walks one level and recurses into folders itself, so every entry gets a key relative to the
    // top folder.
    for (const auto& entry : fs::directory_iterator(folder)) {
        struct stat info {};
        // lstat describes a symbolic link itself rather than its target, so a link that is
        // replaced by a regular file shows up as a changed mode.
        lstat(entry.path().c_str(), &info);
        // The state opens with the raw mode, which covers both the file kind and the permission
        // bits, followed by uid:gid.
        std::string state = std::to_string(info.st_mode) + " " + std::to_string(info.st_uid) + ":" +
                            std::to_string(info.st_gid) + " ";
        for (const auto& [name, value] : attributesOf(entry.path()))
            state += name + "=" + value + " ";
        if (S_ISREG(info.st_mode)) {
            const std::string content = readText(entry.path());
            // A disk's filler by its size and a hash only.
            state += content.size() <= 20000 ? content
                                             : std::to_string(content.size()) + " bytes, hash " +
                                                   std::to_string(std::hash<std::string>()(content));
        }
        if (S_ISLNK(info.st_mode))
            state += fs::read_symlink(entry.path()).string();
        // The map key is the path under the folder given to snapshot, such as "home/notes.txt".
        const fs::path name = under / entry.path().filename();
        entries[name.string()] = state;
        // Under lstat, a link to a folder is not a folder, so the walk never follows links.
        if (S_ISDIR(info.st_mode))
            addEntries(entry.path(), name, entries);
    }
}

// The whole tree under folder as a sorted map, so two snapshots compare with a single equality
// check.
std::map<std::string, std::string> snapshot(const fs::path& folder)
{
    std::map<std::string, std::string> entries;
    addEntries(folder, "", entries);
    return entries;
}

const uid_t nobody = 65534;
// The user whose files the links in shared folders lead to.
const uid_t user = 1000;

// Who saves in a case: the user that runs the tests, root, or an
// unprivileged user (65534 or 1000) in a child process, as permission bits
// stop no write of root's. Cases of root and of the unprivileged users need
// the tests run as root.
enum class As { anyone, root, nobody, user };

// As::anyone keeps the effective user of the test process, so saveInChild does not switch users
// for it.
uid_t idOf(As who)
{
    switch (who) {
    case As::root: return 0;
    case As::nobody: return nobody;
    case As::user: return user;
    default: return geteuid();
    }
}

// Saves as who in a child process, under a file size limit with SIGXFSZ at
// its default; the result, with the child's stderr in error. The child
// makes no OpenGL call.
int saveInChild(As who, rlim_t sizeLimit, Painter& painter, const std::string& file, std::string& error)
{
    // The pipe carries the child's stderr back to the parent as error.
    int out[2];
    if (pipe(out) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        // From here on, the child's stderr goes into the pipe.
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        // The signal is at its default action, so a child it kills is not seen as exiting, and the
        // caller gets -1 instead of a save result.
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit is lowered; the hard limit is left as it was.
        limit.rlim_cur = sizeLimit;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(2);
        const uid_t id = idOf(who);
        // Supplementary groups go first, then the group, then the user, because once the user ID
        // is unprivileged the first two calls would be refused.
        if (id != geteuid() && (setgroups(0, nullptr) != 0 || setgid(id) != 0 || setuid(id) != 0))
            _exit(2);
        // The child's exit status is the save's return value; _exit skips atexit handlers and the
        // flushing of stdio buffers copied from the parent.
        _exit(painter.SaveFile(file.c_str()));
    }
    // The parent closes its write end so that read sees end of file once the child has exited.
    close(out[1]);
    error.clear();
    char chunk[256];
    ssize_t length;
    while ((length = read(out[0], chunk, sizeof chunk)) > 0)
        error.append(chunk, static_cast<std::size_t>(length));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Saves as who, under a file size limit if one is given; the result, stderr
// in error.
int saveAs(As who, Painter& painter, const std::string& file, std::string& error,
           rlim_t sizeLimit = RLIM_INFINITY)
{
    // Switching users or lowering the size limit happens in a child, so the test process keeps its
    // own ids and limits; any other save runs here, with stderr captured by gtest.
    if (who == As::nobody || who == As::user || sizeLimit != RLIM_INFINITY)
        return saveInChild(who, sizeLimit, painter, file, error);
    ::testing::internal::CaptureStderr();
    const int result = painter.SaveFile(file.c_str());
    error = ::testing::internal::GetCapturedStderr();
    return result;
}

// chmod comes after chown because chown can clear the set-user-ID and set-group-ID bits, and cases
// such as 06755 need them kept. By default the file belongs to the effective user and group and
// holds "old scene".
void makeFile(const fs::path& file, mode_t mode, uid_t owner = geteuid(), gid_t group = getegid(),
              const std::string& content = "old scene")
{
    writeText(file, content);
    chown(file.c_str(), owner, group);
    chmod(file.c_str(), mode);
}

// The folder's group gets the same number as its owner; by default both are root's.
void makeFolder(const fs::path& folder, mode_t mode, uid_t owner = 0)
{
    fs::create_directory(folder);
    chown(folder.c_str(), owner, owner);
    chmod(folder.c_str(), mode);
}

// A symbolic link to target, owned by owner as if owner had made it.
void makeLink(const fs::path& target, const fs::path& link, uid_t owner)
{
    // lchown changes the link itself, not its target; the shared-folder cases vary exactly this
    // owner.
    fs::create_symlink(target, link);
    lchown(link.c_str(), owner, owner);
}

// The folder home of user, holding user's file notes.txt.
void makeNotes(const fs::path& folder)
{
    // home belongs to user with mode 0755, and notes.txt to user:user with mode 0644.
    makeFolder(folder / "home", 0755, user);
    makeFile(folder / "home/notes.txt", 0644, user, user);
}

// An access ACL of four entries: user 1000 may write, the owning group read.
const char* const sharedAcl = "u::rw-,u:1000:rw-,g::r--,m::rw-,o::r--";

void setAcl(const fs::path& entry, acl_type_t type, const char* text)
{
    // The text is parsed into an ACL object, set on the entry, and freed. A failure to set it is
    // recorded but does not stop the test.
    acl_t acl = acl_from_text(text);
    EXPECT_EQ(acl_set_file(entry.c_str(), type, acl), 0) << entry << ": " << std::strerror(errno);
    acl_free(acl);
}

void setAttribute(const fs::path& file, const char* name, const std::string& value)
{
    // Flags 0 create the attribute or replace its value.
    EXPECT_EQ(setxattr(file.c_str(), name, value.data(), value.size(), 0), 0) << name << ": " << std::strerror(errno);
}

// The extended attributes that opening a missing name in the folder for
// writing with mode 0666 gives the new file.
std::map<std::string, std::string> attributesOfNewFile(const fs::path& folder)
{
    const fs::path file = folder / "reference";
    // O_EXCL makes sure a fresh file is made. It is closed at once, because only the attributes it
    // inherits from the folder, such as a default ACL, are wanted.
    close(open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666));
    std::map<std::string, std::string> attributes = attributesOf(file);
    fs::remove(file);
    return attributes;
}

// Fills the file system of folder with one file, up to its last byte.
void fillDisk(const fs::path& folder)
{
    // The filler is a new file; O_EXCL fails if one is already there.
    const int fd = open((folder / "filler").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    const std::string block(4096, 'x');
    // Writes of each size repeat until one fails or writes nothing, then the size halves (4096,
    // 2048, ..., 1), so room smaller than a block is used up too.
    for (std::size_t size = block.size(); size > 0; size /= 2) {
        while (write(fd, block.data(), size) > 0) {
        }
    }
    close(fd);
}

// Binds image to a free loop device that lets go of it once the device is
// no longer used; the open device, with its name in device, or -1 where no
// loop device can be set up.
int attachLoop(const fs::path& image, std::string& device)
{
    // Without the loop control device, no loop device can be set up and -1 is returned.
    const int control = open("/dev/loop-control", O_RDWR | O_CLOEXEC);
    if (control < 0)
        return -1;
    const int file = open(image.c_str(), O_RDWR | O_CLOEXEC);
    int loop = -1;
    // Another process may take the same free device first.
    for (int tries = 0; tries < 10 && loop < 0; ++tries) {
        // The kernel names a free loop device by number; the name is kept in device for mount.
        const int number = ioctl(control, LOOP_CTL_GET_FREE);
        if (number < 0)
            break;
        device = "/dev/loop" + std::to_string(number);
        loop = open(device.c_str(), O_RDWR | O_CLOEXEC);
        loop_config config{};
        config.fd = static_cast<__u32>(file);
        // With autoclear, the device lets go of the image once it is unmounted and its last
        // descriptor is closed, so mountExt2 can close it right after mounting.
        config.info.lo_flags = LO_FLAGS_AUTOCLEAR;
        // Configuring fails when another process took the device first; the device is closed and
        // up to 10 tries are made in all.
        if (loop >= 0 && ioctl(loop, LOOP_CONFIGURE, &config) != 0) {
            close(loop);
            loop = -1;
        }
    }
    // The image and control descriptors are closed; once configured, the loop device holds the
    // image on its own.
    close(file);
    close(control);
    return loop;
}

// Makes the folder immutable (chattr +i): nothing in it can be made,
// removed or renamed.
void makeImmutable(const fs::path& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int flags = 0;
    // The current flags are read and the immutable bit is added, so any flags the folder already
    // had are kept.
    EXPECT_EQ(ioctl(fd, FS_IOC_GETFLAGS, &flags), 0) << folder << ": " << std::strerror(errno);
    flags |= FS_IMMUTABLE_FL;
    EXPECT_EQ(ioctl(fd, FS_IOC_SETFLAGS, &flags), 0) << folder << ": " << std::strerror(errno);
    close(fd);
}

class SavePermissionTest : public SaveTest {
protected:
    // SetUp runs before every case of the fixture's tests.
    void SetUp() override
    {
        // The unprivileged child must reach the case folders.
        chmod(dir.c_str(), 0755);
        // Umask 022 gives a file created with 0666 mode 0644, the mode the new-file cases expect;
        // the old mask is restored in TearDown.
        oldMask = umask(022);
    }
    void TearDown() override
    {
        // Mounts come off in reverse order, so a file bind-mounted inside a bind-mounted folder
        // goes before the folder. MNT_DETACH also lets a mount that is still busy go.
        for (auto at = mounts.rbegin(); at != mounts.rend(); ++at)
            EXPECT_EQ(umount2(at->c_str(), MNT_DETACH), 0) << *at << ": " << std::strerror(errno);
        // Sets the umask back to what SetUp found.
        umask(oldMask);
    }

    // False, after a note, for a case that needs root when the tests run
    // as another user.
    static bool canRun(As who, const char* name)
    {
        // Cases run as the current user always run. All other cases need root, because only root
        // can switch to another user or mount.
        if (who == As::anyone || geteuid() == 0)
            return true;
        // The message only imitates gtest's skip line; this case is passed over while the rest of
        // the test's cases still run.
        std::printf("[  SKIPPED ] %s: needs root\n", name);
        return false;
    }

    // False, after a note, for a case whose disk could not be mounted for
    // want of loop devices.
    bool isPrepared(const char* name)
    {
        if (!loopMissing)
            return true;
        std::printf("[  SKIPPED ] %s: loop devices cannot be set up\n", name);
        // The flag is cleared so that the next case starts without it.
        loopMissing = false;
        return false;
    }

    // Mounts for the cases; each is removed again at the end of the test. A
    // remount makes no mount of its own.
    void mount(const fs::path& source, const fs::path& target, const char* type, unsigned long flags,
               const char* options = nullptr)
    {
        // A failed mount is recorded as a failure without stopping the test.
        if (::mount(source.c_str(), target.c_str(), type, flags, options) != 0)
            ADD_FAILURE() << "mount " << target << ": " << std::strerror(errno);
        else if ((flags & MS_REMOUNT) == 0)
            mounts.push_back(target);
    }

    // A tmpfs of 64 KiB at folder/disk, with options added.
    fs::path mountDisk(const fs::path& folder, const std::string& options = "")
    {
        const fs::path disk = folder / "disk";
        fs::create_directory(disk);
        // Added options must begin with a comma, as in ",nr_inodes=3".
        mount("tmpfs", disk, "tmpfs", 0, ("size=64k,mode=0755" + options).c_str());
        return disk;
    }

    // An ext2 file system of 1 MiB at folder, on a loop device over an image
    // of its own beside the case folders. ext2 cannot reserve room. False
    // where it cannot be mounted; loopMissing tells when for want of loop
    // devices.
    bool mountExt2(const fs::path& folder)
    {
        // Each call gets its own numbered image file, so disks of different cases never share one.
        const fs::path image = dir / ("ext2-" + std::to_string(images++) + ".img");
        std::ofstream(image).close();
        // A 1 MiB image file for mkfs to format.
        fs::resize_file(image, 1024 * 1024);
        // -b 1024 gives 1 KiB blocks and -m 0 reserves no blocks for root, so root can fill the
        // disk like any other user. The image path is quoted for the shell.
        if (std::system(("mkfs.ext2 -q -F -b 1024 -m 0 '" + image.string() + "'").c_str()) != 0) {
            ADD_FAILURE() << "mkfs.ext2 " << image;
            return false;
        }
        std::string device;
        const int loop = attachLoop(image, device);
        // Records whether this attempt lacked a loop device, for isPrepared to report.
        loopMissing = loop < 0;
        if (loopMissing)
            return false;
        // A mount that worked adds one entry to mounts, and that is how success is judged here.
        const std::size_t mounted = mounts.size();
        mount(device, folder, "ext2", 0);
        // Autoclear keeps the device alive while it is mounted, so its descriptor is no longer
        // needed.
        close(loop);
        return mounts.size() > mounted;
    }

    // An ext2 disk at folder holding savefile.xml and its second name
    // twin.xml with content, mode and owner, then filled if full.
    void makeHardLinkedOnExt2(const fs::path& folder, const std::string& content, bool full, mode_t mode = 0644,
                              uid_t owner = 0)
    {
        // Without a disk, the case's file is not made; isPrepared or the mount failure already
        // recorded reports the case.
        if (!mountExt2(folder))
            return;
        makeFile(folder / "savefile.xml", mode, owner, owner, content);
        // The second name gives the file two links, which the in-place cases depend on.
        fs::create_hard_link(folder / "savefile.xml", folder / "twin.xml");
        if (full)
            fillDisk(folder);
    }

    // Puts 100 forces on a beam of length nan from a file, which clamps no
    // shift, with numbers whose texts make the document exactly size bytes
    // long: 1.5 has 8 characters, 1.5e1 9, 1.5e2 10, up to 1.5e308.
    void placeDocumentOf(std::size_t size)
    {
        std::string error;
        // A beam of length nan, read from a file, does not clamp any shift, so the huge numbers
        // placed below are saved exactly as given.
        ASSERT_EQ(loadText("<scene><beam length=\"nan\"/></scene>", error), 1) << error;
        // This first pass, with every number at 1.5, measures how long the document is before any
        // number is made longer.
        for (int i = 0; i < 100; ++i)
            place(1, 1.5, 1.5, 1.5, 1.5);
        // left is the number of bytes still to be added to the measured document.
        std::size_t left = size - savedText().size();
        // The beam is loaded again before the forces that are kept.
        ASSERT_EQ(loadText("<scene><beam length=\"nan\"/></scene>", error), 1) << error;
        for (int i = 0; i < 100; ++i) {
            double numbers[4];
            for (double& number : numbers) {
                // 1.5 * 10^d has d more integer digits than 1.5, so it adds d characters, up to
                // 308. 1.5e308 is still a finite double, while 1.5e309 would not be. For example,
                // with left = 700 the first force gets 308, 308, 84 and 0 extra digits.
                const std::size_t digits = std::min<std::size_t>(left, 308);
                number = 1.5 * std::pow(10.0, static_cast<double>(digits));
                left -= digits;
            }
            place(1, numbers[0], numbers[1], numbers[2], numbers[3]);
        }
        // All extra bytes must have gone into numbers. At most 400 × 308 = 123200 can be added.
        ASSERT_EQ(left, 0u);
    }

    // The umask that SetUp replaced.
    mode_t oldMask = 0;
    // Targets of the mounts made by this test, in the order they were made.
    std::vector<fs::path> mounts;
    // Counts images, so each ext2 image file gets its own name.
    int images = 0;
    // Set by mountExt2 when no loop device could be set up; isPrepared reads and clears it.
    bool loopMissing = false;
};

// The saved file is the same file to the system: through its links, with its
// other names, owners, mode and extended attributes.
TEST_F(SavePermissionTest, SavesIntoTheSameFile)
{
    // The expected owner and group of files made as the current user.
    const uid_t me = geteuid();
    const gid_t myGroup = getegid();
    // The folder with mode, and in it a link of owner's to user's notes.
    const auto linkToNotes = [](mode_t mode, uid_t owner) {
        return [mode, owner](const fs::path& d) {
            chmod(d.c_str(), mode);
            makeNotes(d);
            makeLink("home/notes.txt", d / "savefile.xml", owner);
        };
    };
    // For each case, newScene lists the names that must read as the new document after the save,
    // and file is the entry whose mode, owners and attributes are checked.
    const struct {
        const char* name;
        std::function<void(const fs::path&)> prepare;
        As who;
        std::vector<std::string> newScene;
        const char* file;
        mode_t mode;
        uid_t owner;
        gid_t group;
        // Where not 0, the document is exactly this long.
        std::size_t documentSize = 0;
        // The save runs under a file size limit of the document's length.
        bool limitAtDocument = false;
    } cases[] = {
        {"new file has the mode of a new file", [](const fs::path&) {}, As::anyone, {"savefile.xml"}, "savefile.xml",
         0644, me, myGroup},
        {"mode 0600 kept", [](const fs::path& d) { makeFile(d / "savefile.xml", 0600); }, As::anyone,
         {"savefile.xml"}, "savefile.xml", 0600, me, myGroup},
        {"read-only file written by root", [](const fs::path& d) { makeFile(d / "savefile.xml", 0444); }, As::root,
         {"savefile.xml"}, "savefile.xml", 0444, 0, 0},
        {"another owner and group kept",
         [](const fs::path& d) { makeFile(d / "savefile.xml", 0640, nobody, nobody); }, As::root, {"savefile.xml"},
         "savefile.xml", 0640, nobody, nobody},
        {"symbolic link followed",
         [](const fs::path& d) {
             fs::create_directory(d / "real");
             makeFile(d / "real/scene.xml", 0640);
             fs::create_symlink("real/scene.xml", d / "savefile.xml");
         },
         As::anyone, {"savefile.xml", "real/scene.xml"}, "real/scene.xml", 0640, me, myGroup},
        {"dangling link: its target is made",
         [](const fs::path& d) { fs::create_symlink("made.xml", d / "savefile.xml"); }, As::anyone,
         {"savefile.xml", "made.xml"}, "made.xml", 0644, me, myGroup},
        {"chain of an absolute and a relative link",
         [](const fs::path& d) {
             fs::create_directory(d / "first");
             fs::create_directory(d / "second");
             makeFile(d / "second/scene.xml", 0600);
             fs::create_symlink("../second/scene.xml", d / "first/link.xml");
             // An absolute link leads to a relative one, which leads to the file two folders away.
             fs::create_symlink(fs::absolute(d / "first/link.xml"), d / "savefile.xml");
         },
         As::anyone, {"savefile.xml", "first/link.xml", "second/scene.xml"}, "second/scene.xml", 0600, me, myGroup},
        {"hard link: both names see the new scene",
         [](const fs::path& d) {
             makeFile(d / "savefile.xml", 0640);
             fs::create_hard_link(d / "savefile.xml", d / "twin.xml");
         },
         As::anyone, {"savefile.xml", "twin.xml"}, "savefile.xml", 0640, me, myGroup},
        {"hard-linked file longer than the new document: no old tail",
         [](const fs::path& d) {
             // 5000 bytes is longer than the new document, so any leftover old bytes would show as
             // a tail after it.
             makeFile(d / "savefile.xml", 0640, geteuid(), getegid(), std::string(5000, 'o'));
             fs::create_hard_link(d / "savefile.xml", d / "twin.xml");
         },
         As::anyone, {"savefile.xml", "twin.xml"}, "savefile.xml", 0640, me, myGroup},
        {"ACL and user attribute kept",
         [](const fs::path& d) {
             makeFile(d / "savefile.xml", 0644);
             setAcl(d / "savefile.xml", ACL_TYPE_ACCESS, sharedAcl);
             // The expected mode is 0664, not 0644: with an ACL, the group bits of the mode show
             // the ACL's mask, rw-.
             setAttribute(d / "savefile.xml", "user.note", "kept");
         },
         As::anyone, {"savefile.xml"}, "savefile.xml", 0664, me, myGroup},
        {"file without an ACL in a folder with a default ACL keeps none",
         [](const fs::path& d) {
             makeFile(d / "savefile.xml", 0664);
             // The default ACL is set only after the file exists, so the file itself has no ACL.
             setAcl(d, ACL_TYPE_DEFAULT, sharedAcl);
         },
         As::anyone, {"savefile.xml"}, "savefile.xml", 0664, me, myGroup},
        {"new file in a folder with a default ACL: as open makes it",
         [](const fs::path& d) { setAcl(d, ACL_TYPE_DEFAULT, sharedAcl); }, As::anyone, {"savefile.xml"},
         "savefile.xml", 0664, me, myGroup},
        {"writable file in a folder that takes no new file",
         [](const fs::path& d) {
             chown(d.c_str(), nobody, nobody);
             makeFile(d / "savefile.xml", 0644, nobody, nobody);
             // The folder turns read-only after the file is made, so user 65534 can write the file
             // but cannot add anything beside it.
             chmod(d.c_str(), 0555);
         },
         As::nobody, {"savefile.xml"}, "savefile.xml", 0644, nobody, nobody},
        {"file of another owner, writable by all",
         [](const fs::path& d) {
             chmod(d.c_str(), 0777);
             // The file stays root's, since these cases run as root; only its mode lets user 65534
             // write it.
             makeFile(d / "savefile.xml", 0666);
         },
         As::nobody, {"savefile.xml"}, "savefile.xml", 0666, 0, 0},
        {"own file of a group the user is not in",
         [](const fs::path& d) {
             chown(d.c_str(), nobody, nobody);
             // The file's group is 0, and after setgroups the saving child is in no group but its
             // own.
             makeFile(d / "savefile.xml", 0664, nobody, 0);
         },
         As::nobody, {"savefile.xml"}, "savefile.xml", 0664, nobody, 0},
        {"set-user-ID and set-group-ID bits of the owner kept",
         [](const fs::path& d) {
             chown(d.c_str(), nobody, nobody);
             makeFile(d / "savefile.xml", 06755, nobody, nobody);
         },
         As::nobody, {"savefile.xml"}, "savefile.xml", 06755, nobody, nobody},
        {"set-user-ID bit of a file that is not executable kept",
         [](const fs::path& d) {
             chown(d.c_str(), nobody, nobody);
             makeFile(d / "savefile.xml", 04640, nobody, nobody);
         },
         As::nobody, {"savefile.xml"}, "savefile.xml", 04640, nobody, nobody},
        {"set-id bits kept writing in place",
         [](const fs::path& d) {
             chown(d.c_str(), nobody, nobody);
             makeFile(d / "savefile.xml", 06755, nobody, nobody);
             fs::create_hard_link(d / "savefile.xml", d / "twin.xml");
         },
         As::nobody, {"savefile.xml", "twin.xml"}, "savefile.xml", 06755, nobody, nobody},
        {"attribute the user may not set: written in place",
         [](const fs::path& d) {
             chown(d.c_str(), nobody, nobody);
             makeFile(d / "savefile.xml", 0644, nobody, nobody);
             // Only a privileged process may set attributes in the security namespace, so user
             // 65534 could not copy this one onto a new file.
             setAttribute(d / "savefile.xml", "security.note", "set by root");
         },
         As::nobody, {"savefile.xml"}, "savefile.xml", 0644, nobody, nobody},
        {"own link in a shared folder", linkToNotes(01777, user), As::user, {"savefile.xml", "home/notes.txt"},
         "home/notes.txt", 0644, user, user},
        {"link of the shared folder's owner", linkToNotes(01777, 0), As::user, {"savefile.xml", "home/notes.txt"},
         "home/notes.txt", 0644, user, user},
        {"link of another user in a folder that all may write, not sticky", linkToNotes(0777, nobody), As::user,
         {"savefile.xml", "home/notes.txt"}, "home/notes.txt", 0644, user, user},
        {"link of another user in a sticky folder that only its group may write", linkToNotes(01775, nobody),
         As::user, {"savefile.xml", "home/notes.txt"}, "home/notes.txt", 0644, user, user},
        {"full ext2 disk, which reserves no room: a shorter document in place",
         [this](const fs::path& d) { makeHardLinkedOnExt2(d, std::string(6000, 'o'), true); }, As::root,
         {"savefile.xml", "twin.xml"}, "savefile.xml", 0644, 0, 0},
        {"ext2 disk with room: a longer document in place",
         [this](const fs::path& d) { makeHardLinkedOnExt2(d, "old scene", false); }, As::root,
         {"savefile.xml", "twin.xml"}, "savefile.xml", 0644, 0, 0},
        {"writable file in an ext2 folder that may not change (chattr +i): in place",
         [this](const fs::path& d) {
             // Without an ext2 disk, the case is passed over or already marked failed.
             if (!mountExt2(d))
                 return;
             makeFile(d / "savefile.xml", 0644);
             makeImmutable(d);
         },
         As::root, {"savefile.xml"}, "savefile.xml", 0644, 0, 0},
        {"writable bind-mounted file in a read-only bind mount of its folder: in place",
         [this](const fs::path& d) {
             // The source lies beside the case folder, outside it, so the folder's snapshots never
             // include it.
             const fs::path source = d.string() + "-source.xml";
             makeFile(source, 0640);
             makeFile(d / "savefile.xml", 0600);
             // The folder is bind-mounted on itself and then remounted read-only, after which the
             // source file is bind-mounted over savefile.xml inside it. The checked mode 0640 is
             // therefore the source's.
             mount(d, d, nullptr, MS_BIND);
             mount("none", d, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY);
             mount(source, d / "savefile.xml", nullptr, MS_BIND);
         },
         As::root, {"savefile.xml"}, "savefile.xml", 0640, 0, 0},
        {"bind-mounted file: the mount's source holds the new scene",
         [this](const fs::path& d) {
             makeFile(d / "source.xml", 0640);
             makeFile(d / "savefile.xml", 0600);
             // The source's own name in the folder must show the new document as well.
             mount(d / "source.xml", d / "savefile.xml", nullptr, MS_BIND);
         },
         As::root, {"savefile.xml", "source.xml"}, "savefile.xml", 0640, 0, 0},
        {"scene exactly as large as a load takes", [](const fs::path&) {}, As::anyone, {"savefile.xml"},
         "savefile.xml", 0644, me, myGroup, 128 * 1024},
        {"document exactly as long as the file size limit", [](const fs::path&) {}, As::anyone, {"savefile.xml"},
         "savefile.xml", 0644, me, myGroup, 0, true},
        {"document exactly as long as the file size limit, in place",
         [](const fs::path& d) {
             makeFile(d / "savefile.xml", 0640);
             fs::create_hard_link(d / "savefile.xml", d / "twin.xml");
         },
         As::anyone, {"savefile.xml", "twin.xml"}, "savefile.xml", 0640, me, myGroup, 0, true},
    };
    // Only cases that run use up a folder number.
    int index = 0;
    for (const auto& c : cases) {
        if (!canRun(c.who, c.name))
            continue;
        const fs::path folder = dir / std::to_string(index++);
        // The case folder belongs to root and has mode 0755.
        makeFolder(folder, 0755);
        c.prepare(folder);
        // Checked after prepare, since mountExt2 is what finds out that loop devices are missing.
        if (!isPrepared(c.name))
            continue;
        painter = freshPainter();
        if (c.documentSize != 0)
            placeDocumentOf(c.documentSize);
        // The document as the painter produces it; every name in newScene must end up holding
        // exactly these bytes.
        const std::string document = savedText();
        if (c.documentSize != 0) {
            ASSERT_EQ(document.size(), c.documentSize) << c.name;
        }
        const fs::path file = folder / c.file;
        // An existing file must keep its attributes, and a new one must get what a plain open in
        // its folder would give it.
        std::map<std::string, std::string> attributes =
            fs::exists(file) ? attributesOf(file) : attributesOfNewFile(file.parent_path());
        // The folder as it was before the save, to be compared with how it is after.
        std::map<std::string, std::string> expected = snapshot(folder);
        std::string error;
        // A limit equal to the document's length, in bytes: the document fits with no byte to
        // spare.
        const rlim_t sizeLimit = c.limitAtDocument ? document.size() : RLIM_INFINITY;
        // The save always goes through savefile.xml, even where the checked file is a link's
        // target.
        EXPECT_EQ(saveAs(c.who, *painter, (folder / "savefile.xml").string(), error, sizeLimit), 1)
            << c.name << ": " << error;
        for (const std::string& name : c.newScene)
            EXPECT_EQ(readText(folder / name), document) << c.name << ": " << name;
        struct stat info {};
        // lstat of the checked file must find a regular file there, not a link.
        EXPECT_EQ(lstat(file.c_str(), &info), 0) << c.name;
        EXPECT_TRUE(S_ISREG(info.st_mode)) << c.name;
        EXPECT_EQ(info.st_mode & 07777, c.mode) << c.name;
        EXPECT_EQ(info.st_uid, c.owner) << c.name;
        EXPECT_EQ(info.st_gid, c.group) << c.name;
        EXPECT_EQ(attributesOf(file), attributes) << c.name;
        // Nothing else changed, links stayed links, no temporary file is left.
        std::map<std::string, std::string> after = snapshot(folder);
        // Names that are not links hold the new document, so they drop out of both snapshots.
        // Links stay in, so a link replaced by a file, or given another owner, would show.
        for (const std::string& name : c.newScene) {
            if (!fs::is_symlink(folder / name)) {
                expected.erase(name);
                after.erase(name);
            }
        }
        EXPECT_EQ(after, expected) << c.name;
        // What was saved loads back.
        const int loads = painter->getCurrentBeam().count;
        painter = freshPainter();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(painter->LoadFile((folder / "savefile.xml").c_str()), 1) << c.name;
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << c.name;
        EXPECT_EQ(painter->getCurrentBeam().count, loads) << c.name;
    }
}

TEST_F(SaveTest, SavingChangesNothingInThePainter)
{
    place(1, 0.3, 90, 0, 0.45);
    // The add mode is set before the dump, so the dump compares it as well.
    painter->setAddObjectMode(1);
    const std::string before = dump(*painter);
    // Only the painter's side effects matter here; the saved text is not checked.
    savedText();
    EXPECT_EQ(dump(*painter), before);
}

// Failures as root and as the unprivileged users. A failed save changes no
// file and leaves none behind.
TEST_F(SavePermissionTest, FailuresKeepTheOldFileAndLeaveNoTemporaryFile)
{
    // Each expected message must be the very end of stderr, so this one must be the last text,
    // with no newline after it, while the other two end with one.
    const char* const notCreated = "Xmlwriter: Error creating the xml writer";
    const char* const notEnded = "Xmlwriter: Error at xmlTextWriterEndDocument\n";
    const auto goodFile = [](const fs::path& d) { makeFile(d / "savefile.xml", 0644); };
    // A folder that all may write, sticky as /tmp is, beside user's notes.
    const auto shareFolder = [](const fs::path& d) {
        // user's home and notes come first, then the shared folder, owned by root with mode 01777.
        makeNotes(d);
        makeFolder(d / "shared", 01777);
    };
    // The shared folder, where 65534 has put savefile.xml, a link to target.
    const auto plantedLink = [shareFolder](const char* target) {
        // The link is owned by 65534, not by the user who saves, and not by the folder's owner.
        return [shareFolder, target](const fs::path& d) {
            shareFolder(d);
            makeLink(target, d / "shared/savefile.xml", nobody);
        };
    };
    // Longer than the new document, so a partial write would leave an old tail.
    const std::string longOldScene(10000, 'o');
    // The old file holds 10000 'o' bytes and belongs to the effective user.
    const auto longOldFile = [&longOldScene](const fs::path& d) {
        makeFile(d / "savefile.xml", 0644, geteuid(), getegid(), longOldScene);
    };
    // A disk at folder/disk, full but for room bytes, that holds savefile.xml
    // and has inodes to spare.
    const auto fullDisk = [this](std::uintmax_t room) {
        return [this, room](const fs::path& d) {
            // The file is made before the disk fills, so only writing the new document can run out
            // of room.
            const fs::path disk = mountDisk(d);
            makeFile(disk / "savefile.xml", 0644);
            fillDisk(disk);
            fs::resize_file(disk / "filler", fs::file_size(disk / "filler") - room);
        };
    };
    // A full ext2 disk at folder/disk with a hard-linked old file of oldSize
    // bytes. Of 4000 bytes, the file's last 1 KiB block ends its page, so the
    // document's first bytes beyond the old end still fit there.
    const auto fullExt2 = [this](std::size_t oldSize, mode_t mode = 0644, uid_t owner = 0) {
        // The disk is mounted at folder/disk, and the hard-linked file belongs to owner with mode.
        return [this, oldSize, mode, owner](const fs::path& d) {
            fs::create_directory(d / "disk");
            makeHardLinkedOnExt2(d / "disk", std::string(oldSize, 'o'), true, mode, owner);
        };
    };
    // loads is how many loads to place. sizeLimit is handed to saveAs, and message is what stderr
    // must end with.
    const struct {
        const char* name;
        std::function<void(const fs::path&)> prepare;
        const char* target;
        As who;
        int loads;
        rlim_t sizeLimit;
        const char* message;
        // Where not 0, every number of the loads, all of them forces, on a
        // beam of length nan from a file, which clamps no shift.
        double number = 0;
        // Where not 0, the document is exactly this long.
        std::size_t documentSize = 0;
    } cases[] = {
        {"folder missing", goodFile, "missing/savefile.xml", As::anyone, 1, RLIM_INFINITY, notCreated},
        {"target is a folder", [](const fs::path& d) { fs::create_directory(d / "savefile.xml"); }, "savefile.xml",
         As::anyone, 1, RLIM_INFINITY, notCreated},
        {"target is a FIFO", [](const fs::path& d) { mkfifo((d / "savefile.xml").c_str(), 0644); }, "savefile.xml",
         As::anyone, 1, RLIM_INFINITY, notCreated},
        {"link to a FIFO",
         [](const fs::path& d) {
             // The link itself is a proper file name; only what it leads to, a FIFO, is not a
             // regular file.
             mkfifo((d / "pipe").c_str(), 0644);
             fs::create_symlink("pipe", d / "savefile.xml");
         },
         "savefile.xml", As::anyone, 1, RLIM_INFINITY, notCreated},
        {"link loop", [](const fs::path& d) { fs::create_symlink("savefile.xml", d / "savefile.xml"); },
         "savefile.xml", As::anyone, 1, RLIM_INFINITY, notCreated},
        {"disk full at the last flush", fullDisk(0), "disk/savefile.xml", As::root, 1, RLIM_INFINITY, notEnded},
        {"disk full in the middle of the document", fullDisk(4096), "disk/savefile.xml", As::root, 100,
         RLIM_INFINITY, notEnded},
        {"file size limit below the document", longOldFile, "savefile.xml", As::anyone, 100, 3000, notEnded},
        {"file size limit below the document, in place",
         [longOldFile](const fs::path& d) {
             // The old long file gets a second name, so this variant has two links.
             longOldFile(d);
             fs::create_hard_link(d / "savefile.xml", d / "twin.xml");
         },
         "savefile.xml", As::anyone, 100, 3000, notEnded},
        {"file size limit one byte below the document", longOldFile, "savefile.xml", As::anyone, 0, 9999, notEnded,
         0, 10000},
        {"file size limit one byte below the document, in place",
         [longOldFile](const fs::path& d) {
             longOldFile(d);
             fs::create_hard_link(d / "savefile.xml", d / "twin.xml");
         },
         "savefile.xml", As::anyone, 0, 9999, notEnded, 0, 10000},
        {"read-only file", [](const fs::path& d) { makeFile(d / "savefile.xml", 0444, nobody, nobody); },
         "savefile.xml", As::nobody, 1, RLIM_INFINITY, notCreated},
        {"read-only file in a folder that takes no new file",
         [](const fs::path& d) {
             makeFile(d / "savefile.xml", 0444, nobody, nobody);
             // With the folder at 0555 and the file at 0444, user 65534 can neither write the file
             // nor add a new one.
             chmod(d.c_str(), 0555);
         },
         "savefile.xml", As::nobody, 1, RLIM_INFINITY, notCreated},
        {"new file in a folder that takes no new file", [](const fs::path& d) { chmod(d.c_str(), 0555); },
         "savefile.xml", As::nobody, 1, RLIM_INFINITY, notCreated},
        {"link planted in a shared folder, saved by the owner of the file it leads to",
         plantedLink("../home/notes.txt"), "shared/savefile.xml", As::user, 1, RLIM_INFINITY, notCreated},
        {"link planted in a shared folder, saved by root", plantedLink("../home/notes.txt"), "shared/savefile.xml",
         As::root, 1, RLIM_INFINITY, notCreated},
        {"dangling link planted in a shared folder: no file made", plantedLink("../home/made.xml"),
         "shared/savefile.xml", As::user, 1, RLIM_INFINITY, notCreated},
        {"chain of links whose second is planted in a shared folder",
         [shareFolder](const fs::path& d) {
             shareFolder(d);
             // The link in the shared folder belongs to 65534, while the link in home that leads
             // to it belongs to user.
             makeLink("../home/notes.txt", d / "shared/link.xml", nobody);
             makeLink("../shared/link.xml", d / "home/savefile.xml", user);
         },
         "home/savefile.xml", As::user, 1, RLIM_INFINITY, notCreated},
        {"disk without an inode or room for the new file",
         [this](const fs::path& d) {
             // This tmpfs limits its inode count on top of having no room left.
             const fs::path disk = mountDisk(d, ",nr_inodes=3");
             makeFile(disk / "savefile.xml", 0644);
             fillDisk(disk);
         },
         "disk/savefile.xml", As::root, 100, RLIM_INFINITY, notCreated},
        {"disk without room for the new document, in place",
         [this](const fs::path& d) {
             const fs::path disk = mountDisk(d);
             makeFile(disk / "savefile.xml", 0644);
             // The second name gives the file two links on a tmpfs that is then filled.
             fs::create_hard_link(disk / "savefile.xml", disk / "twin.xml");
             fillDisk(disk);
         },
         "disk/savefile.xml", As::root, 100, RLIM_INFINITY, notEnded},
        {"scene larger than a load takes", goodFile, "savefile.xml", As::anyone, 100, RLIM_INFINITY,
         "Scene file refused: the scene is larger than 128 KiB\n", std::numeric_limits<double>::max()},
        {"scene one byte larger than a load takes", [](const fs::path&) {}, "savefile.xml", As::anyone, 0,
         RLIM_INFINITY, "Scene file refused: the scene is larger than 128 KiB\n", 0, 128 * 1024 + 1},
        {"full ext2 disk, which reserves no room: a longer document in place", fullExt2(6000), "disk/savefile.xml",
         As::root, 100, RLIM_INFINITY, notEnded},
        {"full ext2 disk, which reserves no room: a longer document in place, set-id bits of the saver's file",
         fullExt2(6000, 06755, nobody), "disk/savefile.xml", As::nobody, 100, RLIM_INFINITY, notEnded},
        {"full ext2 disk, which reserves no room: a longer document whose start fits, in place", fullExt2(4000),
         "disk/savefile.xml", As::root, 100, RLIM_INFINITY, notEnded},
    };
    // Folders are numbered only for cases that run.
    int index = 0;
    for (const auto& c : cases) {
        if (!canRun(c.who, c.name))
            continue;
        const fs::path folder = dir / std::to_string(index++);
        // Here the case folder belongs to 65534, so that user may add entries to it unless a case
        // sets another mode.
        makeFolder(folder, 0755, nobody);
        c.prepare(folder);
        if (!isPrepared(c.name))
            continue;
        painter = freshPainter();
        if (c.documentSize != 0)
            placeDocumentOf(c.documentSize);
        // Cases with a number need the nan-length beam so their shifts are not clamped.
        if (c.number != 0) {
            std::string error;
            ASSERT_EQ(loadText("<scene><beam length=\"nan\"/></scene>", error), 1) << c.name << ": " << error;
        }
        for (int i = 0; i < c.loads; ++i) {
            if (c.number != 0)
                place(1, c.number, c.number, c.number, c.number);
            else
                place(1 + i % 3, 0.5, 90, 0, 0.45);
        }
        // The painter's state before the save; a failed save must leave it as it was.
        const std::string scene = dump(*painter);
        // The folder as it was before the save; a failed save must leave it the same.
        const std::map<std::string, std::string> expected = snapshot(folder);
        const std::string target = (folder / c.target).string();
        std::string error;
        int reader = -1;
        // A save that opened a FIFO for writing would wait for a reader.
        const int result =
            callUnblocked([&] { return saveAs(c.who, *painter, target, error, c.sizeLimit); },
                          [&] { reader = open((folder / "savefile.xml").c_str(), O_RDONLY | O_NONBLOCK); });
        // The reader opens only where a case made savefile.xml something that can be opened for
        // reading.
        if (reader >= 0)
            close(reader);
        // A save that fails returns 0.
        EXPECT_EQ(result, 0) << c.name;
        EXPECT_TRUE(endsWith(error, c.message)) << c.name << ": " << error;
        // No entry changed and none was added, a temporary file included.
        EXPECT_EQ(snapshot(folder), expected) << c.name;
        EXPECT_EQ(dump(*painter), scene) << c.name;
    }
}

}
}
