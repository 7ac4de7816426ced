/*
 * Writes and reads maildir mailboxes through folders held open. Open and AtPath reach the post
 * office folder, then the mailbox and its tmp/, new/ and cur/, and every later listing, read,
 * removal and delivery goes through those held folders rather than by path. Scan turns the files
 * of new/ and cur/ into entries, which ReadWhole, ReadHead and Remove then take back to the folder
 * they came from. Deliver writes under tmp/, gives the file its name in new/ and then drops the
 * tmp/ name. Compose builds the plain-text message that Parse reads back into sender, recipient,
 * subject and body.
 */
#include "platform/mail_maildir.h"

#include "store/file_system.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace fs = std::filesystem;

namespace MailSupport::Maildir {
namespace {

std::string OneLine(std::string text)
{
    // Turning CR and LF into spaces keeps a value from starting a new header line or ending the
    // header block early.
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

// Example: name `Ann "A"` and address a@b give `"Ann \"A\"" <a@b>`; with an empty name the result
// is `<a@b>` alone.
std::string Mailbox(const std::string& name, const std::string& address)
{
    if (name.empty())
        return "<" + OneLine(address) + ">";
    std::string quoted;
    for (char c : OneLine(name)) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return "\"" + quoted + "\" <" + OneLine(address) + ">";
}

// Undoes Mailbox: `"Ann \"A\"" <a@b>` gives name `Ann "A"` and address a@b. When there is no '<'
// before a '>', the whole value becomes the address and the name is empty.
void ParseMailbox(const std::string& value, std::string& name, std::string& address)
{
    const std::size_t open = value.rfind('<');
    const std::size_t close = value.rfind('>');
    if (open == std::string::npos || close == std::string::npos || close < open) {
        name.clear();
        address = value;
    } else {
        address = value.substr(open + 1, close - open - 1);
        std::string raw = value.substr(0, open);
        // Drops the spaces between the name and '<', so that an unquoted name ends without them.
        while (!raw.empty() && raw.back() == ' ')
            raw.pop_back();
        name.clear();
        bool quoted = !raw.empty() && raw.front() == '"';
        for (std::size_t i = quoted ? 1 : 0; i < raw.size(); ++i) {
            if (quoted && raw[i] == '\\' && i + 1 < raw.size()) {
                name += raw[++i];
            } else if (quoted && raw[i] == '"') {
                break;
            } else {
                name += raw[i];
            }
        }
    }
    // Both branches end here, so the address loses its leading and trailing spaces (not tabs)
    // either way.
    while (!address.empty() && address.front() == ' ')
        address.erase(address.begin());
    while (!address.empty() && address.back() == ' ')
        address.pop_back();
}

std::string RfcDate()
{
    // Local time with its numeric zone offset (such as +0100), as a Date header needs.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S %z", &local);
    return text;
}

std::string HostName()
{
    char host[256] = {};
    // Falls back to "localhost" when the call fails or gives an empty name. One byte is kept back
    // so that a cut-off name still ends in a zero.
    if (gethostname(host, sizeof host - 1) != 0 || host[0] == 0)
        return "localhost";
    std::string name = host;
    // '/' would add a path step, and ':' could fake the ":2," flag part that Scan splits names at.
    for (char& c : name)
        if (c == '/' || c == ':')
            c = '_';
    return name;
}

// Seconds and microseconds zero-padded so that names sort by time.
std::string UniqueName()
{
    // Tells apart names made by one process within the same microsecond.
    static std::atomic<unsigned> counter{0};
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto micro = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    char text[96];
    // Example: 1234567 microseconds since the epoch give "0000000001.M234567P<pid>Q1." and then
    // the host name.
    std::snprintf(text, sizeof text, "%010lld.M%06lldP%dQ%u.", static_cast<long long>(micro / 1000000),
                  static_cast<long long>(micro % 1000000), static_cast<int>(getpid()), ++counter);
    return text + HostName();
}

} // namespace

std::string FolderNameFor(const std::string& address)
{
    std::string name;
    for (unsigned char c : address) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<unsigned char>(c - 'A' + 'a');
        const bool keep = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '@'
                          || c == '-' || c == '_' || c == '+';
        name += keep ? static_cast<char>(c) : '_';
    }
    while (!name.empty() && (name.back() == ' ' || name.back() == '_'))
        name.pop_back();
    if (!name.empty() && name.front() == '.')
        name.front() = '_';
    if (name.empty() || name.find_first_not_of("._") == std::string::npos)
        return {};
    return name;
}

std::string LinkedFolderRefusal(const fs::path& link)
{
    return "The mail folder " + link.string()
           + " is a symbolic link, so Marrowdale neither reads nor delivers mail through it.";
}

std::string MissingPostOfficeRefusal(const fs::path& folder)
{
    return "The post office folder " + folder.string()
           + " is not there, and Marrowdale makes none in its place. Is the disk it is on there? "
             "Choose the folder again, or Create it, in \"Mail account...\".";
}

namespace {

// FolderRefusal::None gives an empty text. Missing names the maildir, not the folder that was
// missing; the others name opened.Path with the words for opened.Error.
std::string RefusalText(const HeldFolder::Opened& opened, const fs::path& maildir)
{
    const std::string folder = opened.Path.string();
    switch (opened.Refusal) {
    case FolderRefusal::None:
        break;
    case FolderRefusal::Missing:
        return "The mailbox " + maildir.string() + " is gone.";
    case FolderRefusal::Link:
        return LinkedFolderRefusal(opened.Path);
    case FolderRefusal::NotAFolder:
        return "The mail folder " + folder
               + " is not a folder, so Marrowdale neither reads nor delivers mail through it.";
    case FolderRefusal::NotOpened:
        return "Cannot open the mail folder " + folder + ": " + std::strerror(opened.Error);
    case FolderRefusal::NotMade:
        return "Cannot create the mail folder " + folder + ": " + std::strerror(opened.Error);
    case FolderRefusal::NotShared:
        return "Cannot share the mail folder " + folder + ": " + std::strerror(opened.Error);
    }
    return {};
}

} // namespace

bool MakeFoldersDownTo(const fs::path& folder, std::string& error)
{
    // Walks up until a folder exists or the root is reached, then makes the missing ones from the
    // top down. Example: with /a there, /a/b/c makes /a/b and then /a/b/c. fs::exists with an
    // error code gives false on an error, so such a folder is tried as well.
    std::vector<fs::path> missing;
    std::error_code ec;
    for (fs::path up = folder; !up.empty() && !fs::exists(up, ec); up = up.parent_path()) {
        missing.push_back(up);
        if (up == up.parent_path())
            break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // EEXIST is accepted because another process may make the folder meanwhile. chmod sets the
        // full mode, which mkdir's umask can reduce. EPERM is passed over, as a folder made by
        // another user cannot be changed by this one.
        if (mkdir(it->c_str(), SharedFolderMode) != 0 && errno != EEXIST) {
            error = "Cannot create the mail folder " + it->string() + ": " + std::strerror(errno);
            return false;
        }
        if (chmod(it->c_str(), SharedFolderMode) != 0 && errno != EPERM) {
            error = "Cannot share the mail folder " + it->string() + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

std::optional<OpenMaildir> OpenMaildir::Open(const HeldFolder& postOffice, const std::string& name,
                                             bool make, std::string& error)
{
    // An empty makeMode means nothing is made: a missing folder is refused.
    const std::optional<mode_t> makeMode = make ? std::optional<mode_t>(SharedFolderMode) : std::nullopt;
    HeldFolder::Opened box = postOffice.Folder(name, makeMode);
    if (!box.Folder.IsHeld()) {
        error = RefusalText(box, box.Path);
        return std::nullopt;
    }
    OpenMaildir maildir;
    maildir.box_ = std::move(box.Folder);
    // The subfolders are opened in order from the held mailbox. Only tmp/ may be missing without
    // `make`; it stays unheld, and Deliver then refuses while RemoveStaleTemporaries gives 0.
    for (auto [sub, held] : {std::pair{"tmp", &maildir.tmp_}, std::pair{"new", &maildir.new_},
                             std::pair{"cur", &maildir.cur_}}) {
        HeldFolder::Opened opened = maildir.box_.Folder(sub, makeMode);
        if (!opened.Folder.IsHeld()) {
            if (!make && held == &maildir.tmp_ && opened.Refusal == FolderRefusal::Missing)
                continue;
            error = RefusalText(opened, maildir.Path());
            return std::nullopt;
        }
        *held = std::move(opened.Folder);
    }
    return maildir;
}

std::optional<OpenMaildir> OpenMaildir::AtPath(const fs::path& dir, bool make, std::string& error)
{
    const fs::path above = dir.parent_path();
    HeldFolder::Opened postOffice = HeldFolder::AtPath(above);
    if (!postOffice.Folder.IsHeld()) {
        // Refusals other than Missing go through RefusalText with `dir`; a missing post office
        // gets its own words, naming the folder above.
        error = postOffice.Refusal == FolderRefusal::Missing ? MissingPostOfficeRefusal(above)
                                                             : RefusalText(postOffice, dir);
        return std::nullopt;
    }
    return Open(postOffice.Folder, dir.filename().string(), make, error);
}

std::vector<Entry> OpenMaildir::Scan() const
{
    std::vector<Entry> entries;
    for (const HeldFolder* folder : {&new_, &cur_}) {
        std::vector<HeldFile> files = folder->RegularFiles();
        entries.reserve(entries.size() + files.size());
        for (HeldFile& file : files) {
            Entry entry;
            // Example: "123.M4P5Q1.host:2,RS" gives id "123.M4P5Q1.host" and Seen, since 'S'
            // follows ":2,". A name without ":2," is its own id, and the message is unseen.
            const std::size_t info = file.Name.find(":2,");
            entry.Id = file.Name.substr(0, info);
            entry.InCur = folder == &cur_;
            entry.Seen = info != std::string::npos && file.Name.find('S', info + 3) != std::string::npos;
            entry.File = std::move(file);
            entries.push_back(std::move(entry));
        }
    }
    std::sort(entries.begin(), entries.end(), ListingOrder);
    return entries;
}

bool ListingOrder(const Entry& a, const Entry& b)
{
    // false sorts before true, so for the same id an entry of new/ comes before one of cur/.
    return std::tie(a.Id, a.InCur, a.File.Name) < std::tie(b.Id, b.InCur, b.File.Name);
}

fs::path PathOf(const fs::path& dir, const Entry& entry)
{
    return dir / (entry.InCur ? "cur" : "new") / entry.File.Name;
}

Database::BoundedRead OpenMaildir::ReadWhole(const Entry& entry) const
{
    return Database::ReadReceivedFileIn(FolderOf(entry).Descriptor(), entry.File.Name,
                                        Database::ReceivedInputLimit);
}

Database::BoundedRead OpenMaildir::ReadHead(const Entry& entry) const
{
    return Database::ReadReceivedFileIn(FolderOf(entry).Descriptor(), entry.File.Name,
                                        Database::HeaderBlockLimit, Database::ReadExtent::Head);
}

bool OpenMaildir::Remove(const Entry& entry, std::string& error) const
{
    const HeldFolder& folder = FolderOf(entry);
    const std::optional<HeldFile> now = folder.RegularFile(entry.File.Name);
    // Device and inode must match what the listing saw; a file renamed into that name since then
    // is left alone.
    if (!now || !now->SameInode(entry.File.Device, entry.File.Inode)) {
        error = now ? "another file has its name now" : "it is no longer there";
        return false;
    }
    if (folder.RemoveFile(entry.File.Name))
        return true;
    error = std::strerror(errno);
    return false;
}

namespace {
// The mark lives in the mailbox folder itself, beside tmp/, new/ and cur/, not among the messages
// that Scan reads.
constexpr const char* UnopenedMarkName = ".unopened";
} // namespace

// Either mark only decides whether a sender is told: a mark the disk
// refuses, or one there already, changes nothing else.
void OpenMaildir::MarkUnopened() const
{
    Database::RealFileSystem().CreateAndFlushIn(box_.Descriptor(), UnopenedMarkName, "", SharedFileMode);
}

void OpenMaildir::MarkOpened() const
{
    box_.RemoveFile(UnopenedMarkName);
}

bool OpenMaildir::Unopened() const
{
    return box_.RegularFile(UnopenedMarkName).has_value();
}

bool OpenMaildir::Deliver(const std::string& text, std::string& error, std::string* id,
                          const std::function<void()>& delivered) const
{
    if (!tmp_.IsHeld()) {
        error = "The mailbox " + Path().string() + " has no tmp folder.";
        return false;
    }
    // Seconds lead the name, so ids sort by delivery time in Scan.
    const std::string name = UniqueName();
    if (!Database::RealFileSystem().CreateAndFlushIn(tmp_.Descriptor(), name, text, SharedFileMode)) {
        error = "Cannot write " + (tmp_.Path() / name).string() + ": " + std::strerror(errno);
        return false;
    }
    // A second name refuses an existing one, so a clash can never replace
    // mail.
    if (!tmp_.LinkFile(name, new_, name)) {
        error = "Cannot deliver into " + Path().string() + ": " + std::strerror(errno);
        tmp_.RemoveFile(name);
        return false;
    }
    // The message is already in new/ here; whatever happens after this, the delivery counts.
    if (delivered)
        delivered();
    // A tmp/ name that fails to go is not an error; the message stays whole in new/, and
    // RemoveStaleTemporaries clears the name later.
    tmp_.RemoveFile(name);
    if (id)
        *id = name;
    return true;
}

std::size_t OpenMaildir::RemoveStaleTemporaries(std::int64_t nowNs, std::chrono::seconds age) const
{
    if (!tmp_.IsHeld())
        return 0;
    // Example: with the default of 36 hours, `before` is nowNs minus 129600 seconds in
    // nanoseconds. Only files modified strictly earlier than that are removed, and only removals
    // that succeed are counted.
    const std::int64_t before =
        nowNs - std::chrono::duration_cast<std::chrono::nanoseconds>(age).count();
    std::size_t removed = 0;
    for (const HeldFile& file : tmp_.RegularFiles())
        if (file.ModifiedNs < before && tmp_.RemoveFile(file.Name))
            ++removed;
    return removed;
}

bool Ensure(const fs::path& dir, std::string& error)
{
    return OpenMaildir::AtPath(dir, true, error).has_value();
}

bool Deliver(const fs::path& dir, const std::string& text, std::string& error, std::string* id,
             const std::function<void()>& delivered)
{
    const std::optional<OpenMaildir> maildir = OpenMaildir::AtPath(dir, true, error);
    return maildir && maildir->Deliver(text, error, id, delivered);
}

std::vector<Entry> Scan(const fs::path& dir)
{
    std::string error;
    // The error text is dropped, so a mailbox that cannot be opened looks the same as an empty
    // one.
    const std::optional<OpenMaildir> maildir = OpenMaildir::AtPath(dir, false, error);
    return maildir ? maildir->Scan() : std::vector<Entry>();
}

std::string Compose(const Message& message)
{
    // Lines end in CRLF, header values are kept to one line, and the body is added unchanged, as
    // 8-bit UTF-8 text.
    std::string text;
    text += "From: " + Mailbox(message.FromName, message.FromAddress) + "\r\n";
    text += "To: " + Mailbox(message.ToName, message.ToAddress) + "\r\n";
    text += "Subject: " + OneLine(message.Subject) + "\r\n";
    // The date is the moment of composing, not of delivery.
    text += "Date: " + RfcDate() + "\r\n";
    text += "MIME-Version: 1.0\r\n";
    text += "Content-Type: text/plain; charset=UTF-8\r\n";
    text += "Content-Transfer-Encoding: 8bit\r\n";
    text += "\r\n";
    text += message.Body;
    return text;
}

Message Parse(const std::string& text)
{
    Message message;
    std::size_t pos = 0;
    std::string field; // the current header line, unfolded
    auto take = [&message](const std::string& line) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            return;
        std::string name = line.substr(0, colon);
        std::transform(name.begin(), name.end(), name.begin(), ::tolower);
        std::string value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
            value.erase(value.begin());
        if (name == "subject")
            message.Subject = value;
        else if (name == "from")
            ParseMailbox(value, message.FromName, message.FromAddress);
        else if (name == "to")
            ParseMailbox(value, message.ToName, message.ToAddress);
    };
    // Lines split at LF, and a trailing CR is dropped. Example: "Subject: a\r\n b\r\n\r\nhi" gives
    // Subject "a b" and body "hi". A later field of the same name overrides an earlier one, and a
    // text with no empty line has an empty body.
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        pos = end + 1;
        if (line.empty()) {
            take(field);
            message.Body = pos < text.size() ? text.substr(pos) : std::string();
            return message;
        }
        // A folded line is appended whole, leading blank included. A leading blank line with no
        // field before it starts a field of its own.
        if ((line[0] == ' ' || line[0] == '\t') && !field.empty()) {
            field += line;
        } else {
            take(field);
            field = line;
        }
    }
    take(field);
    return message;
}

} // namespace MailSupport::Maildir
