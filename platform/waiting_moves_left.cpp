#include "platform/waiting_moves_left.h"

#include "platform/mail_post_office.h"

#include <map>
#include <tuple>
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
    // Every mailbox a note names, looked at once for each move, outside the
    // database work; the folder made anew is not looked into: it is new.
    using Key = std::tuple<std::string, std::string, std::int32_t, std::string, std::size_t>;
    const auto keyOf = [](const WaitingMove& note) {
        return Key{note.Folder, note.Address, note.Move.GameId, note.Move.DateStamp,
                   note.Move.MoveCount};
    };
    std::map<Key, MailboxFound> found;
    const auto lookAt = [&](const WaitingMove& note) {
        if (!found.count(keyOf(note)))
            found[keyOf(note)] = LookAtMailbox(note.Folder, note.Address, note.Move);
    };
    if (notes)
        for (const WaitingMove& note : NotesToLookAt(*notes, places))
            lookAt(note);
    for (const MoveNotedInFolderInUse& noted : back)
        lookAt(noted.Note);
    // A note not looked at (the list could not be read then) may still
    // wait unread.
    const MailboxLook look = [&](const WaitingMove& note) {
        const auto at = found.find(keyOf(note));
        return at == found.end() ? MailboxFound::OutOfReach : at->second;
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
