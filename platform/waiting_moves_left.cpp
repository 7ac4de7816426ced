#include "platform/waiting_moves_left.h"

#include "platform/mail_post_office.h"

#include <set>
#include <utility>

namespace MailSupport {

LeftWaitingMoves SettleWaitingMoves(Transport& t, const WaitingPlaces& places)
{
    std::optional<std::vector<WaitingMove>> notes;
    t.Windows.WithDatabase([&] { notes = ReadWaitingMoves(t.Folder); });
    std::set<std::pair<std::string, std::string>> unread;
    if (notes)
        for (const WaitingMove& note : WaitingElsewhere(*notes, places))
            if (MoveMayWaitUnread(note.Folder, note.Address))
                unread.emplace(note.Folder, note.Address);
    LeftWaitingMoves left;
    t.Windows.WithDatabase([&] {
        // A note not looked at (the list could not be read then) may
        // still wait unread.
        left = NoteLeftWaitingMovesUnsent(t.Folder, places, [&](const WaitingMove& note) {
            return !notes || unread.count({note.Folder, note.Address}) > 0;
        });
    });
    for (const LeftGame& game : left.Games)
        t.State.ToldUnopenedMailbox.erase(game.Game.GAME_ID);
    return left;
}

} // namespace MailSupport
