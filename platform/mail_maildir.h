#pragma once
// Maildir folders as the local post office keeps them: one per address,
// each with tmp/, new/ and cur/. A message is written under tmp/, flushed,
// given its name in new/ and then its name in tmp/ taken away, so a reader
// never sees half a message and no message in new/ is ever replaced. Read
// messages carry the "S" flag in their name under cur/.
//
// Messages written here are plain text: a few header lines, an empty line
// and the body, in UTF-8 without any transfer encoding. What is read may
// come from anywhere, so the post office decodes a body as internet mail
// is decoded.

#include "platform/held_folder.h"
#include "store/file_system.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace MailSupport::Maildir {

struct Message {
    std::string FromName;
    std::string FromAddress;
    std::string ToName;
    std::string ToAddress;
    std::string Subject;
    std::string Body;
};

// A message file as a listing saw it: no more than its names and identity,
// so that a listing of a crowded mailbox costs little per file.
struct Entry {
    // The file's unique name without its flags: the message's id.
    std::string Id;
    bool InCur = false;
    bool Seen = false;
    // Its name in its folder, new/ or cur/ (File.Name), and which file it
    // was.
    HeldFile File;
};

// The order of a listing: by id (delivery time), then new/ before cur/,
// then by name.
bool ListingOrder(const Entry& a, const Entry& b);

// Where the entry of the maildir at `dir` was found: for messages and
// tests, never opened by the program.
std::filesystem::path PathOf(const std::filesystem::path& dir, const Entry& entry);

// The folder name an address's maildir has under the shared folder: the
// address in lower case with every character that could leave the folder
// (or upset a file system) made "_". Empty when nothing usable is left.
std::string FolderNameFor(const std::string& address);

// Folders and messages belong to the group of the post office folder and
// are read and written by every member: two players who are two users of
// one machine share one group.
inline constexpr unsigned SharedFolderMode = 02770;
inline constexpr unsigned SharedFileMode = 0660;

// A file of tmp/ untouched this long belongs to no delivery any more (the
// maildir practice).
inline constexpr std::chrono::seconds StaleTemporaryAge = std::chrono::hours(36);

// Every missing folder from the highest one down to `folder`, each shared
// with the group (SharedFolderMode, whatever the umask): the player writing
// into a mailbox is seldom its owner. These are the folders of a path the
// user gave: the post office folder and those above it, made by the
// player's Create alone.
bool MakeFoldersDownTo(const std::filesystem::path& folder, std::string& error);

// The refusal of a mail folder that is a symbolic link, naming it.
std::string LinkedFolderRefusal(const std::filesystem::path& link);

// The refusal of a post office folder that is not there (a shared disk not
// mounted, a folder renamed): nothing is made in its place, and the player
// is told what to do.
std::string MissingPostOfficeRefusal(const std::filesystem::path& folder);

// A maildir held open: the mailbox folder and its tmp/, new/ and cur/,
// each opened from the one above it without following a link, and every
// listing, read, removal and delivery done through them. Another user of
// the shared folder can write in all of them, so nothing is reached by a
// path once they are open: what he renames or swaps afterwards is not
// seen, and a link or a file in their place is refused.
class OpenMaildir {
public:
    // The maildir `name` (one name) in the post office folder held. With
    // `make`, a missing maildir, tmp/, new/ or cur/ is made, shared with
    // the group; without, tmp/ may be missing, as reading needs none.
    static std::optional<OpenMaildir> Open(const HeldFolder& postOffice, const std::string& name,
                                           bool make, std::string& error);
    // The maildir at `dir`: the folder above it (the post office) reached
    // by its path, the user's own, and never made here: only the player's
    // Create in the mail account dialog makes a post office. The maildir
    // from there as Open does.
    static std::optional<OpenMaildir> AtPath(const std::filesystem::path& dir, bool make,
                                             std::string& error);

    const std::filesystem::path& Path() const { return box_.Path(); }

    // Every message, oldest first (ids sort by delivery time; one id in
    // both folders, new/ first): regular files only, never a link, FIFO or
    // device.
    std::vector<Entry> Scan() const;
    // A message file, whole, at no more than the received-input limit.
    Database::BoundedRead ReadWhole(const Entry& entry) const;
    // What a listing needs of a message file: its first bytes, enough for
    // its header block, and its size; never its body.
    Database::BoundedRead ReadHead(const Entry& entry) const;
    // Removes the entry's file while its name still names the file the
    // listing saw; another file given that name since stays.
    bool Remove(const Entry& entry, std::string& error) const;
    // A sender that had to make the mailbox marks it as not opened yet,
    // and its player's program takes the mark away whenever it opens its
    // mailbox (signing on, each pass): a sender can so tell a mailbox
    // nobody reads yet, where a move waits until its player chooses this
    // post office. The mark is an empty file beside tmp/, new/ and cur/; a
    // mailbox made before there were marks counts as opened.
    void MarkUnopened() const;
    void MarkOpened() const;
    bool Unopened() const;
    // Writes the text as a new message; its id into *id. A delivery that
    // fails leaves nothing of it behind in tmp/. `delivered` (when given)
    // is called as soon as the message is in new/, before its tmp/ name is
    // removed: from then on the recipient has it, whatever happens here.
    bool Deliver(const std::string& text, std::string& error, std::string* id = nullptr,
                 const std::function<void()>& delivered = {}) const;
    // Removes the files of tmp/ last written longer than `age` ago before
    // `nowNs` (nanoseconds since the epoch): what a delivery that was
    // killed half-way left. No delivery takes that long. Gives how many.
    std::size_t RemoveStaleTemporaries(std::int64_t nowNs,
                                       std::chrono::seconds age = StaleTemporaryAge) const;

private:
    const HeldFolder& FolderOf(const Entry& entry) const { return entry.InCur ? cur_ : new_; }

    HeldFolder box_;
    HeldFolder tmp_;
    HeldFolder new_;
    HeldFolder cur_;
};

// The maildir at `dir` made where missing, in a folder above it that is
// there (OpenMaildir::AtPath).
bool Ensure(const std::filesystem::path& dir, std::string& error);
// Delivers into the maildir at `dir`, made where missing (as Ensure).
bool Deliver(const std::filesystem::path& dir, const std::string& text, std::string& error,
             std::string* id = nullptr, const std::function<void()>& delivered = {});
// The messages of the maildir at `dir`; none when it cannot be opened.
std::vector<Entry> Scan(const std::filesystem::path& dir);

std::string Compose(const Message& message);
Message Parse(const std::string& text);

} // namespace MailSupport::Maildir
