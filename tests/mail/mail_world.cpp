/*
 * Builds the worlds the mail scenarios run on: a timed wait on a player's inbox, a self-removing
 * folder under /tmp, maildir helpers through which a test puts mail into a player's maildir, lists
 * it and flags it, and two concrete worlds. Fake keeps all mail in one FakeMailSystem member that
 * every service it opens shares, so mail one player's service sends shows in the other's inbox.
 * PostOffice roots both players' maildirs in a TempFolder's "post" folder and opens
 * PostOfficeMailService on that same folder, so the test's helpers and the services read and write
 * the same files. FakeWorld and PostOfficeWorld return a name with a factory that makes a fresh
 * world on each call.
 */
#include "tests/mail/mail_world.h"

#include "platform/mail_maildir.h"
#include "platform/mail_post_office.h"
#include "tests/mail/fake_mail_service.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace MailTesting {

bool MailWorld::WaitForMail(int player, std::size_t count)
{
    // Polls every 20 ms for up to 10 seconds; it succeeds as soon as the inbox holds at least
    // `count` subjects, so extra mail also passes.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Subjects(player).size() < count) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

TempFolder::TempFolder()
{
    // mkdtemp replaces the six X's in place, so the template must be a writable array and not a
    // string literal.
    char name[] = "/tmp/marrowdale-test.XXXXXX";
    if (!mkdtemp(name))
        throw std::runtime_error("mkdtemp failed");
    path_ = name;
}

TempFolder::~TempFolder()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

void MaildirWorld::Inject(int player, const std::string& fromName, const std::string& fromAddress,
                          const std::string& subject, const std::string& body)
{
    // The player is both the recipient name and address, so the composed headers match what a real
    // delivery to this player carries.
    MailSupport::Maildir::Message message{fromName,        fromAddress, Name(player),
                                          Address(player), subject,     body};
    Place(player, MailSupport::Maildir::Compose(message));
}

bool MaildirWorld::InjectUnreadable(int player, const std::string& fromName,
                                    const std::string& fromAddress, const std::string& subject)
{
    std::string text = MailSupport::Maildir::Compose(
        {fromName, fromAddress, Name(player), Address(player), subject, "caf\xE9 <<MARROWDALE:"});
    // Relies on Compose writing this exact charset text; if it is absent, find returns npos and
    // replace throws std::out_of_range.
    const std::string known = "charset=UTF-8";
    text.replace(text.find(known), known.size(), "charset=unknown-8bit");
    Place(player, text);
    return true;
}

void MaildirWorld::Place(int player, const std::string& text)
{
    const fs::path dir = MaildirOf(player);
    std::string error, id;
    // Deliver reports through `error` and `id`; `id` names the file it put under new/, which the
    // ownership step below depends on.
    if (!MailSupport::Maildir::Deliver(dir, text, error, &id))
        throw std::runtime_error(error);
    // A server reads the mail as the mailbox's owner, not as the test.
    struct stat owner { };
    // Only when the maildir belongs to another user is the file handed over; if stat fails the
    // file keeps the test's owner.
    if (stat(dir.c_str(), &owner) == 0 && owner.st_uid != geteuid()) {
        if (chown((dir / "new" / id).c_str(), owner.st_uid, owner.st_gid) != 0)
            throw std::runtime_error("chown failed");
    }
}

std::vector<std::string> MaildirWorld::Subjects(int player)
{
    std::vector<std::string> subjects;
    const fs::path dir = MaildirOf(player);
    for (const auto& entry : MailSupport::Maildir::Scan(dir)) {
        // Only the header block, bounded by HeaderBlockLimit, is read; a mail whose head does not
        // read is left out, so the list can be shorter than the maildir.
        const Database::BoundedRead head =
            Database::ReadReceivedFile(MailSupport::Maildir::PathOf(dir, entry),
                                       Database::HeaderBlockLimit, Database::ReadExtent::Head);
        if (head.Outcome == Database::ReadOutcome::Read)
            subjects.push_back(MailSupport::Maildir::Parse(head.Text).Subject);
    }
    return subjects;
}

bool MaildirWorld::MarkAllRead(int player)
{
    const fs::path dir = MaildirOf(player);
    for (const auto& entry : MailSupport::Maildir::Scan(dir)) {
        if (entry.Seen)
            continue;
        const std::string& file = entry.File.Name;
        // Appends the seen flag to an existing info part or starts one: "123.host" in new/ becomes
        // cur/"123.host:2,S". A failed rename throws, so the function only ever returns true.
        const bool hasInfo = file.find(":2,") != std::string::npos;
        const fs::path target = dir / "cur" / (hasInfo ? file + "S" : file + ":2,S");
        fs::rename(MailSupport::Maildir::PathOf(dir, entry), target);
    }
    return true;
}

bool MaildirWorld::FlagOldest(int player, char flag)
{
    const fs::path dir = MaildirOf(player);
    const auto entries = MailSupport::Maildir::Scan(dir);
    // An empty inbox has no oldest mail, reported as false so the caller can skip.
    if (entries.empty())
        return false;
    const std::string& file = entries.front().File.Name;
    const std::size_t info = file.find(":2,");
    std::string flags = info == std::string::npos ? "" : file.substr(info + 3);
    flags += flag;
    // Maildir flags are kept in ASCII order: existing "S" plus 'T' gives "ST", and the file
    // becomes cur/<Id>:2,ST.
    std::sort(flags.begin(), flags.end());
    fs::rename(MailSupport::Maildir::PathOf(dir, entries.front()),
               dir / "cur" / (entries.front().Id + ":2," + flags));
    return true;
}

void MaildirWorld::Clear()
{
    // Covers exactly players 0 and 1, the only players the address and name tables below hold.
    for (int player : {0, 1})
        for (const auto& entry : MailSupport::Maildir::Scan(MaildirOf(player)))
            fs::remove(MailSupport::Maildir::PathOf(MaildirOf(player), entry));
}

namespace {

const char* const Addresses[] = {"alice@marrowdale.test", "bob@marrowdale.test"};
const char* const Names[] = {"Alice Amber", "Bob Birch"};

class Fake : public MailWorld {
public:
    std::string Address(int player) const override { return Addresses[player]; }
    std::string Name(int player) const override { return Names[player]; }
    std::unique_ptr<MailSupport::MailService> NewService(int player) override
    {
        // Every service wraps the same system_, which is what lets one player's send reach the
        // other's inbox.
        return std::make_unique<FakeMailService>(system_, Address(player), Name(player));
    }
    std::unique_ptr<MailSupport::MailService> DeadService(int player) override
    {
        // The dead service gets its own system, so marking it down leaves system_ reachable for
        // the rest of the test.
        dead_.Down = true;
        return std::make_unique<FakeMailService>(dead_, Address(player), Name(player));
    }
    void Inject(int player, const std::string& fromName, const std::string& fromAddress,
                const std::string& subject, const std::string& body) override
    {
        system_.Deliver(Address(player), fromName, fromAddress, subject, body);
    }
    std::vector<std::string> Subjects(int player) override
    {
        std::vector<std::string> subjects;
        for (const FakeMail& m : system_.Inbox(Address(player)))
            subjects.push_back(m.Subject);
        return subjects;
    }
    bool MarkAllRead(int player) override
    {
        for (const FakeMail& m : system_.Inbox(Address(player)))
            system_.MarkRead(m.Id);
        return true;
    }
    bool InjectUnreadable(int player, const std::string& fromName, const std::string& fromAddress,
                          const std::string& subject) override
    {
        // The body is only a placeholder; the returned id is what MarkUnreadable acts on.
        return system_.MarkUnreadable(
            system_.Deliver(Address(player), fromName, fromAddress, subject, "?"));
    }
    bool DropConnections(int) override
    {
        system_.DroppedCalls = 1;
        return true;
    }

private:
    FakeMailSystem system_;
    FakeMailSystem dead_;
};

class PostOffice : public MaildirWorld {
public:
    // The post office folder the players' Create made.
    PostOffice() { std::filesystem::create_directory(folder_.Path() / "post"); }
    std::string Address(int player) const override { return Addresses[player]; }
    std::string Name(int player) const override { return Names[player]; }
    std::unique_ptr<MailSupport::MailService> NewService(int player) override
    {
        return std::make_unique<MailSupport::PostOfficeMailService>(folder_.Path() / "post",
                                                                    Address(player), Name(player));
    }
    std::unique_ptr<MailSupport::MailService> DeadService(int player) override
    {
        // A shared folder that cannot exist: its parent is a file.
        const fs::path blocker = folder_.Path() / "not-a-folder";
        // The blocker is written once and reused, so repeated calls find it already there; its
        // "post" child cannot be made because the parent is a regular file.
        if (!fs::exists(blocker))
            std::ofstream(blocker.string()) << "x";
        return std::make_unique<MailSupport::PostOfficeMailService>(blocker / "post", Address(player),
                                                                    Name(player));
    }
    bool DropConnections(int) override { return false; }

protected:
    fs::path MaildirOf(int player) const override
    {
        // Each player's maildir sits under the same "post" folder the services open, named by
        // FolderNameFor from the player's address.
        return folder_.Path() / "post" / MailSupport::Maildir::FolderNameFor(Address(player));
    }

private:
    TempFolder folder_;
};

} // namespace

WorldKind FakeWorld()
{
    // The factory makes a new world per call, so tests never share a system or a temporary folder.
    return {"Fake", [] { return std::make_unique<Fake>(); }};
}

WorldKind PostOfficeWorld()
{
    return {"PostOffice", [] { return std::make_unique<PostOffice>(); }};
}

} // namespace MailTesting
