/*
 * An in-memory mail system and a client over it, for tests. FakeMailSystem keeps every delivered
 * mail in one vector in delivery order and remembers the ids it removed. FakeMailService holds a
 * reference to one system and speaks for one address. Each of its calls checks the sign-on state
 * and the system's fault switches (Down, DroppedCalls, the hooks) before it touches the mails.
 * Every refusal records its text through Fail, which LastError then returns, and yields false.
 * Mails addressed elsewhere are treated as absent.
 */
#include "tests/mail/fake_mail_service.h"

#include "store/file_system.h"

#include <algorithm>

namespace MailTesting {
namespace {

bool SameAddress(std::string a, std::string b)
{
    auto lower = [](std::string& s) { std::transform(s.begin(), s.end(), s.begin(), ::tolower); };
    lower(a);
    lower(b);
    return a == b;
}

} // namespace

std::string FakeMailSystem::Deliver(const std::string& to, const std::string& fromName,
                                    const std::string& fromAddress, const std::string& subject,
                                    const std::string& body)
{
    // Ids are the decimal text of a counter that starts at 1 ("1", "2", …) and only grows, so an
    // id is never reused after Remove.
    FakeMail mail{std::to_string(nextId_++), to, fromName, fromAddress, subject, body, false};
    mails_.push_back(mail);
    return mail.Id;
}

std::vector<FakeMail> FakeMailSystem::Inbox(const std::string& address) const
{
    std::vector<FakeMail> inbox;
    for (const FakeMail& m : mails_)
        if (SameAddress(m.To, address))
            inbox.push_back(m);
    return inbox;
}

bool FakeMailSystem::MarkRead(const std::string& id)
{
    for (FakeMail& m : mails_)
        if (m.Id == id)
            return m.Read = true;
    return false;
}

bool FakeMailSystem::MarkUnreadable(const std::string& id)
{
    for (FakeMail& m : mails_)
        if (m.Id == id)
            return m.Unreadable = true;
    return false;
}

bool FakeMailSystem::Remove(const std::string& id)
{
    const auto it =
        std::find_if(mails_.begin(), mails_.end(), [&](const FakeMail& m) { return m.Id == id; });
    if (it == mails_.end())
        return false;
    // Remembering the id lets ReadBody tell a mail removed since its listing from one that never
    // existed.
    removed_.insert(id);
    mails_.erase(it);
    return true;
}

const FakeMail* FakeMailSystem::Find(const std::string& id) const
{
    for (const FakeMail& m : mails_)
        if (m.Id == id)
            return &m;
    return nullptr;
}

bool FakeMailService::Fail(const std::string& what)
{
    lastError_ = what;
    return false;
}

const FakeMail* FakeMailService::Mine(const std::string& id) const
{
    const FakeMail* mail = system_.Find(id);
    // A mail delivered to another address counts as missing, as it would on a real server.
    return mail && SameAddress(mail->To, address_) ? mail : nullptr;
}

bool FakeMailService::Dropped()
{
    // Each drop uses up one of DroppedCalls and signs the service off, so later calls fail with
    // "Not signed on." until SignOn is called again.
    if (system_.DroppedCalls <= 0)
        return false;
    --system_.DroppedCalls;
    signedOn_ = false;
    // Fail records the message and returns false, so this returns true to the caller, which then
    // fails.
    return !Fail("The connection was dropped.");
}

bool FakeMailService::SignOn()
{
    // The hook runs before Down is looked at, so a test can switch Down on inside it and fail this
    // very sign-on.
    if (system_.DuringSignOn)
        system_.DuringSignOn();
    if (system_.Down)
        return Fail("The fake mail system is down.");
    signedOn_ = true;
    return true;
}

bool FakeMailService::ListInbox(MailSupport::InboxScope scope,
                                std::vector<MailSupport::InboxMessage>& messages)
{
    messages.clear();
    if (!signedOn_)
        return Fail("Not signed on.");
    if (system_.Down)
        return Fail("The fake mail system is down.");
    // A drop is used up only after the sign-on and Down checks pass.
    if (Dropped())
        return false;
    for (const FakeMail& m : system_.Inbox(address_)) {
        if (scope == MailSupport::InboxScope::UnreadOnly && m.Read)
            continue;
        MailSupport::InboxMessage message{m.Id, m.Subject, m.FromName, m.FromAddress, false, {}};
        // As a mail system reports a message's size with its listing.
        message.TooLarge = m.Body.size() > Database::ReceivedInputLimit;
        messages.push_back(std::move(message));
    }
    return true;
}

bool FakeMailService::ReadBody(const std::string& id, std::string& body)
{
    body.clear();
    if (!signedOn_ || system_.Down)
        return Fail("Not signed on.");
    if (Dropped())
        return false;
    // The hook runs after the drop check, so a dropped read never calls it.
    if (system_.BeforeRead)
        system_.BeforeRead(id);
    const FakeMail* mail = Mine(id);
    // Only a mail that was removed, with RemovedReadsEmpty set, reads as an empty body; an id
    // never delivered still fails.
    if (!mail && system_.RemovedReadsEmpty && system_.WasRemoved(id))
        return true;
    if (!mail)
        return Fail("No such message.");
    if (mail->Unreadable)
        return Fail("The message cannot be decoded.");
    body = mail->Body;
    return true;
}

bool FakeMailService::Delete(const std::string& id)
{
    if (!signedOn_ || system_.Down)
        return Fail("Not signed on.");
    // Delete uses up no drops.
    if (!Mine(id))
        return Fail("No such message.");
    return system_.Remove(id);
}

bool FakeMailService::Send(const MailSupport::OutgoingMail& mail)
{
    if (system_.Down)
        return Fail("The fake mail system is down.");
    if (mail.RecipientAddress.empty())
        return Fail("No recipient.");
    // Sending needs no sign-on; the mail goes to the recipient with this service's own name and
    // address as sender.
    system_.Deliver(mail.RecipientAddress, name_, address_, mail.Subject, mail.Body);
    return true;
}

} // namespace MailTesting
