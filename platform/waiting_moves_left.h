#pragma once
// The program's one step over the moves that wait unread in a post office
// folder no longer in use (store/waiting_moves.h): at every start, right
// after a change of folder is saved, and once the player's Create has made
// anew the folder in use that went missing. Each such move whose mailbox
// may still be unread (looked at in its own folder; a folder made anew is
// not looked into) is noted as not sent. A move noted as not sent because
// it waited in a folder the player left, or in one that went, whose folder
// is in use again, is settled by what its mailbox there holds.

#include "store/mail_support.h"
#include "store/waiting_moves.h"

namespace MailSupport {

// Reads the notes and settles them against `places`, the database work where the windows do theirs and the old folders looked
// at outside it (a shared disk may be slow to answer). A game settled is
// told anew of a later send into an unopened mailbox. Tells nothing: what
// it returns is for TellLeftWaitingMoves.
LeftWaitingMoves SettleWaitingMoves(Transport& t, const WaitingPlaces& places);

} // namespace MailSupport
