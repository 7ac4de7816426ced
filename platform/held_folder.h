#pragma once
// A folder held open by its descriptor. A folder that another user may
// rename, replace or point elsewhere (a mailbox of the shared post office)
// is reached from the folder above it by one name, never through a
// symbolic link, and everything done in it afterwards goes through the
// descriptor: a swap after the open changes nothing, a swap before it is
// refused, and no name is ever checked first and used after.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace MailSupport {

// Why a folder is not held.
enum class FolderRefusal {
    None,
    // Nothing by that name.
    Missing,
    // A symbolic link: never followed.
    Link,
    // A file, a FIFO, a device or a socket.
    NotAFolder,
    // It is there but could not be opened; Error says why.
    NotOpened,
    // It was missing and could not be made; Error says why.
    NotMade,
    // Made, but its mode could not be set; Error says why.
    NotShared,
};

// A regular file of a held folder, as its listing saw it.
struct HeldFile {
    std::string Name;
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::uint64_t Size = 0;
    // The last change of the file or of its name (ctime), in nanoseconds.
    std::int64_t ChangedNs = 0;
    // The last write of its bytes (mtime), in nanoseconds since the epoch.
    std::int64_t ModifiedNs = 0;

    // Both name one file on the disk, whatever happened to it since.
    bool SameInode(std::uint64_t device, std::uint64_t inode) const
    {
        return Device == device && Inode == inode;
    }
};

class HeldFolder {
public:
    // What opening a folder came to: the folder, or why not.
    struct Opened;

    HeldFolder() = default;
    HeldFolder(HeldFolder&& other) noexcept;
    HeldFolder& operator=(HeldFolder&& other) noexcept;
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;
    ~HeldFolder();

    // The folder at a path the user gave, links in it followed: the path
    // is the user's own, not the other player's to change.
    static Opened AtPath(const std::filesystem::path& path);
    // The folder `name` in this one, never through a link. With `makeMode`
    // a missing one is made and given exactly that mode, whatever the
    // umask (where its owner may: one made by someone else meanwhile keeps
    // its own).
    Opened Folder(const std::string& name, std::optional<mode_t> makeMode = std::nullopt) const;

    bool IsHeld() const { return fd_ >= 0; }
    int Descriptor() const { return fd_; }
    // The path it was reached by: for messages, never to be used.
    const std::filesystem::path& Path() const { return path_; }

    // The regular files in it, never what a link names; names starting
    // with "." are left out.
    std::vector<HeldFile> RegularFiles() const;
    // The regular file `name` in it as a listing sees it; none when the
    // name is missing or names anything else.
    std::optional<HeldFile> RegularFile(const std::string& name) const;
    // Removes the file `name` (never a folder); false with errno set.
    bool RemoveFile(const std::string& name) const;
    // Gives the file `name` the second name `as` in `into`, which must not
    // exist yet; false with errno set.
    bool LinkFile(const std::string& name, const HeldFolder& into, const std::string& as) const;

private:
    HeldFolder(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) { }
    int fd_ = -1;
    std::filesystem::path path_;
};

struct HeldFolder::Opened {
    HeldFolder Folder;
    FolderRefusal Refusal = FolderRefusal::None;
    // errno of the failure, for NotOpened, NotMade and NotShared.
    int Error = 0;
    // The path of the folder meant, held or not.
    std::filesystem::path Path;
};

} // namespace MailSupport
