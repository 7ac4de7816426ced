#include "platform/mail_post_office.h"

#include "platform/mail_text.h"
#include "store/move_payload.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace MailSupport {

fs::path WholeFolderPath(const fs::path& folder)
{
    std::error_code ec;
    fs::path whole = fs::absolute(folder, ec).lexically_normal();
    if (ec)
        whole = folder.lexically_normal();
    if (whole.has_relative_path() && whole.filename().empty())
        whole = whole.parent_path();
    return whole;
}

PostOfficeMailService::PostOfficeMailService(fs::path sharedFolder, std::string ownAddress,
                                             std::string ownName)
    : shared_(std::move(sharedFolder)), address_(std::move(ownAddress)), name_(std::move(ownName))
{
}

bool PostOfficeMailService::Fail(const std::string& what)
{
    lastError_ = what;
    return false;
}

fs::path PostOfficeMailService::MaildirOf(const std::string& address) const
{
    const std::string folder = Maildir::FolderNameFor(address);
    return folder.empty() ? fs::path() : shared_ / folder;
}

bool PostOfficeMailService::SignOn()
{
    const fs::path own = MaildirOf(address_);
    if (own.empty())
        return Fail("The address \"" + address_ + "\" cannot have a mailbox.");
    std::string error;
    const std::optional<Maildir::OpenMaildir> mailbox = Maildir::OpenMaildir::AtPath(own, true, error);
    std::error_code ec;
    placeMissing_ = !mailbox && fs::symlink_status(shared_, ec).type() == fs::file_type::not_found;
    if (!mailbox)
        return Fail(error);
    mailbox->MarkOpened();
    signedOn_ = true;
    return true;
}

void PostOfficeMailService::SignOff()
{
    signedOn_ = false;
    pass_.reset();
    passListed_ = false;
}

namespace {

// The file as it was listed: nothing about it has changed since.
bool SameFile(const HeldFile& a, const HeldFile& b)
{
    return a.SameInode(b.Device, b.Inode) && a.Size == b.Size && a.ChangedNs == b.ChangedNs;
}

std::string IdentityOf(const HeldFile& file)
{
    return std::to_string(file.Device) + ":" + std::to_string(file.Inode) + ":"
           + std::to_string(file.ChangedNs);
}

} // namespace

PostOfficeMailService::Listed* PostOfficeMailService::Unchanged(const Maildir::Entry& entry)
{
    const auto at = std::lower_bound(listed_.begin(), listed_.end(), entry,
                                     [](const Listed& listed, const Maildir::Entry& e) {
                                         return Maildir::ListingOrder(listed.Entry, e);
                                     });
    if (at == listed_.end() || at->Entry.InCur != entry.InCur || at->Entry.File.Name != entry.File.Name
        || !SameFile(at->Entry.File, entry.File))
        return nullptr;
    return &*at;
}

bool PostOfficeMailService::ListInbox(InboxScope scope, std::vector<InboxMessage>& messages)
{
    messages.clear();
    if (!signedOn_)
        return Fail("Not signed on to the post office.");
    // Each pass opens the mailbox afresh, and holds it.
    pass_.reset();
    passListed_ = false;
    if (!PassMailbox())
        return false;
    SweepTemporaries();
    std::vector<Maildir::Entry> entries = pass_->Scan();
    std::vector<Listed> listed;
    listed.reserve(entries.size());
    for (Maildir::Entry& entry : entries) {
        if (scope == InboxScope::UnreadOnly && entry.Seen)
            continue;
        Listed now{std::move(entry), nullptr};
        if (Listed* known = Unchanged(now.Entry)) {
            now.Message = std::move(known->Message);
        } else {
            // The header block alone: a listing costs the same for a huge
            // file as for a move mail.
            const Database::BoundedRead head = pass_->ReadHead(now.Entry);
            if (head.Outcome != Database::ReadOutcome::Read)
                continue; // deleted meanwhile, or no longer a regular file
            const Maildir::Message parsed = Maildir::Parse(head.Text);
            if (IsMoveMailSubject(parsed.Subject)) {
                now.Message = std::make_unique<InboxMessage>(
                    InboxMessage{now.Entry.Id, parsed.Subject, parsed.FromName, parsed.FromAddress,
                                 head.Size > Database::ReceivedInputLimit, IdentityOf(now.Entry.File)});
            }
        }
        if (now.Message)
            messages.push_back(*now.Message);
        listed.push_back(std::move(now));
    }
    listed_ = std::move(listed);
    passListed_ = true;
    return true;
}

