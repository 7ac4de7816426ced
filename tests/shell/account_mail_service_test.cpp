#include "platform/mail_post_office.h"
#include "shell/account_mail_service.h"
#include "tests/mail/fake_mail_service.h"
#include "tests/shell/unproven_servers.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <map>

using MailSupport::AccountMailService;
using MailSupport::CertificateFault;
using MailSupport::CertificateVerdict;
using MailSupport::MailAccount;
using ShellTesting::MemoryAccountStore;
using ShellTesting::UnprovenServers;

namespace {

// A refused log-on dialog is the error of that sign-on only: once signed
// on, a failing call reports its own error.
TEST(AccountMailService, ARefusedSignOnDoesNotStandForLaterErrors)
{
    MailTesting::FakeMailSystem system;
    MemoryAccountStore store;
    std::optional<MailAccount> answer;
    AccountMailService mail(
        store, [&](const MailAccount&, const std::string&) { return answer; },
        [&](const MailAccount&) {
            return std::make_unique<MailTesting::FakeMailService>(system, "alice@marrowdale.test",
                                                                  "Alice");
        });

    EXPECT_FALSE(mail.SignOn());
    EXPECT_EQ(mail.LastError(), "No mail account was given.");

    answer = MailAccount{};
    ASSERT_TRUE(mail.SignOn());
    EXPECT_TRUE(store.kept.has_value());
    std::string body;
    EXPECT_FALSE(mail.ReadBody("no-such-id", body));
    EXPECT_EQ(mail.LastError(), "No such message.");
}

// The program reaches the post office through the account: where its
// mails stay and what a send into a mailbox nobody opened means come from
// the post office itself, in its own terms.
TEST(AccountMailService, ThePostOfficesOwnWordsPassThroughTheAccount)
{
    QTemporaryDir shared;
    ASSERT_TRUE(shared.isValid());
    const std::filesystem::path folder = shared.path().toStdString();
    MemoryAccountStore store;
    AccountMailService mail(
        store, [](const MailAccount& account, const std::string&) { return account; },
        [&](const MailAccount&) {
            return std::make_unique<MailSupport::PostOfficeMailService>(folder, "alice@marrowdale.test",
                                                                        "Alice");
        });
    EXPECT_EQ(mail.InboxPlace(), "your Inbox") << "nothing to name before signing on";
    ASSERT_TRUE(mail.SignOn());
    const MailSupport::PostOfficeMailService office(folder, "alice@marrowdale.test", "Alice");
    EXPECT_EQ(mail.InboxPlace(),
              "your mailbox folder " + office.MaildirOf("alice@marrowdale.test").string());
    ASSERT_TRUE(mail.Send({"bob@marrowdale.test", "Bob", "Marrowdale : e4", "body"}));
    EXPECT_NE(mail.SendNotice().find("Nobody has opened the mailbox of bob@marrowdale.test"),
              std::string::npos)
        << mail.SendNotice();

    // A listed mail is named by its own file.
    MailSupport::PostOfficeMailService bob(folder, "bob@marrowdale.test", "Bob");
    ASSERT_TRUE(bob.SignOn());
    ASSERT_TRUE(bob.Send({"alice@marrowdale.test", "Alice", "Marrowdale : e5", "body"}));
    std::vector<MailSupport::InboxMessage> inbox;
    ASSERT_TRUE(mail.ListInbox(MailSupport::InboxScope::All, inbox));
    ASSERT_EQ(inbox.size(), 1u);
    const std::filesystem::path file = office.MaildirOf("alice@marrowdale.test") / "new" / inbox[0].Id;
    EXPECT_EQ(mail.MessagePlace(inbox[0].Id), "the file " + file.string());
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
}

// The log-on dialog closed over a post office folder that is not there (a
// disk not mounted yet) is no choice to work off-line: the folder may come
// back, and the program's quiet tries sign on then. Closed over another
// failure, it is.
TEST(AccountMailService, ClosingTheDialogOverAMissingPostOfficeFolderLeavesTheQuietTries)
{
    QTemporaryDir shared;
    ASSERT_TRUE(shared.isValid());
    for (const bool missing : {true, false}) {
        SCOPED_TRACE(missing ? "folder missing" : "address with no mailbox");
        const std::filesystem::path folder =
            std::filesystem::path(shared.path().toStdString()) / (missing ? "disk" : "there");
        if (!missing)
            std::filesystem::create_directory(folder);
        MemoryAccountStore store;
        store.kept = MailAccount{};
        int dialogs = 0;
        std::string address = missing ? "alice@marrowdale.test" : "";
        AccountMailService mail(
            store,
            [&](const MailAccount&, const std::string& failure) {
                ++dialogs;
                EXPECT_NE(failure.find(missing ? folder.string() : "cannot have a mailbox"),
                          std::string::npos)
                    << failure;
                return std::optional<MailAccount>();
            },
            [&](const MailAccount&) {
                return std::make_unique<MailSupport::PostOfficeMailService>(folder, address, "Alice");
            });
        EXPECT_FALSE(mail.SignOn());
        EXPECT_EQ(dialogs, 1);
        EXPECT_EQ(mail.Declined(), !missing);
        EXPECT_FALSE(std::filesystem::exists(folder / "alice@marrowdale.test")) << "nothing is made";
        if (!missing)
            continue;
        std::filesystem::create_directory(folder);
        mail.SetQuiet(true);
        EXPECT_TRUE(mail.SignOn());
        EXPECT_EQ(dialogs, 1);
    }
}

// A failed sign-on with an account offers that account to correct, with the
// reason; Cancel leaves the service signed off and the stored account as
// it was. Signing on again after a dropped connection asks nothing.
TEST(AccountMailService, FailedSignOnOffersTheAccountToCorrect)
{
    struct Case {
        const char* name;
        std::vector<std::optional<std::string>> answers; // passwords typed, nothing: Cancel
        bool signedOn;
        std::string kept;
    };
    const Case cases[] = {
        {"corrected", {"right"}, true, "right"},
        {"corrected at the second try", {"wrong again", "right"}, true, "right"},
        {"cancelled", {std::nullopt}, false, "typo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MailTesting::FakeMailSystem up, down;
        down.Down = true;
        MemoryAccountStore store;
        store.kept = MailAccount{};
        store.kept->Password = "typo";
        std::vector<std::pair<std::string, std::string>> asked; // password shown, failure shown
        std::size_t next = 0;
        AccountMailService mail(
            store,
            [&](const MailAccount& current, const std::string& failure) -> std::optional<MailAccount> {
                asked.emplace_back(current.Password, failure);
                const std::optional<std::string> typed = c.answers.at(next++);
                if (!typed)
                    return std::nullopt;
                MailAccount corrected = current;
                corrected.Password = *typed;
                return corrected;
            },
            [&](const MailAccount& account) {
                return std::make_unique<MailTesting::FakeMailService>(
                    account.Password == "right" ? up : down, "alice@marrowdale.test", "Alice");
            });
        EXPECT_EQ(mail.SignOn(), c.signedOn);
        EXPECT_EQ(mail.IsSignedOn(), c.signedOn);
        EXPECT_EQ(next, c.answers.size());
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked[0].first, "typo");
        EXPECT_EQ(asked[0].second, "The fake mail system is down.");
        EXPECT_EQ(store.kept->Password, c.kept);
    }

    MailTesting::FakeMailSystem system;
    MemoryAccountStore store;
    store.kept = MailAccount{};
    int asks = 0;
    AccountMailService mail(
        store,
        [&](const MailAccount&, const std::string&) { return ++asks, std::optional<MailAccount>(); },
        [&](const MailAccount&) {
            return std::make_unique<MailTesting::FakeMailService>(system, "alice@marrowdale.test",
                                                                  "Alice");
        });
    ASSERT_TRUE(mail.SignOn());
    std::vector<MailSupport::InboxMessage> inbox;
    system.DroppedCalls = 1;
    EXPECT_FALSE(mail.ListInbox(MailSupport::InboxScope::All, inbox));
    system.Down = true;
    EXPECT_FALSE(mail.SignOn());
    EXPECT_EQ(asks, 0);
}

// Quiet sign-ons ask nothing; a cancelled dialog is the user's choice to
// work off-line until an account is given; a changed account is kept and
// used by the next sign-on.
TEST(AccountMailService, QuietDeclinedAndChangedAccounts)
{
    MailTesting::FakeMailSystem first, second;
    MemoryAccountStore store;
    int asks = 0;
    std::optional<MailAccount> answer;
    std::vector<std::string> opened;
    AccountMailService mail(
        store,
        [&](const MailAccount&, const std::string&) {
            ++asks;
            return answer;
        },
        [&](const MailAccount& account) {
            opened.push_back(account.Address);
            return std::make_unique<MailTesting::FakeMailService>(
                account.Address == "b@marrowdale.test" ? second : first, account.Address, "Alice");
        });
    mail.SetQuiet(true);
    EXPECT_FALSE(mail.SignOn());
    EXPECT_EQ(asks, 0);
    EXPECT_FALSE(mail.Declined());
    mail.SetQuiet(false);
    EXPECT_FALSE(mail.SignOn());
    EXPECT_EQ(asks, 1);
    EXPECT_TRUE(mail.Declined());

    MailAccount a;
    a.Address = "a@marrowdale.test";
    ASSERT_TRUE(mail.ChangeAccount(a));
    EXPECT_FALSE(mail.Declined());
    ASSERT_TRUE(mail.SignOn());
    mail.SignOff();
    MailAccount b;
    b.Address = "b@marrowdale.test";
    ASSERT_TRUE(mail.ChangeAccount(b));
    EXPECT_FALSE(mail.IsSignedOn());
    EXPECT_EQ(mail.CurrentAccount().Address, "b@marrowdale.test");
    ASSERT_TRUE(mail.SignOn());
    EXPECT_EQ(opened, (std::vector<std::string>{"a@marrowdale.test", "b@marrowdale.test"}));
    // That account down: a quiet sign-on fails without asking.
    second.Down = true;
    ASSERT_TRUE(mail.ChangeAccount(b));
    mail.SetQuiet(true);
    EXPECT_FALSE(mail.SignOn());
    EXPECT_EQ(asks, 1);
}

std::map<std::string, std::string> Trusting(const std::string& server, const std::string& fingerprint)
{
    return {{server, fingerprint}};
}

struct CertificateWorld {
    MailTesting::FakeMailSystem system;
    MemoryAccountStore store;
    std::map<std::string, std::string> presented{{"imap.test:993", "AA:01"}, {"smtp.test:465", "BB:02"}};
    std::vector<std::string> questions; // server and fingerprint asked about
    std::vector<bool> trustAnswers;
    std::vector<std::string> failuresShown; // by the log-on dialog, which cancels
    int toldPasswordInFile = 0;
    std::unique_ptr<AccountMailService> mail;

