#include "scene/filestore.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <random>

#include <attr/libattr.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace filestore {

const char* const creatingWriterFailed = "Xmlwriter: Error creating the xml writer";
const char* const endDocumentFailed = "Xmlwriter: Error at xmlTextWriterEndDocument\n";

namespace {

// As many links as the system follows in one name.
const int maxLinkHops = 40;

// The folder part of a name, with its slash; empty for a bare name.
std::string folderOf(const std::string& name)
{
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

// The name of the folder that holds the entry of that name.
std::string folderName(const std::string& name)
{
    const std::string folder = folderOf(name);
    return folder.empty() ? "." : folder;
}

// The system's protection of links in shared folders, whatever its setting:
// a link in a folder that is sticky and writable by all is followed only
// when it belongs to the process or to the folder's owner, so that no other
// user of the folder can send the save to a file of their choice. It is
// asked of the links of the name itself, the name and each link that it
// leads through; a link to a folder met on the way is left to the kernel's
// own protection, where that is on.
bool mayFollow(const std::string& link, const struct stat& info)
{
    if (info.st_uid == geteuid())
        return true;
    struct stat folder {};
    if (stat(folderName(link).c_str(), &folder) != 0)
        return false;
    const mode_t shared = S_ISVTX | S_IWOTH;
    return (folder.st_mode & shared) != shared || folder.st_uid == info.st_uid;
}

// The name of the file that name leads to once its symbolic links are
// followed, as opening it would; that file need not exist. False for a link
// loop, a link that cannot be read or one that may not be followed.
bool followLinks(const char* name, std::string& file)
{
    file = name;
    for (int hops = 0; hops <= maxLinkHops; ++hops) {
        struct stat info {};
        if (lstat(file.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return true;
        if (!mayFollow(file, info))
            return false;
        char target[PATH_MAX];
        const ssize_t length = readlink(file.c_str(), target, sizeof target);
        if (length <= 0 || length == static_cast<ssize_t>(sizeof target))
            return false;
        const std::string next(target, static_cast<std::size_t>(length));
        file = next[0] == '/' ? next : folderOf(file) + next;
    }
    return false;
}

// Writes text from its byte at offset on, at that offset in the file,
// retrying short writes.
bool writeFrom(int fd, const std::string& text, std::size_t offset)
{
    std::size_t done = offset;
    while (done < text.size()) {
        const ssize_t written = pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// Writes all of text at the start of the file.
bool writeAll(int fd, const std::string& text) { return writeFrom(fd, text, 0); }

// Every extended attribute is carried over, an ACL among them, but those
// that the system's list says never to copy.
int isCopied(const char* attribute, struct error_context* context)
{
    return attr_copy_action(attribute, context) != ATTR_ACTION_SKIP;
}

std::string randomSuffix()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    std::string suffix = ".";
    for (int i = 0; i < 8; ++i)
        suffix += letters[pick(random)];
    return suffix;
}

// A file beside the target that takes the document and is then renamed over
// the target, so that a failed write keeps the old file whole. It is removed
// again unless the rename has happened.
class TempFile {
public:
    // Creates the file under a name of its own with mode, as opening a
    // missing name would: the umask or the folder's default ACL applies.
    TempFile(const std::string& target, mode_t mode) : fd(-1), creationError(0), renameError(0), renamed(false)
    {
        for (int tries = 0; tries < 100; ++tries) {
            name = target + randomSuffix();
            fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, mode);
            if (fd >= 0 || errno != EEXIST)
                break;
        }
        if (fd < 0)
            creationError = errno;
    }
    ~TempFile()
    {
        if (fd >= 0)
            close(fd);
        if (creationError == 0 && !renamed)
            unlink(name.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    bool isCreated() const { return creationError == 0; }

    // True where the folder takes no new file because the process may not
    // write into it.
    bool isRefusedByFolder() const
    {
        return creationError == EACCES || creationError == EPERM || creationError == EROFS;
    }

    bool write(const std::string& text) { return writeAll(fd, text); }

    // Gives the file the owner, group, extended attributes and permission
    // bits of the file it is to replace; false where the process may not set
    // one of them. Called once the content is written: a write by anyone but
    // root clears the set-id bits.
    bool takeIdentityOf(int oldFd, const std::string& oldName, const struct stat& old)
    {
        struct stat own {};
        if (fstat(fd, &own) != 0)
            return false;
        const bool sameOwners = own.st_uid == old.st_uid && own.st_gid == old.st_gid;
        if (!sameOwners && fchown(fd, old.st_uid, old.st_gid) != 0)
            return false;
        // After the owners and the ACL: changing them may clear the set-id bits.
        return takeAttributesOf(oldFd, oldName) && fchmod(fd, old.st_mode & 07777) == 0;
    }

    // Puts the file on disk and renames it over target; the failure message,
    // or null.
    const char* commit(const std::string& target)
    {
        const bool flushed = fsync(fd) == 0;
        const bool closed = close(fd) == 0;
        fd = -1;
        if (!flushed || !closed)
            return endDocumentFailed;
        // A target that cannot be replaced is one that cannot be written.
        if (std::rename(name.c_str(), target.c_str()) != 0) {
            renameError = errno;
            return creatingWriterFailed;
        }
        renamed = true;
        flushFolder(target);
        return nullptr;
    }

    // True after a rename that failed because the target is a mount point of
    // its own, as a bind-mounted file is.
    bool hitMountPoint() const { return renameError == EBUSY || renameError == EXDEV; }

private:
    // In a folder with a default ACL the new file has an access ACL of its
    // own; the old file's attributes, and its ACL if it has one, replace it.
    bool takeAttributesOf(int oldFd, const std::string& oldName)
    {
        if (fremovexattr(fd, "system.posix_acl_access") != 0 && errno != ENODATA && errno != EOPNOTSUPP)
            return false;
        return attr_copy_fd(oldName.c_str(), oldFd, name.c_str(), fd, isCopied, nullptr) == 0;
    }

    // Puts the rename itself on disk. The file already holds the document,
    // so a folder that cannot be flushed is left to the system's write-back.
    static void flushFolder(const std::string& target)
    {
        const int dirFd = open(folderName(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd < 0)
            return;
        fsync(dirFd);
        close(dirFd);
    }

    std::string name;
    int fd;
    int creationError;
    int renameError;
    bool renamed;
};

// An existing regular file, opened for writing without changing it yet.
class ExistingFile {
public:
    // Opens target, which stat described, unless it has changed since.
    ExistingFile(const std::string& target, const struct stat& info)
        : fd(open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC))
    {
        struct stat opened {};
        if (fd >= 0 && (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != info.st_dev ||
                        opened.st_ino != info.st_ino)) {
            close(fd);
            fd = -1;
        }
    }
    ~ExistingFile()
    {
        if (fd >= 0)
            close(fd);
    }
    ExistingFile(const ExistingFile&) = delete;
    ExistingFile& operator=(const ExistingFile&) = delete;

    bool isWritable() const { return fd >= 0; }
    int descriptor() const { return fd; }

    // Replaces the file's content by text in place: the file stays the same
    // file, its links, owners and attributes untouched. The room for text is
    // taken before the old content is touched, so a full disk leaves the
    // file whole. An I/O error in mid-write can still leave a partial file,
    // and so can a sparse old file where room cannot be reserved; a process
    // killed in the middle of the write, or a power cut, can leave a file
    // that is partly new and partly old. The failure message, or null.
    const char* overwrite(const std::string& text, const struct stat& old)
    {
        const bool written =
            makeRoom(text, static_cast<std::size_t>(old.st_size)) && writeAll(fd, text) && cutTo(text.size());
        // A write or a cut by anyone but root clears the set-id bits, a
        // failed one too; the owner may set them again.
        if ((old.st_mode & (S_ISUID | S_ISGID)) != 0)
            fchmod(fd, old.st_mode & 07777);
        if (!written)
            return endDocumentFailed;
        return fsync(fd) == 0 ? nullptr : endDocumentFailed;
    }

private:
    // Allocates the room for text without changing the file's length or
    // content. A file system that cannot reserve room gets the part of text
    // beyond the old length first; where that fails, the file is cut back to
    // its old content.
    bool makeRoom(const std::string& text, std::size_t oldSize)
    {
        if (fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(text.size())) == 0)
            return true;
        if (errno != EOPNOTSUPP)
            return false;
        if (text.size() <= oldSize || writeFrom(fd, text, oldSize))
            return true;
        cutTo(oldSize);
        return false;
    }

    bool cutTo(std::size_t size) { return ftruncate(fd, static_cast<off_t>(size)) == 0; }

    int fd;
};

const char* createFile(const std::string& target, const std::string& text)
{
    TempFile temp(target, 0666);
    if (!temp.isCreated())
        return creatingWriterFailed;
    if (!temp.write(text))
        return endDocumentFailed;
    return temp.commit(target);
}

// The outcome of replacing a file by a new one: the failure message, or
// null; or the file is to be written in place instead.
struct Replacement {
    const char* failure;
    bool inPlace;
};

// Writes text into a new file that takes the old file's identity and is
// renamed over target. Where the folder takes no new file for want of
// permission, the identity cannot be carried or target is a mount point, the
// file is written in place instead; any other failure keeps it unchanged.
Replacement renameOver(const std::string& target, const ExistingFile& old, const struct stat& info,
                       const std::string& text)
{
    // Private until it takes the old file's mode.
    TempFile temp(target, 0600);
    if (!temp.isCreated())
        return {creatingWriterFailed, temp.isRefusedByFolder()};
    if (!temp.write(text))
        return {endDocumentFailed, false};
    if (!temp.takeIdentityOf(old.descriptor(), target, info))
        return {nullptr, true};
    const char* failure = temp.commit(target);
    return {failure, failure != nullptr && temp.hitMountPoint()};
}

// Renames a new file over target where that keeps it the same file to the
// system (one link, the same owners, attributes and mode); otherwise writes
// in place.
const char* replaceFile(const std::string& target, const struct stat& info, const std::string& text)
{
    ExistingFile existing(target, info);
    if (!existing.isWritable())
        return creatingWriterFailed;
    if (info.st_nlink == 1) {
        const Replacement replacement = renameOver(target, existing, info, text);
        if (!replacement.inPlace)
            return replacement.failure;
    }
    return existing.overwrite(text, info);
}

// Whether a file of size bytes stays within the process's file size limit;
// a write past it fails, and raises SIGXFSZ.
bool fitsSizeLimit(std::size_t size)
{
    rlimit limit {};
    return getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || size <= limit.rlim_cur;
}

}

const char* storeText(const char* filename, const std::string& text)
{
    // Before any file is made or touched: past the limit a write would fail
    // halfway, in place with the old file cut.
    if (!fitsSizeLimit(text.size()))
        return endDocumentFailed;
    std::string target;
    if (!followLinks(filename, target))
        return creatingWriterFailed;
    struct stat info {};
    if (stat(target.c_str(), &info) != 0)
        return errno == ENOENT ? createFile(target, text) : creatingWriterFailed;
    // Opening a FIFO for writing would wait for a reader, a device is no
    // scene file.
    if (!S_ISREG(info.st_mode))
        return creatingWriterFailed;
    return replaceFile(target, info, text);
}

}
