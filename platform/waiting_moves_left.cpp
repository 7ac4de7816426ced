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
            // The folder that went is not to be looked into: the one in
            // its place is new.
            if (note.Folder == places.MadeAnew || MoveMayWaitUnread(note.Folder, note.Address))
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

    // The player changed back to a folder he left: a move still unread in
    // its mailbox there waits again where the opponent will read it.
    std::vector<WaitingMove> back;
    t.Windows.WithDatabase([&] { back = MovesLeftInFolderInUse(t.Folder, places); });
    std::set<std::pair<std::string, std::string>> stillUnread;
    for (const WaitingMove& note : back)
        if (MoveWaitsUnread(note.Folder, note.Address))
            stillUnread.emplace(note.Folder, note.Address);
    if (!stillUnread.empty())
        t.Windows.WithDatabase([&] {
            NoteMovesWaitingAgain(t.Folder, places, [&](const WaitingMove& note) {
                return stillUnread.count({note.Folder, note.Address}) > 0;
            });
        });
    return left;
}

} // namespace MailSupport
