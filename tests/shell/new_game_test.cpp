// Starting a new game: the entry's rules without a window, the name's
// resolution in the address book, and the dialog with its chooser and the
// board it opens.
#include "foundation/msg_form.h"
#include "foundation/options_about_entry.h"
#include "foundation/picture_clip.h"
#include "foundation/polling_pause.h"
#include "foundation/program_state.h"
#include "foundation/settings.h"
#include "foundation/skin.h"
#include "shell/new_game_form.h"
#include "shell/new_game_kind.h"
#include "shell/opponent_book.h"
#include "tests/shell/shell_test_support.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

#include <cstdio>
#include <functional>

using namespace Support;
using MailSupport::AddressEntry;

namespace {

// An address book of four fixed people that counts its lookups and records every contact handed to
// AddContact instead of storing it.
class ListedBook : public MailSupport::AddressBook {
public:
    // The order matters: the candidates the tests expect for "ann" come back as Ann Ash, Joanna
    // Birch, Annabel Dee, which is this order with Bob Cedar left out. Tests clear the list to get
    // an empty book.
    std::vector<AddressEntry> Entries = {{"Ann Ash", "ann@ash.test"},
                                         {"Joanna Birch", "joanna@birch.test"},
                                         {"Bob Cedar", "bob@cedar.test"},
                                         {"Annabel Dee", "annabel@dee.test"}};
    std::vector<AddressEntry> AllEntries() override { return Entries; }
    // Matches a whole name, ignoring case, or a whole address, and returns the first entry that
    // does. So "bob cedar" gives Bob Cedar, while "Birch" and "ann" give nothing from this method.
    std::optional<AddressEntry> Resolve(const std::string& typed) override
    {
        // Counted on every call, so a test can prove that no lookup ran after a given moment.
        ++Resolves;
        for (const AddressEntry& e : Entries)
            if (QString::fromStdString(e.Name).compare(QString::fromStdString(typed),
                                                       Qt::CaseInsensitive)
                    == 0
                || e.Address == typed)
                return e;
        if (typed.find('@') != std::string::npos)
            return AddressEntry{typed, typed};
        return std::nullopt;
    }
    // Always reports success. The tests compare Added with the contacts they expect the dialog to
    // keep.
    bool AddContact(const AddressEntry& person) override
    {
        Added.push_back(person);
        return true;
    }
    std::vector<AddressEntry> Added;
    int Resolves = 0;
};

// The first constructor argument sets up a game against the computer, as the next test's loop over
// the second argument, offline, shows.
TEST(NewGameEntry, ComputerGamesFillTheOpponentAndOfferOkAtOnce)
{
    NewGameEntry entry(true, false);
    EXPECT_EQ(entry.Name(), QStringLiteral("The Computer"));
    EXPECT_EQ(entry.Email(), QStringLiteral("n/a"));
    EXPECT_FALSE(entry.NameEditable || entry.EmailEditable || entry.AddressBookEnabled);
    EXPECT_TRUE(entry.OkEnabled());
    // The opponent is fixed, so a typed name is ignored.
    entry.SetName(QStringLiteral("Someone"));
    EXPECT_EQ(entry.Name(), QStringLiteral("The Computer"));
    // With a title OK stays on. An empty title turns it off, even though the opponent stays
    // filled.
    entry.SetTitle(QStringLiteral("x"));
    EXPECT_TRUE(entry.OkEnabled());
    entry.SetTitle(QString());
    EXPECT_FALSE(entry.OkEnabled());
    // A computer opponent is never looked up, so leaving the name box leaves nothing pending.
    entry.NameLeft();
    EXPECT_FALSE(entry.ResolvePending());
}

// Run once on-line and once off-line. The address box takes typing only off-line, and the address
// book is offered only on-line.
TEST(NewGameEntry, OkNeedsATitleAndAnAddressAndANewNameEmptiesTheAddress)
{
    for (bool offline : {false, true}) {
        SCOPED_TRACE(offline);
        NewGameEntry entry(false, offline);
        EXPECT_EQ(entry.EmailEditable, offline);
        EXPECT_EQ(entry.AddressBookEnabled, !offline);
        EXPECT_FALSE(entry.OkEnabled());
        entry.SetTitle(QStringLiteral("Club match"));
        entry.SetName(QStringLiteral("Bob"));
        entry.SetEmail(QStringLiteral("bob@cedar.test"));
        EXPECT_TRUE(entry.OkEnabled());
        // The address filled for "Bob" belonged to that name, so any new name empties it and OK
        // goes off again.
        entry.SetName(QStringLiteral("Bob C"));
        EXPECT_TRUE(entry.Email().isEmpty());
        EXPECT_FALSE(entry.OkEnabled());
        entry.NameLeft();
        // Only on-line is there a book to ask, so only then does leaving the box leave a lookup
        // pending.
        EXPECT_EQ(entry.ResolvePending(), !offline);
    }
}

// "|" and ";" turn into spaces in all three fields, and "a;b" becomes "a b".
TEST(NewGameEntry, SeparatorsBecomeSpacesAndLengthsAreCappedForThePayload)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Club|match;one", "Club match one"}, {"a;b", "a b"}, {"plain", "plain"}};
    NewGameEntry entry(false, true);
    for (const auto& [typed, kept] : cases) {
        entry.SetTitle(QString::fromLatin1(typed));
        entry.SetName(QString::fromLatin1(typed));
        entry.SetEmail(QString::fromLatin1(typed));
        EXPECT_EQ(entry.Title(), QString::fromLatin1(kept));
        EXPECT_EQ(entry.Name(), QString::fromLatin1(kept));
        EXPECT_EQ(entry.Email(), QString::fromLatin1(kept));
    }
    // 80 characters typed, 50 kept, for both the title and the name. The next test checks
    // EntryTextLength against a 51-letter name.
    entry.SetTitle(QString(80, QLatin1Char('t')));
    entry.SetName(QString(80, QLatin1Char('n')));
    EXPECT_EQ(entry.Title().size(), 50);
    EXPECT_EQ(entry.Name().size(), 50);

