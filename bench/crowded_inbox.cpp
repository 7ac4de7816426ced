// crowded-inbox [FILES] [MAILS]: a post-office inbox in which another user
// of the post office dropped FILES small junk files (100,000 by default)
// ahead of MAILS honest move mails (50 by default), each a new game. Times
// the start-up pass and the next poll, and prints the process's peak
// resident memory (VmHWM): every game must be stored in the one pass, at a
// cost that grows with files plus mails, never files times mails.

#include "bench/hosted_game.h"
#include "bench/milliseconds.h"
#include "bench/peak_resident.h"
#include "bench/post_office_folder.h"
#include "bench/quiet_transport.h"
#include "platform/mail_maildir.h"
#include "platform/mail_post_office.h"
#include "store/database.h"
#include "store/mail_support.h"
#include "store/move_payload.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void Fail(const std::string& why)
{
    std::fprintf(stderr, "%s\n", why.c_str());
    std::exit(1);
}

// Alice's new game `n` with her first move, as the mail she would send.
std::string MoveMail(int n)
{
    // ddmmyyyyhhmm, a minute apart from 10/01/2026 08:00 on.
    const int minutes = 8 * 60 + n;
    const std::string stamp = "10012026" + std::to_string(100 + minutes / 60 % 24).substr(1)
                              + std::to_string(100 + minutes % 60).substr(1);
    GameRecord game = Bench::HostedGame("Bob Birch", StatusAwaitingOpponent, stamp, "10/01/2026");
    game.GAME_ID = n + 1;
    game.GAME_NAME = "Bench " + std::to_string(n + 1);
    game.GAME_WHITE_NAME = "Alice Ash";
    game.GAME_OPPONENTS_EMAIL = "bob@marrowdale.test";
    const MoveList moves = {{1, "5254", "e4", ""}};
    return MailSupport::Maildir::Compose(
        {"Alice Ash", "alice@marrowdale.test", "Bob Birch", "bob@marrowdale.test",
         MailSupport::MoveMailSubject(moves.back()), MailSupport::MoveMailText(game, moves)});
}

} // namespace

int main(int argc, char* argv[])
{
    const long files = argc > 1 ? std::atol(argv[1]) : 100000;
    const int mails = argc > 2 ? std::atoi(argv[2]) : 50;
    char temp[] = "/tmp/marrowdale-bench-crowded-inbox.XXXXXX";
    if (!mkdtemp(temp))
        Fail("no temporary folder");
    const fs::path work = temp;

    Bench::CreatePostOffice(work / "post");
    MailSupport::PostOfficeMailService bobMail(work / "post", "bob@marrowdale.test", "Bob Birch");
    const fs::path inbox = bobMail.MaildirOf("bob@marrowdale.test");
    std::string error;
    if (!MailSupport::Maildir::Ensure(inbox, error))
        Fail(error);
    // The junk first: maildir names sort by delivery time, so every move
    // mail is met behind all of it.
    for (long i = 0; i < files; ++i) {
        const std::string name = "0000000001.M" + std::to_string(i) + "P0Q0.junk";
        std::ofstream(inbox / "new" / name, std::ios::binary)
            << "From: Mallory <mallory@example.org>\r\nSubject: Lunch " << i
            << "?\r\n\r\nSee you at noon.\r\n";
    }
    for (int n = 0; n < mails; ++n)
        if (!MailSupport::Maildir::Deliver(inbox, MoveMail(n), error))
            Fail(error);

    Bench::QuietPlayer bob(bobMail, work / "bob");
    const long before = Bench::PeakResidentKb();
    const double startup = Bench::MillisecondsOf(
        [&] { MailSupport::ConnectAndRetrieve(bob.transport, false, false, true); });
    std::vector<GameRecord> games;
    Database::SelectGames(Database::DataFolder(work / "bob"), games, "", "");
    const long stored = static_cast<long>(games.size());
    const int toldAtStart = bob.sink.Messages;
    const double poll =
        Bench::MillisecondsOf([&] { MailSupport::RetrieveMoveMails(bob.transport, false, false); });
    const long peak = Bench::PeakResidentKb();
    const auto left = MailSupport::Maildir::Scan(inbox).size();

    std::printf("junk_files %ld move_mails %d startup_ms %.1f stored %ld told %d poll_ms %.1f "
                "told_again %d peak_resident_mb_before %.1f peak_resident_mb %.1f files_left %zu\n",
                files, mails, startup, stored, toldAtStart, poll, bob.sink.Messages - toldAtStart,
                before / 1024.0, peak / 1024.0, left);
    std::error_code ec;
    fs::remove_all(work, ec);
    return stored == mails ? 0 : 1;
}
