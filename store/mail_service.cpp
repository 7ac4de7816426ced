/*
 * Lists the whole inbox anew and reports Present only for an entry matching both Id and Identity;
 * a failed listing yields Unknown.
 */
#include "store/mail_service.h"

#include <algorithm>

namespace MailSupport {

MailPresence MailService::StillInInbox(const InboxMessage& message)
{
    std::vector<InboxMessage> inbox;
    if (!ListInbox(InboxScope::All, inbox))
        return MailPresence::Unknown;
    const bool listed = std::any_of(inbox.begin(), inbox.end(), [&](const InboxMessage& m) {
        return m.Id == message.Id && m.Identity == message.Identity;
    });
    return listed ? MailPresence::Present : MailPresence::Gone;
}

} // namespace MailSupport
