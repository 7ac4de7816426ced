/*
 * Implements the database's disk access over POSIX calls: bounded reads of received files, whole
 * reads of the program's own files, and writes that count only once flushed. Every received read
 * goes through ReadOpened, which takes a descriptor already opened, judges the opened file by
 * fstat and closes it on every path. Writes go through WriteFlushAndClose, reached from
 * WriteAndFlush to overwrite and from CreateFlushed to create exclusively, with WriteChunk and
 * Flush as virtual steps a subclass can replace. ReplaceFile chains these in order: clear the
 * temporary, write and flush it, then rename it over the target, which flushes the folder entry.
 */
#include "store/file_system.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace Database {
namespace {

// Caps a single write call, so a larger buffer goes out in slices of at most 1 MiB.
constexpr std::size_t ChunkSize = 1 << 20;

} // namespace

void FlushFolderEntry(const std::filesystem::path& file)
{
    auto folder = file.parent_path();
    // A bare file name has an empty parent, which stands for the current folder.
    if (folder.empty())
        folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failing to open or flush the folder is silent, since the function returns nothing.
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

namespace {

// A bounded read of what `open` opened (its descriptor, or -1 with errno).
BoundedRead ReadOpened(int fd, std::uint64_t limit, ReadExtent extent)
{
    BoundedRead result;
    if (fd < 0) {
        // O_NOFOLLOW makes open fail with ELOOP on a final link, so a link counts as
        // NotRegularFile; every other open failure counts as Missing.
        result.Outcome = errno == ELOOP ? ReadOutcome::NotRegularFile : ReadOutcome::Missing;
        return result;
    }
    struct stat info { };
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        result.Outcome = ReadOutcome::Unreadable;
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        result.Outcome = ReadOutcome::NotRegularFile;
        return result;
    }
    // A negative size is taken as 0.
    result.Size = info.st_size > 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
    result.Device = static_cast<std::uint64_t>(info.st_dev);
    result.Inode = static_cast<std::uint64_t>(info.st_ino);
    if (extent == ReadExtent::Whole && result.Size > limit) {
        ::close(fd);
        result.Outcome = ReadOutcome::TooLarge;
        return result;
    }
    // One byte past the limit shows a file that grew beyond it since fstat.
    const std::uint64_t want = std::min<std::uint64_t>(result.Size, limit) + 1;
    try {
        result.Text.resize(static_cast<std::size_t>(want));
    } catch (const std::bad_alloc&) {
        ::close(fd);
        result.Outcome = ReadOutcome::Unreadable;
        return result;
    }
    std::size_t used = 0;
    // Reads until the buffer is full or EOF; an interrupted read is retried, while a failed one
    // drops the text.
    while (used < result.Text.size()) {
        const ssize_t n = ::read(fd, result.Text.data() + used, result.Text.size() - used);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            result.Text.clear();
            result.Outcome = ReadOutcome::Unreadable;
            return result;
        }
        if (n == 0)
            break;
        used += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // With limit 100 and a 100-byte file, 101 bytes are asked for; if a 101st byte arrives, the
    // file grew, so Whole refuses it and Head cuts it back to 100.
    if (used > limit) {
        if (extent == ReadExtent::Whole) {
            result.Text.clear();
            result.Outcome = ReadOutcome::TooLarge;
            return result;
        }
        used = static_cast<std::size_t>(limit);
    }
    // The text shrinks to what was actually read, so a file that shrank after fstat yields fewer
    // bytes than Size.
    result.Text.resize(used);
    result.Outcome = ReadOutcome::Read;
    return result;
}

// Never follows a link, never waits on a FIFO or device, never becomes a
// terminal's reader.
constexpr int ReceivedOpenFlags = O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;

} // namespace

BoundedRead ReadReceivedFile(const std::filesystem::path& file, std::uint64_t limit, ReadExtent extent)
{
    // The descriptor and errno from open reach ReadOpened before any other call can change errno.
    return ReadOpened(::open(file.c_str(), ReceivedOpenFlags), limit, extent);
}

bool IsOneName(std::string_view name)
{
    // A name holding a NUL would be cut short where c_str passes it on, so it is refused too.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos
           && name.find('\0') == std::string_view::npos;
}

BoundedRead ReadReceivedFileIn(int folder, const std::string& name, std::uint64_t limit,
                               ReadExtent extent)
{
    // The default BoundedRead has Outcome Missing and zero Size, Device and Inode; nothing is
    // opened.
    if (!IsOneName(name))
        return {};
    return ReadOpened(::openat(folder, name.c_str(), ReceivedOpenFlags), limit, extent);
}