    // The markers are removed along with what joins them to the text, so "My <<MARROWDALE:game"
    // keeps a single space. A tab is dropped outright rather than turned into a space.
    const std::pair<const char*, const char*> titles[] = {
        {"My <<MARROWDALE:game", "My game"}, {"game:MARROWDALE>>", "game"}, {"tab\there", "tabhere"}};
    for (const auto& [typed, kept] : titles) {
        entry.SetTitle(QString::fromLatin1(typed));
        // ValidateTitle reports true while the title still held something to remove. Run again on
        // the cleaned title, it reports false.
        EXPECT_TRUE(entry.ValidateTitle()) << typed;
        EXPECT_EQ(entry.Title(), QString::fromLatin1(kept));
        EXPECT_FALSE(entry.ValidateTitle());
    }
}

// "Birch" is in one name only, so it fills Joanna Birch. "ann" is also inside "Joanna", so three
// people match and the chooser is needed. "Zed" matches nobody, and the typed name stays.
TEST(NewGameEntry, NamesResolveToOnePersonSeveralOrNone)
{
    ListedBook book;
    struct Case {
        const char* typed;
        NewGameEntry::Resolution result;
        const char* name;
        const char* email;
        std::vector<std::string> candidates;
    };
    using R = NewGameEntry::Resolution;
    const Case cases[] = {
        {"bob cedar", R::Filled, "Bob Cedar", "bob@cedar.test", {}},
        {"Birch", R::Filled, "Joanna Birch", "joanna@birch.test", {}},
        {"ann", R::Choose, "ann", "", {"Ann Ash", "Joanna Birch", "Annabel Dee"}},
        {"Zed", R::Unchanged, "Zed", "", {}},
        {"zed@zed.test", R::Filled, "zed@zed.test", "zed@zed.test", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case gets a fresh entry, so no earlier fill or pending lookup carries over.
        NewGameEntry entry(false, false);
        entry.SetName(QString::fromLatin1(c.typed));
        entry.NameLeft();
        std::vector<AddressEntry> candidates;
        // The candidates come back only for Choose. Every other result leaves the vector empty,
        // and ResolveName always clears the pending flag.
        EXPECT_EQ(entry.ResolveName(book, candidates), c.result);
        EXPECT_FALSE(entry.ResolvePending());
        EXPECT_EQ(entry.Name(), QString::fromLatin1(c.name));
        EXPECT_EQ(entry.Email(), QString::fromLatin1(c.email));
        std::vector<std::string> names;
        for (const AddressEntry& e : candidates)
            names.push_back(e.Name);
        EXPECT_EQ(names, c.candidates);
    }
}

// Anything typed into the name box that holds an address is checked on every change. A valid one
// fills the address at once, and a bad one leaves the address empty with a reason.
TEST(NewGameEntry, ANameBoxTakesAnAddressOrNameAndAddressAndRefusesBadOnes)
{
    struct Case {
        const char* typed;
        const char* email;   // filled at once
        const char* name;    // the opponent's name at OK
        const char* problem; // a part of the reason told
    };
    const Case cases[] = {
        {"ann@ash.test", "ann@ash.test", "ann", ""},
        {"Ann Ash <ann@ash.test>", "ann@ash.test", "Ann Ash", ""},
        {"\"Ann A\" <ann@ash.test>", "ann@ash.test", "Ann A", ""},
        {"<ann@ash.test>", "ann@ash.test", "ann", ""},
        {"ann @ash.test", "", "ann @ash.test", "no spaces"},
        {"ann@ash@test", "", "ann@ash@test", "only one"},
        {"Ann <ann.ash.test>", "", "Ann <ann.ash.test>", "needs an \"@\""},
        {"Ann <ann@ash.test", "", "Ann <ann@ash.test", "Close the address"},
        {"ann\x01@ash.test", "", "ann\x01@ash.test", "control character"},
        {"@ash.test", "", "@ash.test", "before the"},
        {"Ann Ash", "", "Ann Ash", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        NewGameEntry entry(false, false);
        entry.SetTitle(QStringLiteral("Club"));
        entry.SetName(QString::fromLatin1(c.typed));
        EXPECT_EQ(entry.Email(), QString::fromLatin1(c.email));
        // OK is on exactly when an address came out of the typing.
        EXPECT_EQ(entry.OkEnabled(), *c.email != 0);
        if (*c.problem)
            EXPECT_TRUE(entry.Problem().contains(QString::fromLatin1(c.problem)))
                << qPrintable(entry.Problem());
        else
            EXPECT_TRUE(entry.Problem().isEmpty()) << qPrintable(entry.Problem());
        entry.TakeTypedPerson();
        EXPECT_EQ(entry.Name(), QString::fromLatin1(c.name));
        EXPECT_EQ(entry.Email(), QString::fromLatin1(c.email));
    }
    // Off-line the address box takes typing, checked the same way.
    NewGameEntry offline(false, true);
    offline.SetTitle(QStringLiteral("Club"));
    offline.SetName(QStringLiteral("Bob"));
    // "bob at cedar" has no "@", so it is refused with a reason.
    offline.SetEmail(QStringLiteral("bob at cedar"));
    EXPECT_FALSE(offline.OkEnabled());
    EXPECT_FALSE(offline.Problem().isEmpty());
    offline.SetEmail(QStringLiteral("bob@cedar.test"));
    EXPECT_TRUE(offline.OkEnabled());
    EXPECT_TRUE(offline.Problem().isEmpty());
}

// The name box takes a whole "Name <address>" as long as the address box
// takes its address; the name is kept to its own limit. Where the box is
// full, or a plain name too long, the note says what can be done there.
TEST(NewGameEntry, ALongNameAndAddressIsTakenWholeAndEachNoteCanBeFollowed)
{
    // 51 characters, one over EntryTextLength, as the ASSERT below checks.
    const QString longName = QStringLiteral("Annabel Josephine Marguerite Ashworth-Birchwood Dee"); // 51
    // An address of the address box's whole length.
    const QString address =
        QString(AddressLength - 11, QLatin1Char('a')) + QStringLiteral("@birch.test");
    ASSERT_EQ(longName.size(), EntryTextLength + 1);
    struct Case {
        const char* what;
        QString typed;
        QString email;   // filled at once
        QString name;    // the opponent's name at OK
        QString problem; // a part of the reason told
    };
    // The third and fourth texts are the same length, 53 plus AddressLength characters. Where the
    // third ends with ">", the fourth's name is one letter longer and takes that place, so its
    // address is never closed.
    const Case cases[] = {
        {"seventy characters",
         QStringLiteral("Annabel Josephine Ashworth-Birchwood <annabel.ashworth@birchwood.test>"),
         QStringLiteral("annabel.ashworth@birchwood.test"),
         QStringLiteral("Annabel Josephine Ashworth-Birchwood"), QString()},
        {"a name over its limit, kept to it", longName + QStringLiteral(" <ann@ash.test>"),
         QStringLiteral("ann@ash.test"), longName.left(EntryTextLength), QString()},
        {"both at their limits",
         longName.left(EntryTextLength) + QStringLiteral(" <") + address + QStringLiteral(">"), address,
         longName.left(EntryTextLength), QString()},
        {"the box full before the \">\"", longName + QStringLiteral(" <") + address, QString(),
         (longName + QStringLiteral(" <") + address).left(EntryTextLength),
         QStringLiteral("The box is full")},
        {"a plain name over its limit", longName, QString(), longName.left(EntryTextLength),
         QStringLiteral("shorten it")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewGameEntry entry(false, false);
        entry.SetTitle(QStringLiteral("Club"));
        entry.SetName(c.typed);
        // The name box holds far more than a name's 50 characters, so a whole "Name <address>" of
        // seventy characters fits in it. Only the box's own length cuts what was typed.
        EXPECT_EQ(entry.NameBox(), c.typed.left(NameBoxLength));
        EXPECT_EQ(entry.Email(), c.email);
        EXPECT_EQ(entry.OkEnabled(), !c.email.isEmpty());
        if (c.problem.isEmpty())
            EXPECT_TRUE(entry.Problem().isEmpty()) << qPrintable(entry.Problem());
        else
            EXPECT_TRUE(entry.Problem().contains(c.problem)) << qPrintable(entry.Problem());
        // A name over its limit is cut to EntryTextLength here, while the address is kept whole.
        entry.TakeTypedPerson();
        EXPECT_EQ(entry.Name(), c.name);
        EXPECT_EQ(entry.Email(), c.email);
    }
}

// An entry that was never left still resolves when asked.
TEST(NewGameEntry, ANameNobodyHasSaysWhatToTypeInstead)
{
    ListedBook book;
    NewGameEntry entry(false, false);
    entry.SetName(QStringLiteral("Zed"));
    std::vector<AddressEntry> candidates;
    EXPECT_EQ(entry.ResolveName(book, candidates), NewGameEntry::Resolution::Unchanged);
    // On-line only the name box takes typing: the note names it.
    EXPECT_FALSE(entry.EmailEditable);
    EXPECT_EQ(entry.Problem(),
              QStringLiteral("Nobody called \"Zed\" is in your address book. Type the e-mail address "
                             "(or Name <address>) in the \"Opponents name\" box instead, or click "
                             "\"...\" to add them."));
    // Typing again takes the reason away.
    entry.SetName(QStringLiteral("Zed Z"));
    EXPECT_TRUE(entry.Problem().isEmpty());
}

TEST(NewGameEntry, ThePersonChosenIsNotLookedUpAgainWhenTheNameBoxIsLeft)
{
    // "Zed <zed@zed.test>" resolved leaves "Zed" in the name box; leaving
    // the box again must not tell that nobody called "Zed" is in the book.
    ListedBook book;
    NewGameEntry entry(false, false);
    entry.SetTitle(QStringLiteral("Club"));
    // Choose sets both name and address directly, as picking a person does. That person counts as
    // settled, so leaving the box starts no lookup.
    entry.Choose({"Zed", "zed@zed.test"});
    entry.NameLeft();
    EXPECT_FALSE(entry.ResolvePending());
    EXPECT_TRUE(entry.Problem().isEmpty()) << qPrintable(entry.Problem());
    EXPECT_TRUE(entry.OkEnabled());
    // A name typed afterwards is looked up as any other.
    entry.SetName(QStringLiteral("Zed"));
    entry.NameLeft();
    EXPECT_TRUE(entry.ResolvePending());
}

// A board that records each game it is asked to open and starts a polling hold on opening. The
// hold is given up through Abandon when the board goes.
class RecordingBoard : public SysTraySupport::BoardPort {
public:
    bool LoadChessSet() override { return true; }
    void OpenBoard(const GameToOpen& game, bool returnToGameList) override
    {
        // Every new game in these tests arrives with id -1.
        Opened.push_back(game.GameId());
        Returns.push_back(returnToGameList);
        details = game.NewGame();
        // While the hold exists, the tests see ModalBusy still set and the check timer still off
        // after the dialog closes.
        Pause.emplace();
    }
    ~RecordingBoard() override
    {
        if (Pause)
            Pause->Abandon();
    }
    // As the program's board does, it holds the polling paused while open.
    std::optional<PollingHold> Pause;
    std::vector<int> Opened;
    std::vector<bool> Returns;
    // The request is kept by value, so a test can read the title after the dialog is gone.
    std::optional<NewGameRequest> details;
};

// Each test gets a skinned tray registered as the program's tray, with mail on-line, nothing busy,
// the check timer on, the full layout and tool tips. The host then routes each window the program
// shows to the callback the test set for its type.
class NewGameDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tray.setObjectName(QStringLiteral("SystemTray"));
        // The clip is parented to the tray, so Qt deletes it with the tray. ApplySkin must
        // succeed, or the test stops here.
        new PictureClip(&tray, QStringLiteral("ButtonImages"), 1, 2);
        ASSERT_TRUE(ApplySkin(tray));
        Globals().TrayForm = &tray;
        // These are globals that outlive each test, and one test switches mail off-line, so each
        // is reset here.
        Globals().Mail.MailOffline = false;
        Globals().ModalBusy = false;
        Globals().CheckTimerEnabled = true;
        ProgramSettings().SimpleUI = false;
        ProgramSettings().ShowToolTips = true;
        host.Script = [this](QWidget& window) {
            // Message boxes are answered by recording their caption and hiding them, so no test
            // waits on one.
            if (auto* box = qobject_cast<MsgForm*>(&window)) {
                messages.push_back(box->FormCaption->text());
                box->hide();
            } else if (auto* chooser = qobject_cast<ChooseOpponent*>(&window)) {
                // A window with no callback set fails the test here, instead of calling an empty
                // std::function, which would throw.
                ASSERT_TRUE(Choose);
                Choose(*chooser);
            } else if (auto* people = qobject_cast<OpponentBook*>(&window)) {
                ASSERT_TRUE(Pick);
                Pick(*people);
            } else if (auto* dialog = qobject_cast<NewGameInfo*>(&window)) {
                // Read before the callback acts, so it shows whether polling was paused while the
                // dialog was up.
                timerWhileShown = CheckTimerEnabled();
                ASSERT_TRUE(Fill);
                Fill(*dialog);
            }
        };
    }
    // The tray is destroyed with the fixture, so the global pointer to it is cleared first.
    void TearDown() override { Globals().TrayForm = nullptr; }

    static void Type(QLineEdit* field, const char* text)
    {
        // Sent key by key, so the dialog's per-change handling runs as it does for a user.
        QTest::keyClicks(field, QString::fromLatin1(text));
    }
    // The focus leaves the box for another control of the dialog.
    static void Leave(QLineEdit* field)
    {
        // Only the focus-out event is sent, and no other control takes the focus, so this runs
        // just the box's own leave handling.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(field, &out);
    }

    ShellTesting::ShellFolders folders;
    QWidget tray;
    QWidget owner;
    TestSupport::ScriptedHost host;
    ListedBook book;
    RecordingBoard board;
    // Set by each test before StartNewGame and run when the matching window is shown.
    std::function<void(NewGameInfo&)> Fill;
    std::function<void(ChooseOpponent&)> Choose;
    std::function<void(OpponentBook&)> Pick;
    std::vector<QString> messages;
    // Starts true, so a dialog that is never shown fails the checks that polling was paused.
    bool timerWhileShown = true;
};

TEST_F(NewGameDialogTest, CancelOpensNoBoardAndGivesPollingBack)
{
    // Escape, the window's close, the Cancel face and a refused Enter must all end the same way.
    const std::function<void(NewGameInfo&)> cancels[] = {
        [](NewGameInfo& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](NewGameInfo& d) { d.close(); },
        [](NewGameInfo& d) { QTest::mouseClick(d.CancelButton->face, Qt::LeftButton); },
        // Enter does nothing while OK is disabled; the dialog then closes.
        [](NewGameInfo& d) {
            // No opponent has been given, so OK is off and Return in the title box leaves the
            // dialog open.
            QTest::keyClick(d.Game_name, Qt::Key_Return);
            EXPECT_FALSE(d.isHidden());
            d.close();
        },
    };
    for (const auto& cancel : cancels) {
        Fill = cancel;
        StartNewGame(&owner, {}, board, &book);
        // Polling was paused while the dialog was shown, and after a cancel it is given back:
        // timer on and ModalBusy off.
        EXPECT_FALSE(timerWhileShown);
        EXPECT_TRUE(board.Opened.empty());
        EXPECT_TRUE(CheckTimerEnabled());
        EXPECT_FALSE(Globals().ModalBusy);
        EXPECT_FALSE(board.details);
    }
}

// Cancel gives polling back as the start found it: a timer that was off
// stays off.
TEST_F(NewGameDialogTest, CancelLeavesATimerThatWasOffOff)
{
    // The timer is off before the start, so a cancel must restore that state rather than switch it
    // on.
    SetCheckTimer(false);
    Fill = [](NewGameInfo& d) { QTest::keyClick(&d, Qt::Key_Escape); };
    StartNewGame(&owner, {}, board, &book);
    EXPECT_TRUE(board.Opened.empty());
    EXPECT_FALSE(CheckTimerEnabled());
    EXPECT_FALSE(Globals().ModalBusy);
}

TEST_F(NewGameDialogTest, TheAddressBookPicksAddsOrCancels)
{
    // Picked: the third person, kept as a contact.
    Pick = [](OpponentBook& b) {
        // All four people are listed and the first is selected. Each row reads "Name  <address>",
        // with two spaces.
        ASSERT_EQ(b.PeopleList->count(), 4);
        EXPECT_EQ(b.PeopleList->currentRow(), 0);
        EXPECT_EQ(b.PeopleList->item(2)->text(), QStringLiteral("Bob Cedar  <bob@cedar.test>"));
        b.PeopleList->setCurrentRow(2);
        QTest::keyClick(&b, Qt::Key_Return);
    };
    Fill = [](NewGameInfo& d) {
        // The "|" becomes a space, leaving three spaces in the title that reaches the board.
        Type(d.Game_name, "Spring | match");
        EXPECT_FALSE(d.OkButton->face->isEnabled());
        // The button opens the address book, so Pick runs inside this click and its choice fills
        // both boxes.
        d.Resolve->click();
        EXPECT_EQ(d.Game_opponents_name->text(), QStringLiteral("Bob Cedar"));
        EXPECT_EQ(d.Game_opponents_email->text(), QStringLiteral("bob@cedar.test"));
        EXPECT_TRUE(d.OkButton->face->isEnabled());
        QTest::keyClick(d.Game_name, Qt::Key_Return);
    };
    StartNewGame(&owner, {}, board, &book);
    // A non-null owner is the game list, so the board is told to return to it.
    EXPECT_EQ(board.Opened, std::vector<int>{-1});
    // Started from the game list, the board goes back to it.
    EXPECT_EQ(board.Returns, std::vector<bool>{true});
    ASSERT_TRUE(board.details);
    EXPECT_EQ(board.details->Title, std::string("Spring   match"));
    EXPECT_EQ(board.details->OpponentsEmail, std::string("bob@cedar.test"));
    // The person picked is kept as a contact even though the book already has them.
    EXPECT_EQ(book.Added, (std::vector<AddressEntry>{{"Bob Cedar", "bob@cedar.test"}}));
    // The board's closing gives polling back; until then it stays paused.
    EXPECT_TRUE(Globals().ModalBusy);
    EXPECT_FALSE(CheckTimerEnabled());
    // The owner stays hidden while the board is open.
    EXPECT_TRUE(owner.isHidden());
    EXPECT_TRUE(messages.empty());

    // Added: a bad address is refused with its reason, a good one taken.
    book.Entries.clear();
    book.Added.clear();
    Pick = [](OpponentBook& b) {
        EXPECT_EQ(b.PeopleList->count(), 0);
        EXPECT_FALSE(b.OkButton->isEnabled());
        Type(b.NewName, "Dora Elm");
        // Enter with a name alone asks for the address.
        QTest::keyClick(&b, Qt::Key_Return);
        EXPECT_TRUE(b.ProblemText->text().contains(QStringLiteral("e-mail address")));
        // The address has a space, so it is refused with "no spaces" and nobody is listed.
        Type(b.NewAddress, "dora elm.test");
        QTest::keyClick(&b, Qt::Key_Return);
        EXPECT_TRUE(b.ProblemText->text().contains(QStringLiteral("no spaces")));
        EXPECT_EQ(b.PeopleList->count(), 0);
        b.NewAddress->clear();
        Type(b.NewAddress, "dora@elm.test");
        // Adding clears the reason and selects the new person in row 0, ready for Return.
        b.AddButton->click();
        EXPECT_TRUE(b.ProblemText->text().isEmpty());
        EXPECT_EQ(b.PeopleList->currentRow(), 0);
        QTest::keyClick(&b, Qt::Key_Return);
    };
    Fill = [](NewGameInfo& d) {
        Type(d.Game_name, "First");
        d.Resolve->click();
        EXPECT_EQ(d.Game_opponents_name->text(), QStringLiteral("Dora Elm"));
        EXPECT_EQ(d.Game_opponents_email->text(), QStringLiteral("dora@elm.test"));
        // The dialog closes without starting a game, yet the contact was already added when the
        // book was left.
        d.close();
    };
    StartNewGame(&owner, {}, board, &book);
    EXPECT_EQ(book.Added, (std::vector<AddressEntry>{{"Dora Elm", "dora@elm.test"}}));

    // Cancelled: nothing changes, nothing is kept.
    book.Added.clear();
    // Each of the three ways out of the book must leave both boxes as typed and add nobody.
    for (const auto& cancel : std::vector<std::function<void(OpponentBook&)>>{
             [](OpponentBook& b) { b.CancelButton->click(); },
             [](OpponentBook& b) { QTest::keyClick(&b, Qt::Key_Escape); },
             [](OpponentBook& b) { b.close(); }}) {
        Pick = [cancel](OpponentBook& b) {
            Type(b.NewAddress, "x@y.test");
            cancel(b);
        };
        Fill = [](NewGameInfo& d) {
            Type(d.Game_opponents_name, "Someone");
            d.Resolve->click();
            EXPECT_EQ(d.Game_opponents_name->text(), QStringLiteral("Someone"));
            EXPECT_TRUE(d.Game_opponents_email->text().isEmpty());
            d.close();
        };
        StartNewGame(&owner, {}, board, &book);
    }
    EXPECT_TRUE(book.Added.empty());
}

TEST_F(NewGameDialogTest, AnAddressTypedAsTheNameStartsTheGame)
{
    Fill = [](NewGameInfo& d) {
        Type(d.Game_name, "First game");
        // Without an "@" the address is refused as it is typed, and the reason names the "@".
        Type(d.Game_opponents_name, "Ann <ann.ash.test>");
        EXPECT_TRUE(d.Opponent_problem->text().contains(QStringLiteral("\"@\"")));
        EXPECT_FALSE(d.OkButton->face->isEnabled());
        d.Game_opponents_name->clear();
        Type(d.Game_opponents_name, "Ann <ann@ash.test>");
        EXPECT_TRUE(d.Opponent_problem->text().isEmpty());
        EXPECT_EQ(d.Game_opponents_email->text(), QStringLiteral("ann@ash.test"));
        // The address box stays closed to typing while on-line.
        EXPECT_TRUE(d.Game_opponents_email->isReadOnly());
        // Return in the name box starts the game, since the title and the address are both in.
        QTest::keyClick(d.Game_opponents_name, Qt::Key_Return);
    };
    StartNewGame(nullptr, {}, board, &book);
    ASSERT_TRUE(board.details);
    // A name given before the address is kept as the opponent's name.
    EXPECT_EQ(board.details->OpponentsName, std::string("Ann"));
    EXPECT_EQ(board.details->OpponentsEmail, std::string("ann@ash.test"));
}

// Typed key by key into the name box, a "Name <address>" of seventy
// characters is taken whole, fills the address box and starts the game.
TEST_F(NewGameDialogTest, ASeventyCharacterNameAndAddressIsTypedWholeAndStartsTheGame)
{
    const char* typed = "Annabel Josephine Ashworth-Birchwood <annabel.ashworth@birchwood.test>";
    // Seventy characters, well over the 50 a name may hold.
    ASSERT_EQ(std::strlen(typed), 70u);
    Fill = [typed](NewGameInfo& d) {
        Type(d.Game_name, "Long names");
        Type(d.Game_opponents_name, typed);
        EXPECT_EQ(d.Game_opponents_name->text(), QString::fromLatin1(typed));
        EXPECT_TRUE(d.Opponent_problem->text().isEmpty()) << qPrintable(d.Opponent_problem->text());
        EXPECT_EQ(d.Game_opponents_email->text(), QStringLiteral("annabel.ashworth@birchwood.test"));
        QTest::keyClick(d.Game_opponents_name, Qt::Key_Return);
    };
    StartNewGame(nullptr, {}, board, &book);
    ASSERT_TRUE(board.details);
    EXPECT_EQ(board.details->OpponentsName, std::string("Annabel Josephine Ashworth-Birchwood"));
    EXPECT_EQ(board.details->OpponentsEmail, std::string("annabel.ashworth@birchwood.test"));
}

// The dialog goes with its session, before the address book it was handed:
// the name box's focus leaving as the dialog closes must start no
// resolution in it.
TEST_F(NewGameDialogTest, ClosingTheDialogLeavesNoResolutionBehind)
{
    // The focus-out comes after OK has closed the dialog.
    Fill = [](NewGameInfo& d) {
        Type(d.Game_name, "Friendly");
        Type(d.Game_opponents_name, "Bob Birch <bob@birch.test>");
        d.OkButton->face->Click();
        Leave(d.Game_opponents_name);
    };
    StartNewGame(nullptr, {}, board, &book);
    ASSERT_TRUE(board.details);
    EXPECT_EQ(board.details->OpponentsEmail, std::string("bob@birch.test"));
    const int resolutions = book.Resolves;
    // Waits 1700 ms, longer than Timer1's 1500 ms interval checked below. Any lookup started by
    // the late focus-out would have run against the book in that time.
    QTest::qWait(1700);
    EXPECT_EQ(book.Resolves, resolutions);
}

TEST_F(NewGameDialogTest, ATypedNameResolvesAfterTheNameBoxLosesTheFocus)
{
    // "ann" matches three people, so the chooser lists them. Index 1 is Joanna Birch, and closing
    // the chooser keeps her.
    Choose = [](ChooseOpponent& c) {
        EXPECT_EQ(c.OppList->count(), 3);
        c.OppList->setCurrentIndex(1);
        c.close();
    };
    Fill = [](NewGameInfo& d) {
        Type(d.Game_name, "Club");
        Type(d.Game_opponents_name, "ann");
        Leave(d.Game_opponents_name);
        EXPECT_TRUE(d.Entry.ResolvePending());
        // Leaving the box only starts Timer1, and the lookup waits 1500 ms.
        EXPECT_EQ(d.Timer1.interval(), 1500);
        EXPECT_TRUE(d.Timer1.isActive());
        // Called directly, so the lookup runs now without waiting for the timer.
        d.Timer1_Timer();
        EXPECT_EQ(d.Game_opponents_name->text(), QStringLiteral("Joanna Birch"));
        EXPECT_TRUE(d.OkButton->face->isEnabled());
        // A new name empties the address again.
        Type(d.Game_opponents_name, "x");
        EXPECT_TRUE(d.Game_opponents_email->text().isEmpty());
        EXPECT_FALSE(d.OkButton->face->isEnabled());
        d.close();
    };
    StartNewGame(&owner, {}, board, &book);
}

TEST_F(NewGameDialogTest, SetUpComputerAndOffLineGames)
{
    // For a computer game every opponent control is shut, and the title already present lets
    // Return start the game.
    Fill = [](NewGameInfo& d) {
        EXPECT_EQ(d.Game_opponents_name->text(), QStringLiteral("The Computer"));
        EXPECT_FALSE(d.Game_opponents_name->isEnabled());
        EXPECT_TRUE(d.Game_opponents_email->isReadOnly());
        EXPECT_FALSE(d.Resolve->isEnabled());
        QTest::keyClick(d.Game_name, Qt::Key_Return);
    };
    // With no owner the board is told not to go back to a list, and a "Board setup" box is shown.
    StartNewGame(nullptr, {true, true}, board, &book);
    EXPECT_EQ(board.Opened, std::vector<int>{-1});
    ASSERT_TRUE(board.details);
    EXPECT_EQ(board.details->Kind, (NewGameKind{true, true}));
    EXPECT_EQ(board.Returns, std::vector<bool>{false});
    EXPECT_EQ(messages, std::vector<QString>{QStringLiteral("Board setup")});

    // Off-line, from the list: the address is typed, and the board takes
    // the list's place.
    messages.clear();
    board.details.reset();
    // Off-line the address is typed in its own box and the book is not offered.
    Globals().Mail.MailOffline = true;
    Fill = [](NewGameInfo& d) {
        EXPECT_FALSE(d.Game_opponents_email->isReadOnly());
        EXPECT_FALSE(d.Resolve->isEnabled());
        Type(d.Game_name, "Offline game");
        Type(d.Game_opponents_name, "Bob");
        Type(d.Game_opponents_email, "bob@cedar.test");
        QTest::keyClick(d.Game_name, Qt::Key_Return);
    };
    StartNewGame(&owner, {}, board, &book);
    // This time an owner is given, so the second open returns to the list.
    EXPECT_EQ(board.Returns, (std::vector<bool>{false, true}));
    EXPECT_TRUE(messages.empty());
    // The board was handed the game as a value: no dialog is left to hold it.
    ASSERT_TRUE(board.details);
    EXPECT_EQ(board.details->Title, std::string("Offline game"));
}

TEST_F(NewGameDialogTest, ATitleWithMarkersIsCleanedAndTheUserTold)
{
    Fill = [this](NewGameInfo& d) {
        Type(d.Game_name, "Big <<MARROWDALE:match");
        // Leaving the title box cleans it at once and tells the user in an "Illegal characters"
        // box.
        Leave(d.Game_name);
        EXPECT_EQ(d.Game_name->text(), QStringLiteral("Big match"));
        EXPECT_EQ(messages, std::vector<QString>{QStringLiteral("Illegal characters")});
        d.close();
    };
    StartNewGame(&owner, {}, board, &book);
}

// Every reason the dialog gives stands whole inside it, in room of its own
// above the buttons, in both layouts: each refused address, and the longest,
// a name of the most letters a name may have that nobody in the book has.
TEST_F(NewGameDialogTest, EveryReasonStandsWholeAboveTheButtons)
{
    const char* addresses[] = {"ann <ann ash@x.test>", "ann <ann.ash.test>", "a@b@c.test", "@ash.test",
                               "ann@"};
    // With "Zebedee " in front, 8 + EntryTextLength - 10 makes a name of EntryTextLength - 2
    // characters.
    const std::string longest(EntryTextLength - 10, 'W');
    for (bool plain : {false, true}) {
        SCOPED_TRACE(plain ? "plain" : "skinned");
        ProgramSettings().SimpleUI = plain;
        std::vector<QString> reasons;
        std::optional<QString> shot;
        Fill = [&](NewGameInfo& d) {
            auto check = [&](const char* what) {
                SCOPED_TRACE(what);
                const QString reason = d.Opponent_problem->text();
                ASSERT_FALSE(reason.isEmpty());
                reasons.push_back(reason);
                const QRect where = d.Opponent_problem->geometry();
                // The reason's label must lie wholly inside the dialog.
                EXPECT_TRUE(d.rect().contains(where));
                // The text wrapped at the label's width needs no more height than the label has,
                // so none of it is cut off.
                EXPECT_LE(d.Opponent_problem->heightForWidth(where.width()), where.height())
                    << reason.toStdString();
                // Only visible direct children whose names contain "Button" are checked for
                // overlap.
                for (QWidget* control : d.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                    if (control != d.Opponent_problem && control->isVisible()
                        && control->objectName().contains(QLatin1String("Button"))) {
                        EXPECT_FALSE(control->geometry().intersects(where))
                            << control->objectName().toStdString();
                    }
            };
            // An address typed as the name is told as it is typed.
            for (const char* address : addresses) {
                d.Game_opponents_name->clear();
                Type(d.Game_opponents_name, address);
                check(address);
            }
            // A name over its limit, and a box full before its ">".
            const std::string wide(EntryTextLength + 1, 'W');
            for (const std::string& text :
                 {wide, wide + " <" + std::string(AddressLength - 11, 'a') + "@birch.test"}) {
                d.Game_opponents_name->clear();
                Type(d.Game_opponents_name, text.c_str());
                check(text.c_str());
            }
            for (const std::string& name : {std::string("Zed"), "Zebedee " + longest}) {
                d.Game_opponents_email->clear();
                d.Game_opponents_name->clear();
                Type(d.Game_opponents_name, name.c_str());
                // The timer is stopped and the lookup is called directly, so it runs now and only
                // once.
                d.Timer1.stop();
                d.ResolveName();
                check(name.c_str());
                // Only the first reason in each layout is saved as a picture.
                if (!shot)
                    shot = ShellTesting::SaveScreenshot(
                        d, plain ? QStringLiteral("new-game-reason-plain")
                                 : QStringLiteral("new-game-reason-skinned"));
            }
            d.close();
        };
        StartNewGame(&owner, {}, board, &book);
        // Five addresses, two over-long texts and two unknown names make nine reasons.
        EXPECT_EQ(reasons.size(), std::size(addresses) + 4);
        ASSERT_TRUE(shot.has_value());
        std::printf("screenshot: %s\n", qPrintable(*shot));
    }
}

TEST_F(NewGameDialogTest, BothDialogsInBothLayouts)
{
    for (bool plain : {false, true}) {
        ProgramSettings().SimpleUI = plain;
        const QString look = plain ? QStringLiteral("plain") : QStringLiteral("skinned");
        Choose = [look, plain](ChooseOpponent& c) {
            // In the plain layout the chooser shows its own OK button and the dialog shows a label
            // for the title box. The skinned layout shows a help button instead.
            EXPECT_EQ(c.OKButtonS->isVisible(), plain);
            EXPECT_EQ(c.OppList->toolTip(), QStringLiteral("Select an opponent from this list"));
            EXPECT_EQ(TestSupport::TitleCaptionFault(c),
                      plain ? QStringLiteral("no caption label") : QString());
            std::printf("screenshot: %s\n", qPrintable(ShellTesting::SaveScreenshot(
                                                c, QStringLiteral("choose-opponent-") + look)));
            c.close();
        };
        Fill = [look, plain](NewGameInfo& d) {
            EXPECT_EQ(d.Game_name_L->isVisible(), plain);
            EXPECT_EQ(d.HelpButton->isVisible(), !plain);
            EXPECT_EQ(TestSupport::TitleCaptionFault(d),
                      plain ? QStringLiteral("no caption label") : QString());
            Type(d.Game_name, "Autumn cup");
            // "ann" has three matches, so ResolveName opens the chooser and the Choose callback
            // runs inside it.
            Type(d.Game_opponents_name, "ann");
            d.Timer1.stop();
            d.ResolveName();
            std::printf("screenshot: %s\n",
                        qPrintable(ShellTesting::SaveScreenshot(d, QStringLiteral("new-game-") + look)));
            d.close();
        };
        StartNewGame(&owner, {}, board, &book);
    }
}

} // namespace