void PostOfficeMailService::SweepTemporaries()
{
    // Once an hour is plenty for what is left only by a killed delivery,
    // and keeps a crowded tmp/ from costing every poll.
    const auto now = std::chrono::system_clock::now();
    if (lastSweep_ && now - *lastSweep_ < std::chrono::hours(1))
        return;
    lastSweep_ = now;
    pass_->RemoveStaleTemporaries(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count());
}

const Maildir::OpenMaildir* PostOfficeMailService::PassMailbox()
{
    if (pass_)
        return &*pass_;
    const fs::path own = MaildirOf(address_);
    if (own.empty()) {
        Fail("The address \"" + address_ + "\" cannot have a mailbox.");
        return nullptr;
    }
    std::string error;
    pass_ = Maildir::OpenMaildir::AtPath(own, false, error);
    if (!pass_) {
        Fail(error);
        return nullptr;
    }
    pass_->MarkOpened();
    return &*pass_;
}

const PostOfficeMailService::Listed* PostOfficeMailService::Listing(const std::string& id) const
{
    if (!passListed_)
        return nullptr;
    const auto at =
        std::lower_bound(listed_.begin(), listed_.end(), id,
                         [](const Listed& listed, const std::string& i) { return listed.Entry.Id < i; });
    for (auto it = at; it != listed_.end() && it->Entry.Id == id; ++it)
        if (it->Message)
            return &*it;
    return nullptr;
}

const PostOfficeMailService::Listed* PostOfficeMailService::Find(const std::string& id)
{
    if (!PassMailbox())
        return nullptr;
    if (const Listed* listed = Listing(id))
        return listed;
    // Taken or moved (say, by a mail program of the user's from new/ to
    // cur/) since the listing: the next listing finds it where it went.
    Fail("The message is no longer in the mailbox.");
    return nullptr;
}

bool PostOfficeMailService::ReadBody(const std::string& id, std::string& body)
{
    body.clear();
    if (!signedOn_)
        return Fail("Not signed on to the post office.");
    const Listed* listed = Find(id);
    if (!listed)
        return false;
    const Database::BoundedRead read = pass_->ReadWhole(listed->Entry);
    switch (read.Outcome) {
    case Database::ReadOutcome::Read:
        break;
    case Database::ReadOutcome::TooLarge:
        return Fail("The message is larger than any game.");
    case Database::ReadOutcome::Unreadable:
        return Fail("The message could not be read.");
    case Database::ReadOutcome::Missing:
    case Database::ReadOutcome::NotRegularFile:
        return Fail("The message is no longer in the mailbox.");
    }
    // Another file given its name since the listing is another mail, with
    // a header of its own.
    if (!listed->Entry.File.SameInode(read.Device, read.Inode))
        return Fail("The message is no longer in the mailbox.");
    // Decoded as internet mail is: a mail in the post office may come from
    // another program, in any transfer encoding, character set or shape.
    try {
        body = MailBodyText(read.Text);
    } catch (const std::exception& e) {
        body.clear();
        return Fail(std::string("Could not decode a message: ") + e.what());
    }
    return true;
}

bool PostOfficeMailService::Delete(const std::string& id)
{
    if (!signedOn_)
        return Fail("Not signed on to the post office.");
    const Listed* listed = Find(id);
    if (!listed)
        return pass_ ? Fail("The message could not be deleted: it is no longer there") : false;
    std::string error;
    if (!pass_->Remove(listed->Entry, error))
        return Fail("The message could not be deleted: " + error);
    return true;
}

namespace {

// At most this many move mails of a mailbox nobody opened are read to find
// the moves it holds: whatever is put there, a look costs no more.
constexpr std::size_t MoveMailsLookedAt = 100;

// The moves the move mails of the mailbox hold, as their senders' games
// name them: the newest mails first, as a move waiting there was the last
// of its game sent there.
std::vector<UnsentMove> MovesHeld(const Maildir::OpenMaildir& mailbox)
{
    std::vector<UnsentMove> held;
    const std::vector<Maildir::Entry> mails = mailbox.Scan();
    std::size_t looked = 0;
    for (auto mail = mails.rbegin(); mail != mails.rend() && looked < MoveMailsLookedAt; ++mail) {
        const Database::BoundedRead head = mailbox.ReadHead(*mail);
        if (head.Outcome != Database::ReadOutcome::Read
            || !IsMoveMailSubject(Maildir::Parse(head.Text).Subject))
            continue;
        ++looked;
        const Database::BoundedRead whole = mailbox.ReadWhole(*mail);
        if (whole.Outcome != Database::ReadOutcome::Read)
            continue;
        std::optional<ReceivedGame> game;
        try {
            game = ReadMovePayload(Support::ExtractMovePayload(MailBodyText(whole.Text)));
        } catch (const std::exception&) {
            continue;
        }
        if (game)
            held.emplace_back(game->sendersGameId, CleanPayloadText(game->datestamp),
                              game->moves.size());
    }
    return held;
}

} // namespace

