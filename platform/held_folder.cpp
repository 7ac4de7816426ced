/*
 * Keeps a folder open by its descriptor and does every later step through that descriptor with the
 * *at system calls, so names are always looked up inside the held folder. AtPath opens a path the
 * user gave, following links; Folder opens one name below a held folder without following a link,
 * and can make it first. The listing and the file operations all start from the descriptor. Moving
 * a HeldFolder passes the descriptor on and sets the source to -1, so exactly one object closes
 * it.
 */
#include "platform/held_folder.h"

#include "store/file_system.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace MailSupport {
namespace {

// O_NONBLOCK: whatever the name turns out to be, the open never waits.
constexpr int FolderOpenFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK;

HeldFile FileFrom(const char* name, const struct stat& info)
{
    // Times become nanoseconds, e.g. 2 s and 5 ns give 2000000005; a negative size is clamped to
    // 0.
    return {name,
            static_cast<std::uint64_t>(info.st_dev),
            static_cast<std::uint64_t>(info.st_ino),
            info.st_size > 0 ? static_cast<std::uint64_t>(info.st_size) : 0,
            static_cast<std::int64_t>(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec,
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

} // namespace

HeldFolder::HeldFolder(HeldFolder&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_))
{
    // Without this, the moved-from object's destructor would close the descriptor now held here.
    other.fd_ = -1;
}

HeldFolder& HeldFolder::operator=(HeldFolder&& other) noexcept
{
    // A self-move would otherwise close its own descriptor and then keep the closed number.
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        other.fd_ = -1;
    }
    return *this;
}

HeldFolder::~HeldFolder()
{
    if (fd_ >= 0)
        ::close(fd_);
}

HeldFolder::Opened HeldFolder::AtPath(const fs::path& path)
{
    Opened opened;
    opened.Path = path;
    const int fd = ::open(path.c_str(), FolderOpenFlags);
    if (fd >= 0) {
        opened.Folder = HeldFolder(fd, path);
        return opened;
    }
    opened.Error = errno;
    // ENOENT and ENOTDIR are the errors that say what the path is; any other error counts as
    // NotOpened, with the errno kept.
    opened.Refusal = opened.Error == ENOENT    ? FolderRefusal::Missing
                     : opened.Error == ENOTDIR ? FolderRefusal::NotAFolder
                                               : FolderRefusal::NotOpened;
    return opened;
}

HeldFolder::Opened HeldFolder::Folder(const std::string& name, std::optional<mode_t> makeMode) const
{
    Opened opened;
    opened.Path = path_ / name;
    // The name is refused with EINVAL before any system call sees it.
    if (!Database::IsOneName(name)) {
        opened.Refusal = FolderRefusal::NotOpened;
        opened.Error = EINVAL;
        return opened;
    }
    bool made = false;
    int fd = ::openat(fd_, name.c_str(), FolderOpenFlags | O_NOFOLLOW);
    // A folder is made only when the open failed because nothing was there. If mkdirat reports
    // EEXIST, someone made it meanwhile, so it is opened again with `made` still false, and its
    // mode is left as it is.
    if (fd < 0 && errno == ENOENT && makeMode) {
        if (::mkdirat(fd_, name.c_str(), *makeMode) == 0) {
            made = true;
        } else if (errno != EEXIST) {
            opened.Refusal = FolderRefusal::NotMade;
            opened.Error = errno;
            return opened;
        }
        fd = ::openat(fd_, name.c_str(), FolderOpenFlags | O_NOFOLLOW);
    }
    if (fd < 0) {
        opened.Error = errno;
        struct stat info { };
        // What the name is only words the refusal; nothing is opened by it.
        const bool there = ::fstatat(fd_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
        // ENOENT is checked first. If fstatat also fails, nothing more can be said, so the refusal
        // is NotOpened.
        if (opened.Error == ENOENT)
            opened.Refusal = FolderRefusal::Missing;
        else if (!there)
            opened.Refusal = FolderRefusal::NotOpened;
        else if (S_ISLNK(info.st_mode))
            opened.Refusal = FolderRefusal::Link;
        else if (!S_ISDIR(info.st_mode))
            opened.Refusal = FolderRefusal::NotAFolder;
        else
            opened.Refusal = FolderRefusal::NotOpened;
        return opened;
    }
    // The umask must not take the group's rights away; set-group-id makes
    // what is made inside belong to the folder's group.
    if (made && ::fchmod(fd, *makeMode) != 0 && errno != EPERM) {
        // EPERM keeps the folder with the mode it was made with. Any other failure closes the new
        // descriptor and refuses.
        opened.Refusal = FolderRefusal::NotShared;
        opened.Error = errno;
        ::close(fd);
        return opened;
    }
    opened.Folder = HeldFolder(fd, opened.Path);
    return opened;
}

std::vector<HeldFile> HeldFolder::RegularFiles() const
{
    std::vector<HeldFile> files;
    // A description of its own ("." of the folder held, not a path), so
    // that each listing reads from the start.
    const int fd = ::openat(fd_, ".", FolderOpenFlags);
    if (fd < 0)
        return files;
    // On success the DIR owns the descriptor, and closedir releases it. On failure it is still
    // ours to close.
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return files;
    }
    while (const dirent* entry = ::readdir(dir)) {
        // This skips "." and "..", and also every name that starts with a dot.
        if (entry->d_name[0] == '.')
            continue;
        struct stat info { };
        // The entry itself, not what a link names; a read judges again what
        // it opens, as the name may change meanwhile.
        if (::fstatat(fd_, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
            continue;
        files.push_back(FileFrom(entry->d_name, info));
    }
    ::closedir(dir);
    return files;
}

std::optional<HeldFile> HeldFolder::RegularFile(const std::string& name) const
{
    struct stat info { };
    if (!Database::IsOneName(name) || ::fstatat(fd_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0
        || !S_ISREG(info.st_mode))
        return std::nullopt;
    return FileFrom(name.c_str(), info);
}

bool HeldFolder::RemoveFile(const std::string& name) const
{
    if (!Database::IsOneName(name)) {
        errno = EINVAL;
        return false;
    }
    // With flag 0, unlinkat refuses a folder. errno is left as the call set it.
    return ::unlinkat(fd_, name.c_str(), 0) == 0;
}

bool HeldFolder::LinkFile(const std::string& name, const HeldFolder& into, const std::string& as) const
{
    if (!Database::IsOneName(name) || !Database::IsOneName(as)) {
        errno = EINVAL;
        return false;
    }
    // With flag 0, linkat does not follow a link that `name` is, and it fails if `as` already
    // exists in `into`.
    return ::linkat(fd_, name.c_str(), into.fd_, as.c_str(), 0) == 0;
}

} // namespace MailSupport
