#pragma once
// A game this copy of the program sent itself. Every sent move stays where
// the other player can reach it: a move file waits in the sender's data
// folder to be carried, and a move mail between two copies that share one
// address lands in the sender's own inbox. Merged back into the sender's
// database it would change nothing (same id) or open a game in which the
// player answers himself (another id), and the file or mail would be gone
// before the opponent ever saw it. So such a payload is never merged.
//
// Mail, move files whose copy mark does not settle it, and the proof a
// mark made anew keeps (store/move_files.h) all go by one rule: the game
// as this copy stored it (a mail only when it comes from the account's own
// address: any other sender's is never the copy's). Two games the two players began alike (same
// minute, same title, both as game 1 of their databases) share the id,
// the datestamp and the title; what tells them apart is what only the
// writer's side writes: its own name and its moves. The opponent's name is
// never compared, as his arrivals rename him in the stored game.

#include "store/data_folder.h"
#include "store/game_record.h"
#include "store/mail_support.h"
#include "store/move_payload.h"

#include <optional>

namespace MailSupport {

// True when the stored game `record`, with its moves `stored`, is the game
// this copy wrote the payload of: its GAME_ID is the sender's game id, its
// datestamp and title are the ones written, its GAME_HOST is the opposite
// of the receiver's host flag the payload carries (the writer always
// writes its own flag inverted), the player's own side (White for the
// host, who began the game) is named as the payload names it, and the
// payload's moves are the ones the stored game begins with. A game against
// the computer is never sent.
bool IsOwnPayload(const ReceivedGame& game, const GameRecord& record, const MoveList& stored);

// Whether one of the folder's stored games wrote the payload, by
// IsOwnPayload; nothing when the database cannot be read.
std::optional<bool> WroteThisGame(const Database::DataFolder& folder, const ReceivedGame& game);

// The same question with the database read where the windows do theirs.
std::optional<bool> WroteThisGame(Transport& t, const ReceivedGame& game);

// The check as a retrieval or import pass makes it: a database that cannot
// be read counts as not our own, and the merge reports it.
bool SentByThisCopy(Transport& t, const ReceivedGame& game);

// The check for a move mail: a mail the account's own address did not
// send is never the copy's own, whatever it holds (two players of one
// name who begin alike write the same game); only copies sharing one
// address need the check by the game. An account whose address is not
// known is judged by the game alone.
bool SentByThisCopy(Transport& t, const ReceivedGame& game, const ArrivalSender& sender);

} // namespace MailSupport