MailboxFound MailboxSeen::Of(const UnsentMove& move) const
{
    if (Found != MailboxFound::Unread)
        return Found;
    const bool held = std::any_of(Moves.begin(), Moves.end(), [&](const UnsentMove& mail) {
        return mail.GameId == move.GameId && mail.DateStamp == CleanPayloadText(move.DateStamp)
               && mail.MoveCount == move.MoveCount;
    });
    return held ? MailboxFound::Unread : MailboxFound::None;
}

MailboxSeen LookAtMailbox(const fs::path& postOffice, const std::string& address)
{
    const std::string name = Maildir::FolderNameFor(address);
    std::error_code error;
    if (name.empty() || !fs::is_directory(postOffice, error))
        return {MailboxFound::OutOfReach, {}};
    // Only a mailbox known not to be there is none: one that cannot be
    // opened may still hold the move.
    if (fs::symlink_status(postOffice / name, error).type() == fs::file_type::not_found)
        return {MailboxFound::None, {}};
    std::string why;
    const std::optional<Maildir::OpenMaildir> mailbox =
        Maildir::OpenMaildir::AtPath(postOffice / name, false, why);
    if (!mailbox)
        return {MailboxFound::OutOfReach, {}};
    if (!mailbox->Unopened())
        return {MailboxFound::Read, {}};
    return {MailboxFound::Unread, MovesHeld(*mailbox)};
}

std::string PostOfficeMailService::InboxPlace() const
{
    const fs::path own = MaildirOf(address_);
    return own.empty() ? MailService::InboxPlace() : "your mailbox folder " + own.string();
}

std::string PostOfficeMailService::MessagePlace(const std::string& id) const
{
    const fs::path own = MaildirOf(address_);
    const Listed* listed = Listing(id);
    if (own.empty() || !listed)
        return InboxPlace();
    return "the file " + Maildir::PathOf(own, listed->Entry).string();
}

bool PostOfficeMailService::Send(const OutgoingMail& mail)
{
    sendNotice_.clear();
    const fs::path to = MaildirOf(mail.RecipientAddress);
    if (to.empty())
        return Fail("The address \"" + mail.RecipientAddress + "\" cannot have a mailbox.");
    Maildir::Message message;
    message.FromName = name_;
    message.FromAddress = address_;
    message.ToName = mail.RecipientName;
    message.ToAddress = mail.RecipientAddress;
    message.Subject = mail.Subject;
    message.Body = mail.Body;
    // A mailbox this send has to make is one nobody has opened yet; its
    // mark stays until its player's program opens it. Only what the player
    // is told depends on this look, so a path is good enough: the delivery
    // opens every folder on its own.
    std::error_code ec;
    const bool made = fs::symlink_status(to, ec).type() == fs::file_type::not_found;
    std::string error;
    const std::optional<Maildir::OpenMaildir> mailbox = Maildir::OpenMaildir::AtPath(to, true, error);
    if (!mailbox)
        return Fail(error);
    if (made)
        mailbox->MarkUnopened();
    // Said before the delivery, so that whoever learns of it at the step
    // that delivers (mail.Delivered) knows where the move waits.
    if (mailbox->Unopened())
        sendNotice_ = "Nobody has opened the mailbox of " + mail.RecipientAddress
                      + " yet: your move waits in " + to.string()
                      + ".||Your opponent gets it once he chooses this same post office folder, "
                      + shared_.string()
                      + ", in his Mail account, and can open it (two Linux users: a folder their "
                        "group shares).";
    if (!mailbox->Deliver(Maildir::Compose(message), error, nullptr, mail.Delivered)) {
        sendNotice_.clear();
        return Fail(error);
    }
    return true;
}

} // namespace MailSupport