    explicit CertificateWorld(std::map<std::string, std::string> trusted = {})
    {
        store.kept = MailAccount{};
        store.kept->TrustedServerCertificates = std::move(trusted);
        mail = std::make_unique<AccountMailService>(
            store,
            [this](const MailAccount&, const std::string& failure) {
                failuresShown.push_back(failure);
                return std::optional<MailAccount>();
            },
            [this](const MailAccount& account) {
                return std::make_unique<UnprovenServers>(system, account, presented);
            },
            [this](const CertificateVerdict& refused) {
                questions.push_back(refused.Server + " " + refused.Fingerprint);
                const bool yes = trustAnswers.at(questions.size() - 1);
                return yes;
            },
            [this] { ++toldPasswordInFile; });
    }
};

// Trusted, the certificate is kept for its server and the sign-on made
// again; declined, the log-on dialog shows why, and the next sign-on the
// user makes asks again (a quiet one never); a changed certificate is
// refused without a question.
TEST(AccountMailService, ACertificateNobodyVouchesForIsPutToTheUserOnce)
{
    {
        SCOPED_TRACE("trusted");
        CertificateWorld world;
        world.trustAnswers = {true};
        ASSERT_TRUE(world.mail->SignOn());
        EXPECT_EQ(world.questions, (std::vector<std::string>{"imap.test:993 AA:01"}));
        EXPECT_EQ(world.store.kept->TrustedServerCertificates.at("imap.test:993"), "AA:01");
        EXPECT_TRUE(world.failuresShown.empty());
    }
    {
        SCOPED_TRACE("declined");
        CertificateWorld world;
        world.trustAnswers = {false, true};
        EXPECT_FALSE(world.mail->SignOn());
        world.mail->SetQuiet(true);
        EXPECT_FALSE(world.mail->SignOn());
        world.mail->SetQuiet(false);
        EXPECT_EQ(world.questions.size(), 1u);
        ASSERT_EQ(world.failuresShown.size(), 1u);
        EXPECT_NE(world.failuresShown[0].find("signed by the server itself"), std::string::npos);
        EXPECT_NE(world.failuresShown[0].find("You did not trust it."), std::string::npos);
        EXPECT_TRUE(world.store.kept->TrustedServerCertificates.empty());
        ASSERT_TRUE(world.mail->SignOn());
        EXPECT_EQ(world.questions.size(), 2u);
        EXPECT_EQ(world.store.kept->TrustedServerCertificates.at("imap.test:993"), "AA:01");
    }
    {
        SCOPED_TRACE("changed");
        CertificateWorld world(Trusting("imap.test:993", "CC:03"));
        EXPECT_FALSE(world.mail->SignOn());
        EXPECT_TRUE(world.questions.empty());
        ASSERT_EQ(world.failuresShown.size(), 1u);
        EXPECT_NE(world.failuresShown[0].find("changed"), std::string::npos);
        EXPECT_NE(world.failuresShown[0].find("CC:03"), std::string::npos);
        EXPECT_NE(world.failuresShown[0].find("AA:01"), std::string::npos);
        EXPECT_EQ(world.store.kept->TrustedServerCertificates.at("imap.test:993"), "CC:03");
    }
}

// The outgoing server's certificate is first met when a move is sent: the
// same question then, and the mail goes once it is trusted.
TEST(AccountMailService, TheOutgoingServersCertificateIsAskedAboutWhenSending)
{
    CertificateWorld world(Trusting("imap.test:993", "AA:01"));
    world.trustAnswers = {true};
    ASSERT_TRUE(world.mail->SignOn());
    ASSERT_TRUE(world.mail->Send({"bob@marrowdale.test", "Bob", "Marrowdale : e4", "body"}));
    EXPECT_EQ(world.questions, (std::vector<std::string>{"smtp.test:465 BB:02"}));
    EXPECT_EQ(world.store.kept->TrustedServerCertificates.at("smtp.test:465"), "BB:02");
    EXPECT_EQ(world.store.kept->TrustedServerCertificates.at("imap.test:993"), "AA:01");
    EXPECT_EQ(world.system.Inbox("bob@marrowdale.test").size(), 1u);
    EXPECT_TRUE(world.mail->IsSignedOn());

    // Declined, the send fails saying why; a quiet send asks nothing; the
    // user's next send (Resend) asks again and, trusted, the mail goes once.
    CertificateWorld declining(Trusting("imap.test:993", "AA:01"));
    declining.trustAnswers = {false, true};
    ASSERT_TRUE(declining.mail->SignOn());
    EXPECT_FALSE(declining.mail->Send({"bob@marrowdale.test", "Bob", "s", "b"}));
    EXPECT_EQ(declining.mail->LastError(),
              "The certificate of smtp.test:465 is signed by the server itself, not by an "
              "authority this computer trusts. You did not trust it.");
    declining.mail->SetQuiet(true);
    EXPECT_FALSE(declining.mail->Send({"bob@marrowdale.test", "Bob", "s", "b"}));
    declining.mail->SetQuiet(false);
    EXPECT_EQ(declining.questions.size(), 1u);
    EXPECT_TRUE(declining.system.Inbox("bob@marrowdale.test").empty());
    ASSERT_TRUE(declining.mail->Send({"bob@marrowdale.test", "Bob", "s", "b"}));
    EXPECT_EQ(declining.questions.size(), 2u);
    EXPECT_EQ(declining.system.Inbox("bob@marrowdale.test").size(), 1u);
    EXPECT_EQ(declining.mail->LastError(), "");
}

// Trusting a certificate keeps the account again. When the keyring has
// fallen silent meanwhile, its password goes into the settings file, and
// the player is told so as OK in the dialog tells it, at sign-on and at
// sending alike; an account read while no keyring answered had its
// password in the file already, and nothing new is told.
TEST(AccountMailService, TrustWithASilentKeyringTellsThatThePasswordIsKeptInTheFile)
{
    for (const bool readWithoutKeyring : {false, true}) {
        SCOPED_TRACE(readWithoutKeyring ? "read while no keyring answered" : "read from the keyring");
        CertificateWorld world;
        world.store.kept->Password = "pw";
        world.store.kept->NoKeyringAnswered = readWithoutKeyring;
        world.store.keyringSilent = true;
        world.trustAnswers = {true, true};
        ASSERT_TRUE(world.mail->SignOn());
        EXPECT_EQ(world.toldPasswordInFile, readWithoutKeyring ? 0 : 1);
        ASSERT_TRUE(world.mail->Send({"bob@marrowdale.test", "Bob", "Marrowdale : e4", "body"}));
        EXPECT_EQ(world.questions.size(), 2u);
        EXPECT_EQ(world.toldPasswordInFile, readWithoutKeyring ? 0 : 2);
        EXPECT_EQ(world.store.kept->Password, "pw");
    }
}

// An account whose password is in a keyring that did not answer is never
// signed on with an empty password: the log-on dialog says why and asks
// for it; typed there, it is used.
TEST(AccountMailService, APasswordNotReadIsNeverTakenForAnEmptyOne)
{
    MailTesting::FakeMailSystem system;
    MemoryAccountStore store;
    MailAccount unread;
    unread.InboxServer = "imap.test";
    unread.SmtpServer = "smtp.test";
    unread.UserName = "alice";
    unread.Address = "alice@marrowdale.test";
    unread.NoKeyringAnswered = unread.PasswordUnread = true;
    store.kept = unread;
    std::vector<std::string> opened; // passwords signed on with
    std::vector<std::string> shown;  // failures shown by the dialog
    std::optional<std::string> typed;
    AccountMailService mail(
        store,
        [&](const MailAccount& current, const std::string& failure) -> std::optional<MailAccount> {
            shown.push_back(failure);
            EXPECT_TRUE(current.PasswordUnread);
            if (!typed)
                return std::nullopt;
            MailAccount corrected = current;
            corrected.Password = *typed;
            corrected.PasswordUnread = false;
            return corrected;
        },
        [&](const MailAccount& account) {
            opened.push_back(account.Password);
            return std::make_unique<MailTesting::FakeMailService>(system, account.Address, "Alice");
        });

    mail.SetQuiet(true);
    EXPECT_FALSE(mail.SignOn());
    EXPECT_EQ(mail.LastError(), MailSupport::PasswordNotReadFailure);
    mail.SetQuiet(false);
    EXPECT_FALSE(mail.SignOn());
    EXPECT_EQ(shown, std::vector<std::string>{MailSupport::PasswordNotReadFailure});
    EXPECT_TRUE(opened.empty()) << "no log-on was tried";

    typed = "typed-pw";
    ASSERT_TRUE(mail.SignOn());
    EXPECT_EQ(opened, std::vector<std::string>{"typed-pw"});
}

} // namespace
