#include "platform/waiting_moves_left.h"

#include "platform/mail_post_office.h"

#include <map>
#include <utility>

namespace MailSupport {

LeftWaitingMoves SettleWaitingMoves(Transport& t, const WaitingPlaces& places)
{
    std::optional<std::vector<WaitingMove>> notes;
    std::vector<MoveNotedInFolderInUse> back;
    t.Windows.WithDatabase([&] {
        notes = ReadWaitingMoves(t.Folder);
        back = MovesLeftInFolderInUse(t.Folder, places);
    });
    // Every mailbox a note names, looked at once, outside the database
    // work; the folder made anew is not looked into: it is new.
    std::map<std::pair<std::string, std::string>, MailboxSeen> seen;
    const auto lookAt = [&seen](const WaitingMove& note) {
        const std::pair<std::string, std::string> mailbox{note.Folder, note.Address};
        if (!seen.count(mailbox))
            seen[mailbox] = LookAtMailbox(note.Folder, note.Address);
    };
    if (notes)
        for (const WaitingMove& note : NotesToLookAt(*notes, places))
            lookAt(note);
    for (const MoveNotedInFolderInUse& noted : back)
        lookAt(noted.Note);
    // A note not looked at (the list could not be read then) may still
    // wait unread.
    const MailboxLook look = [&seen](const WaitingMove& note) {
        const auto at = seen.find({note.Folder, note.Address});
        return at == seen.end() ? MailboxFound::OutOfReach : at->second.Of(note.Move);
    };
    LeftWaitingMoves left;
    t.Windows.WithDatabase([&] { left = NoteLeftWaitingMovesUnsent(t.Folder, places, look); });
    for (const LeftGame& game : left.Games)
        t.State.ToldUnopenedMailbox.erase(game.Game.GAME_ID);

    // A move noted as not sent whose folder is in use again: still unread
    // in its mailbox there, it waits again where the opponent will read it.
    if (!back.empty())
        t.Windows.WithDatabase([&] { NoteMovesWaitingAgain(t.Folder, places, look); });
    return left;
}

} // namespace MailSupport
