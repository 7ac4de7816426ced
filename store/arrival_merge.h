#pragma once
// Storing a received game by the arrival rules: the stored game it names is
// looked up, the rules decide, and only a new game or a sound extension is
// written. A refused arrival is told to the user once and kept; a sound
// extension of a stored game from another address, or one that carries
// moves of the player's own side, is stored only when the user accepts it.
// A pass asks its questions once it has stored every honest arrival, once
// per game.
//
// Of a stored game's header an arrival changes only what is the
// opponent's: his name for himself (his side's name and the opponent's
// name), his id for the game, and, accepted, his new address. The player's
// name, the title, the date and the start stay as stored.

#include "store/arrival_rules.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace MailSupport {

struct ArrivalOutcome {
    // False: the database could not be read or written; the caller tells.
    bool ok = false;
    ArrivalVerdict verdict = ArrivalVerdict::Refused;
    std::string reason;          // why it was refused
    bool stored = false;         // the database now holds what arrived
    bool newMoves = false;       // it brought a new game or new moves
    bool known = false;          // it names a stored game
    std::int32_t gameID = 0;     // the stored game's id (the claimed one when refused)
    std::string gameName;        // the claimed game's title
    std::string opponentAddress; // the claimed game's opponent address as stored
    // The player's own moves it carries, as "5.Bc4", to be asked about.
    std::vector<std::string> playersMoves;
};

// What the user has accepted of an arrival.
struct ArrivalConsent {
    bool newSender = false;    // the sender's address as the game's opponent address
    bool playersMoves = false; // the moves of the player's side it carries as his own
};

// Looks the game up (by this player's id and its datestamp, only the
// payload's own game: IsPayloadsGame; else by the opponent's id and the
// datestamp, only a game with that sender: IsSendersGame; a payload whose
// game is neither is a game not in the player's list), judges it and
// stores a new game or a sound extension. A SenderDiffers arrival
// is stored, with the sender as the game's new opponent address, only
// with the consent to the new sender; one that carries the player's own
// moves only with the consent to them. `ownName` gives the player's name,
// asked only for a new game's player's side (or a stored one without a
// name); without it, or when it gives "", the name the payload gives that
// side is kept.
ArrivalOutcome MergeArrivingGame(const Database::DataFolder& folder, const ReceivedGame& game,
                                 const std::optional<ArrivalSender>& sender,
                                 const ArrivalConsent& consent = {},
                                 const std::function<std::string()>& ownName = {});

// Where an arrival came from, for the user and for telling it only once.
struct ArrivalSource {
    // Tells one mail or file version from every other; "" for a file the
    // user picked, which is told about at every pick.
    std::string key;
    // "A move mail from zed@example.org", "The move file /home/.../Cmove1.txt".
    std::string what;
    // Where a refused arrival stays, in the transport's own terms: "in
    // your Inbox", "in your mailbox folder /srv/chess/ann", "where it is".
    std::string keptWhere;
};

enum class ArrivalAction {
    Delete, // stored, or nothing new in it: the mail or automatic file may go
    Keep,   // refused or not accepted: it stays
    Failed, // the database could not store it; the caller tells
    // Waits on a question asked at the end of the pass; its settle call
    // says what became of it.
    Deferred,
    // Left as it is and unmarked, for the next pass to judge again.
    NextPass,
};

// The questions of one pass, asked once it has stored every honest
// arrival: one per game, however many arrivals of the pass wait on it.
struct ArrivalQuestions {
    // Told what became of an arrival that waited: Delete, Keep or NextPass.
    using Settle = std::function<void(ArrivalAction)>;
    struct Waiting {
        std::string key; // its ArrivalSource key
        Settle settle;
    };
    struct Question {
        std::int32_t gameID = 0;
        ReceivedGame game;
        std::optional<ArrivalSender> sender;
        ArrivalSource source;
        Settle settle;
        // Later arrivals of the pass for the same game: the player's No
        // keeps them too, unasked; after his Yes the next pass judges them
        // against what he accepted.
        std::vector<Waiting> sameGame;
    };
    std::vector<Question> questions;
};

// Stores an arriving game with MergeArrivingGame, queues a new game or move
// in PendingMoveList, and tells the user once per arrival what was refused
// (or asks once whether to accept a new sender address, and whether the
// player's own moves it carries were his).
ArrivalAction StoreArrivingGame(Transport& t, const ReceivedGame& game,
                                const std::optional<ArrivalSender>& sender, const ArrivalSource& source);
// As above within a pass: an arrival that needs the user's answer is not
// asked about but put into `questions` (Deferred), with `settle` to call
// once it is answered.
ArrivalAction StoreArrivingGame(Transport& t, const ReceivedGame& game,
                                const std::optional<ArrivalSender>& sender, const ArrivalSource& source,
                                ArrivalQuestions& questions, ArrivalQuestions::Settle settle);
// Asks the pass's questions, each about the stored game as it now is (what
// the pass stored meanwhile may have answered it), stores what the user
// accepts and settles every arrival that waited. False when the database
// could not store one: the rest are left for the next pass, and the caller
// tells.
bool AskArrivalQuestions(Transport& t, ArrivalQuestions& questions);

} // namespace MailSupport
