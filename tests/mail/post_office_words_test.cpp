// What the post office tells the player in its own terms: a move delivered
// into a mailbox nobody has opened is said to wait there, once per game,
// and a refused mail is said to stay in the player's mailbox folder, which
// is where he finds it, rather than in an Inbox he does not have.
#include "platform/mail_maildir.h"
#include "platform/mail_post_office.h"
#include "store/move_payload.h"
#include "store/unsent_moves.h"
#include "tests/mail/transport_harness.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace MailTesting {
namespace {

constexpr const char* AliceAddress = "alice@marrowdale.test";
constexpr const char* BobAddress = "bob@marrowdale.test";
constexpr const char* CarolAddress = "carol@marrowdale.test";
constexpr const char* Waiting = "Move waiting in the post office";

class PostOfficeWords : public ::testing::Test {
protected:
    std::unique_ptr<MailSupport::PostOfficeMailService> Service(const char* address)
    {
        return std::make_unique<MailSupport::PostOfficeMailService>(shared.Path(), address, address);
    }
    fs::path BoxOf(const char* address) const
    {
        return shared.Path() / MailSupport::Maildir::FolderNameFor(address);
    }
    static std::size_t Delivered(const fs::path& box) { return MailSupport::Maildir::Scan(box).size(); }

    TempFolder shared;
};

// The two newcomers who each keep the folder proposed in their own data
// folder: the sender's move goes into a mailbox that only his own send
// made. He is told where it waits and what the other player must do, once
// per game, and the move is delivered all the same.
TEST_F(PostOfficeWords, ASendIntoAMailboxNobodyOpenedIsToldOncePerGameAndDelivered)
{
    Player alice(Service(AliceAddress));
    ASSERT_TRUE(alice.mail->SignOn());
    alice.Store(NewMailGame(1, "Bob Birch", BobAddress, "100120260830"), {Move(1, "5254", "e4")});
    alice.Store(NewMailGame(2, "Bob Birch", BobAddress, "110120260830"), {Move(1, "4244", "d4")});

    ASSERT_TRUE(MailSupport::SendMoveMail(alice.transport, 1));
    EXPECT_EQ(Delivered(BoxOf(BobAddress)), 1u);
    ASSERT_EQ(alice.sink.calls.size(), 1u);
    EXPECT_EQ(alice.sink.calls[0].caption, Waiting);
    EXPECT_EQ(alice.sink.calls[0].cancelCaption, "");
    EXPECT_EQ(alice.sink.calls[0].text,
              "Nobody has opened the mailbox of bob@marrowdale.test yet: your move waits in "
                  + BoxOf(BobAddress).string()
                  + ".||Your opponent gets it once he chooses this same post office folder, "
                  + shared.Path().string()
                  + ", in his Mail account, and can open it (two Linux users: a folder their group "
                    "shares).");
    EXPECT_TRUE(MailSupport::StandingUnsentMoves(alice.transport.Folder).empty()) << "it was sent";

    // Sent again into the mailbox it made: the game was told already.
    ASSERT_TRUE(MailSupport::SendMoveMail(alice.transport, 1));
    EXPECT_EQ(Delivered(BoxOf(BobAddress)), 2u);
    EXPECT_EQ(alice.sink.calls.size(), 1u);

    // Another game into the same mailbox, which its player has still not
    // opened: told for that game too.
    ASSERT_TRUE(MailSupport::SendMoveMail(alice.transport, 2));
    EXPECT_EQ(Delivered(BoxOf(BobAddress)), 3u);
    ASSERT_EQ(alice.sink.calls.size(), 2u);
    EXPECT_EQ(alice.sink.calls[1].caption, Waiting);
    EXPECT_NE(alice.sink.calls[1].text.find(BoxOf(BobAddress).string()), std::string::npos);

    // Once Bob's program has opened his mailbox, a send tells nothing.
    alice.Store(NewMailGame(3, "Bob Birch", BobAddress, "120120260830"), {Move(1, "5254", "e4")});
    Player bob(Service(BobAddress));
    ASSERT_TRUE(bob.mail->SignOn());
    ASSERT_TRUE(MailSupport::SendMoveMail(alice.transport, 3));
    EXPECT_EQ(Delivered(BoxOf(BobAddress)), 4u);
    EXPECT_EQ(alice.sink.calls.size(), 2u);
}

// A player who signed on to the post office has opened his mailbox, and so
// has one whose mailbox was made before senders marked the ones they make:
// a send to him says nothing more than any send.
TEST_F(PostOfficeWords, ASendToAPlayerWhoOpenedHisMailboxSaysNothing)
{
    std::string error;
    ASSERT_TRUE(MailSupport::Maildir::Ensure(BoxOf(CarolAddress), error)) << error;
    Player bob(Service(BobAddress));
    ASSERT_TRUE(bob.mail->SignOn());
    Player alice(Service(AliceAddress));
    ASSERT_TRUE(alice.mail->SignOn());
    alice.Store(NewMailGame(1, "Bob Birch", BobAddress, "100120260830"), {Move(1, "5254", "e4")});
    alice.Store(NewMailGame(2, "Carol Cole", CarolAddress, "110120260830"), {Move(1, "5254", "e4")});
    ASSERT_TRUE(MailSupport::SendMoveMail(alice.transport, 1));
    ASSERT_TRUE(MailSupport::SendMoveMail(alice.transport, 2));
    EXPECT_TRUE(alice.sink.calls.empty()) << alice.sink.calls.at(0).text;
    MailSupport::RetrieveMoveMails(bob.transport, false, true);
    EXPECT_EQ(bob.Games().size(), 1u);
}

// A post office folder that is not there (a shared disk not mounted, a
// folder moved away) is never made by signing on, a pass or a send: each
// fails with words that name the folder and what to do, and the program is
// off-line until the folder is back. Inside it, the own mailbox and the
// opponent's are made as ever.
TEST_F(PostOfficeWords, AMissingPostOfficeFolderIsNeverMadeAndSaysWhy)
{
    const fs::path folder = shared.Path() / "post";
    const fs::path away = shared.Path() / "moved away";
    const std::string missing = MailSupport::Maildir::MissingPostOfficeRefusal(folder);
    for (const std::string& piece : {"The post office folder " + folder.string() + " is not there",
                                     std::string("Create it"), std::string("\"Mail account...\"")})
        EXPECT_NE(missing.find(piece), std::string::npos) << piece;
    Player alice(std::make_unique<MailSupport::PostOfficeMailService>(folder, AliceAddress, "Alice"));
    alice.Store(NewMailGame(1, "Bob Birch", BobAddress, "100120260830"), {Move(1, "5254", "e4")});

    // Signing on, at a start or by the tray's Logon: nothing made, the
    // reason told after the program's own words.
    MailSupport::ConnectAndRetrieve(alice.transport, false, true, true);
    EXPECT_TRUE(alice.state.MailOffline);
    EXPECT_FALSE(fs::exists(folder));
    ASSERT_EQ(alice.sink.Captions(), (std::vector<std::string>{"Network error."}));
    EXPECT_TRUE(alice.sink.calls[0].text.ends_with("||" + missing)) << alice.sink.calls[0].text;
    alice.sink.calls.clear();

    // Made by the player's Create: signed on, the own mailbox made in it.
    fs::create_directory(folder);
    MailSupport::ConnectAndRetrieve(alice.transport, false, false, false);
    EXPECT_FALSE(alice.state.MailOffline);
    EXPECT_TRUE(fs::is_directory(folder / MailSupport::Maildir::FolderNameFor(AliceAddress) / "new"));

    // Moved away while the program runs: a poll goes off-line quietly and
    // makes nothing, and the next quiet sign-on neither.
    fs::rename(folder, away);
    MailSupport::RetrieveMoveMails(alice.transport, false, false);
    EXPECT_TRUE(alice.state.MailOffline);
    MailSupport::ConnectAndRetrieve(alice.transport, false, false, false);
    EXPECT_TRUE(alice.state.MailOffline);
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(alice.sink.calls.empty());

    // A send meanwhile (the board sends whatever the icon said): refused,
    // saying why, and the move stays noted as not sent.
    EXPECT_FALSE(MailSupport::SendMoveMail(alice.transport, 1));
    EXPECT_FALSE(fs::exists(folder));
    ASSERT_EQ(alice.sink.Captions(), (std::vector<std::string>{"Transmission error."}));
    EXPECT_TRUE(alice.sink.calls[0].text.ends_with("||" + missing)) << alice.sink.calls[0].text;
    EXPECT_EQ(MailSupport::StandingUnsentMoves(alice.transport.Folder).size(), 1u);

    // Back: on-line by the next quiet sign-on, and Resend makes Bob's
    // mailbox inside the folder and delivers into it.
    fs::rename(away, folder);
    MailSupport::ConnectAndRetrieve(alice.transport, false, false, false);
    EXPECT_FALSE(alice.state.MailOffline);
    ASSERT_TRUE(MailSupport::SendMoveMail(alice.transport, 1));
    EXPECT_EQ(Delivered(folder / MailSupport::Maildir::FolderNameFor(BobAddress)), 1u);
    EXPECT_TRUE(MailSupport::StandingUnsentMoves(alice.transport.Folder).empty());
}

// Forged games that carry the player's own moves, in a post office: the one
// message names the file of the mail it tells, among the other moves of his
// mailbox folder, and the file of each other mail of the pass refused, and
// calls such a game one that is not in his list (he may have deleted it).
// Deleting the named files is what stops those mails being told.
TEST_F(PostOfficeWords, RefusedMailsAreEachNamedByTheirFile)
{
    Player alice(Service(AliceAddress));
    ASSERT_TRUE(alice.mail->SignOn());
    constexpr int Forged = 3;
    for (int i = 0; i < Forged; ++i) {
        GameRecord forged = NewMailGame(i + 1, "Alice Amber", AliceAddress, "100120260830");
        forged.GAME_WHITE_NAME = "Eve";
        MailSupport::Maildir::Message mail{
            "Eve",
            "eve@elsewhere.test",
            "Alice Amber",
            AliceAddress,
            "Marrowdale : e5, No comment.",
            MailSupport::MoveMailText(forged, {Move(1, "5254", "e4"), Move(2, "5755", "e5")})};
        std::string error;
        ASSERT_TRUE(MailSupport::Maildir::Deliver(BoxOf(AliceAddress),
                                                  MailSupport::Maildir::Compose(mail), error))
            << error;
    }
    const std::string place = "your mailbox folder " + BoxOf(AliceAddress).string();
    EXPECT_EQ(alice.mail->InboxPlace(), place);
    // Each start's first pass reads the whole mailbox again and tells it.
    const struct {
        std::size_t refused;
        const char* more;
    } passes[] = {
        {3, "||2 more move mails of this pass were not stored either; they stay in the file "},
        {2, "||One more move mail of this pass was not stored either; it stays in the file "},
    };
    for (const auto& pass : passes) {
        SCOPED_TRACE(pass.refused);
        std::vector<MailSupport::Maildir::Entry> mails = MailSupport::Maildir::Scan(BoxOf(AliceAddress));
        ASSERT_EQ(mails.size(), pass.refused);
        std::vector<std::string> files;
        for (const MailSupport::Maildir::Entry& mail : mails)
            files.push_back(MailSupport::Maildir::PathOf(BoxOf(AliceAddress), mail).string());
        // The pass tells the first mail of the listing in its own words,
        // then each other by its file.
        std::string others = pass.more + files[1];
        if (files.size() == 3)
            others += " and the file " + files[2];
        alice.sink.calls.clear();
        alice.state = MailSupport::MailState{};
        alice.state.MailOffline = false;
        MailSupport::RetrieveMoveMails(alice.transport, false, true);
        EXPECT_TRUE(alice.Games().empty());
        ASSERT_EQ(alice.sink.calls.size(), 1u);
        const std::string& text = alice.sink.calls[0].text;
        for (const std::string& piece :
             {std::string("because it carries moves of your side in a game that is not in your list "
                          "of games"),
              "It has been left in the file " + files[0] + ".", others + ".",
              "while those mails stay in " + place})
            EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;
        EXPECT_EQ(text.find("Inbox"), std::string::npos) << text;
        EXPECT_EQ(Delivered(BoxOf(AliceAddress)), pass.refused);
        // The player deletes the mail the message named first.
        ASSERT_TRUE(fs::remove(files[0]));
    }
}

} // namespace
} // namespace MailTesting