bool FileSystem::Exists(const std::filesystem::path& file)
{
    struct stat info { };
    // stat follows links, so a link to a regular file counts; any stat failure counts as absent.
    return ::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::string> FileSystem::ReadAll(const std::filesystem::path& file, std::uint64_t limit)
{
    // Unlike the received reads, this open follows links and may block on a FIFO.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    // Read straight into the text, sized to the file plus one byte so that
    // the end shows without growing it.
    std::string content;
    struct stat info { };
    std::size_t used = 0;
    // A size of 0 (a failed fstat, an empty file, or one that reports no size) starts from a 64
    // KiB buffer that doubles as it fills; a 10-byte file gets 11 bytes, and the read returning 0
    // ends the loop with no resize.
    const bool sized = ::fstat(fd, &info) == 0 && info.st_size > 0;
    const auto tooLarge = [fd] {
        ::close(fd);
        errno = EFBIG;
        return std::nullopt;
    };
    // Checked before any byte is read, so a file known to be too big costs only the fstat.
    if (sized && static_cast<std::uint64_t>(info.st_size) > limit)
        return tooLarge();
    content.resize(sized ? static_cast<std::size_t>(info.st_size) + 1 : std::size_t{1} << 16);
    for (;;) {
        if (used == content.size())
            content.resize(content.size() * 2);
        const ssize_t n = ::read(fd, content.data() + used, content.size() - used);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        used += static_cast<std::size_t>(n);
        // Grown since, or a file that tells no size: never read past it.
        if (used > limit)
            return tooLarge();
    }
    ::close(fd);
    content.resize(used);
    return content;
}

ssize_t FileSystem::WriteChunk(int fd, const char* data, std::size_t size)
{
    return ::write(fd, data, size);
}

bool FileSystem::Flush(int fd)
{
    return ::fsync(fd) == 0;
}

bool FileSystem::WriteFlushAndClose(int fd, std::string_view bytes)
{
    bool ok = true;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t n = WriteChunk(fd, bytes.data() + done, std::min(ChunkSize, bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        // A write returning 0 counts as failure, so the loop cannot spin without progress.
        if (n <= 0)
            ok = false;
        else
            done += static_cast<std::size_t>(n);
    }
    // Flushed only when every byte went out; errno is saved so that a successful close cannot
    // change it.
    ok = ok && Flush(fd);
    const int error = errno;
    // A failed close returns false with close's own errno.
    if (::close(fd) != 0)
        return false;
    errno = error;
    return ok;
}

bool FileSystem::WriteAndFlush(const std::filesystem::path& file, std::string_view bytes)
{
    // Mode 0600, less the umask, applies only to a file this call creates; an existing file keeps
    // its mode.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    return fd >= 0 && WriteFlushAndClose(fd, bytes);
}

bool FileSystem::CreateAndFlush(const std::filesystem::path& file, std::string_view bytes, mode_t mode)
{
    // AT_FDCWD makes openat resolve the path as open would, from the current folder.
    return CreateFlushed(AT_FDCWD, file.c_str(), bytes, mode);
}

bool FileSystem::CreateAndFlushIn(int folder, const std::string& name, std::string_view bytes,
                                  mode_t mode)
{
    if (!IsOneName(name)) {
        errno = EINVAL;
        return false;
    }
    return CreateFlushed(folder, name.c_str(), bytes, mode);
}

bool FileSystem::CreateFlushed(int folder, const char* name, std::string_view bytes, mode_t mode)
{
    // O_EXCL fails with EEXIST when anything holds the name, a dangling link included.
    const int fd = ::openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0)
        return false;
    // On the descriptor: by name, another writer of the folder could have
    // put a link there meanwhile.
    bool written = false;
    // The mode given to openat is cut by the umask; fchmod sets it exactly.
    if (::fchmod(fd, mode) == 0) {
        written = WriteFlushAndClose(fd, bytes);
    } else {
        const int error = errno;
        ::close(fd);
        errno = error;
    }
    if (written)
        return true;
    const int error = errno;
    ::unlinkat(folder, name, 0);
    errno = error;
    return false;
}

bool FileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (::rename(from.c_str(), to.c_str()) != 0)
        return false;
    // The folder is flushed so that the rename itself survives a crash; a failure there is not
    // reported.
    FlushFolderEntry(to);
    return true;
}

bool FileSystem::Link(const std::filesystem::path& existing, const std::filesystem::path& link)
{
    // link fails with EEXIST when the new name already exists.
    return ::link(existing.c_str(), link.c_str()) == 0;
}

bool FileSystem::Remove(const std::filesystem::path& file)
{
    // A file already gone counts as removed.
    return ::unlink(file.c_str()) == 0 || errno == ENOENT;
}

FileSystem& RealFileSystem()
{
    // One instance serves the whole program, made on first use.
    static FileSystem disk;
    return disk;
}

OwnFile ReadOwnFile(FileSystem& files, const std::filesystem::path& file, std::uint64_t limit)
{
    if (files.Exists(file))
        return {true, files.ReadAll(file, limit)};
    std::error_code ec;
    // symlink_status does not follow links and gives type none on any error other than absence, so
    // a dangling link, a folder or a path that cannot be examined all count as present.
    return {std::filesystem::symlink_status(file, ec).type() != std::filesystem::file_type::not_found,
            std::nullopt};
}

bool ReplaceFile(FileSystem& files, const std::filesystem::path& target,
                 const std::filesystem::path& temporary, std::string_view bytes)
{
    if (!files.Remove(temporary))
        return false;
    // What the failing step says, not what the clean-up after it does.
    errno = 0;
    if (files.WriteAndFlush(temporary, bytes) && files.Rename(temporary, target))
        return true;
    const int error = errno;
    files.Remove(temporary);
    errno = error;
    return false;
}

} // namespace Database
