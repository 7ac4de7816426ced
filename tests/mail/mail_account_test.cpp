// The mail account in the settings store, the service it calls for, and
// the address book over the stored games and the contacts file.
#include "platform/mail_account_settings.h"
#include "platform/mail_address_book.h"
#include "platform/mail_internet.h"
#include "platform/mail_maildir.h"
#include "platform/mail_post_office.h"
#include "platform/registry.h"
#include "store/mail_support.h"
#include "tests/mail/fake_password_keyring.h"
#include "tests/mail/transport_harness.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace MailTesting {
namespace {

using MailSupport::AddressEntry;

// Points the XDG config and data variables at fresh temporary folders, so each test sees a
// settings store and data folder of its own.
class MailAccountTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An assertion in SetUp ends the test before it can write into the real folders.
        ASSERT_TRUE(config.isValid() && data.isValid());
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
    }
    QTemporaryDir config;
    QTemporaryDir data;
};

TEST_F(MailAccountTest, AccountKeepsEveryValueInItsOwnKey)
{
    // With nothing saved, loading gives defaults: no internet account and TLS for the inbox.
    const MailSupport::MailAccount none = MailSupport::LoadMailAccount();
    EXPECT_FALSE(none.IsInternetAccountSet());
    EXPECT_EQ(none.InboxSecurity, MailSupport::ConnectionSecurity::Tls);

    MailSupport::MailAccount account;
    account.Protocol = MailSupport::InboxProtocol::Pop3;
    account.InboxServer = "pop.example.org";
    account.InboxPort = 1995;
    account.InboxSecurity = MailSupport::ConnectionSecurity::StartTls;
    account.SmtpServer = "smtp.example.org";
    account.SmtpPort = 2525;
    account.SmtpSecurity = MailSupport::ConnectionSecurity::None;
    account.SmtpAuthentication = false;
    account.UserName = "alice";
    // The ';' and '|' in the password check that such characters survive the trip through the
    // store.
    account.Password = "s3cret;|x";
    account.Address = "alice@example.org";
    account.DisplayName = "Alice Amber";
    account.TrustedCertificateFile = "/etc/chess/ca.pem";
    // One server marked to be asked about anew.
    account.TrustedServerCertificates = {{"pop.example.org:1995", "AB:CD"},
                                         {"smtp.example.org:2525", "EF:01"},
                                         {"smtp.example.org:465", ""}};
    ASSERT_TRUE(MailSupport::SaveMailAccount(account).Written);
    const MailSupport::MailAccount loaded = MailSupport::LoadMailAccount();
    EXPECT_EQ(loaded.Protocol, account.Protocol);
    EXPECT_EQ(loaded.InboxServer, account.InboxServer);
    EXPECT_EQ(loaded.InboxPort, account.InboxPort);
    EXPECT_EQ(loaded.InboxSecurity, account.InboxSecurity);
    EXPECT_EQ(loaded.SmtpServer, account.SmtpServer);
    EXPECT_EQ(loaded.SmtpPort, account.SmtpPort);
    EXPECT_EQ(loaded.SmtpSecurity, account.SmtpSecurity);
    EXPECT_EQ(loaded.SmtpAuthentication, account.SmtpAuthentication);
    EXPECT_EQ(loaded.UserName, account.UserName);
    EXPECT_EQ(loaded.Password, account.Password);
    EXPECT_EQ(loaded.Address, account.Address);
    EXPECT_EQ(loaded.DisplayName, account.DisplayName);
    EXPECT_EQ(loaded.TrustedCertificateFile, account.TrustedCertificateFile);
    EXPECT_EQ(loaded.TrustedServerCertificates, account.TrustedServerCertificates);
    EXPECT_TRUE(loaded.IsInternetAccountSet());
    // The account is checked to sit under this registry key.
    EXPECT_TRUE(Registry::KeyExists("Software\\Tallowmere\\Marrowdale\\Mail"));

    // A loaded account with servers set makes the internet service.
    auto internet = MailSupport::CreateMailService(loaded);
    EXPECT_NE(dynamic_cast<MailSupport::InternetMailService*>(internet.get()), nullptr);
}

// The settings file's bytes, as a backup or a sync tool would copy them.
std::string SettingsFileBytes()
{
    // An unreadable file gives an empty string, so a later find for a password finds nothing.
    QFile file(Registry::StoreFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// Builds an account on the default protocol whose keyring key, as the tests expect, is user name,
// '@' and inbox server.
MailSupport::MailAccount ImapAccount(const std::string& user, const std::string& password)
{
    MailSupport::MailAccount account;
    account.InboxServer = "imap.example.org";
    account.SmtpServer = "smtp.example.org";
    account.UserName = user;
    account.Password = password;
    account.Address = user + "@example.org";
    return account;
}

TEST_F(MailAccountTest, ThePasswordLivesInTheKeyringAndTheFileHoldsNone)
{
    FakePasswordKeyring keyring;
    const MailSupport::SavedMailAccount saved =
        MailSupport::SaveMailAccount(ImapAccount("alice", "s3cret-pw"), &keyring);
    ASSERT_TRUE(saved.Written);
    EXPECT_FALSE(saved.PasswordInFile);
    EXPECT_EQ(keyring.Entries,
              (std::map<std::string, std::string>{{"alice@imap.example.org", "s3cret-pw"}}));
    const std::string bytes = SettingsFileBytes();
    // The account's presence shows the file was written, so the password's absence in the next
    // check means something.
    EXPECT_NE(bytes.find("alice"), std::string::npos) << "the account is in the file";
    EXPECT_EQ(bytes.find("s3cret-pw"), std::string::npos) << bytes;

    const MailSupport::MailAccount loaded = MailSupport::LoadMailAccount(&keyring);
    EXPECT_EQ(loaded.Password, "s3cret-pw");
    EXPECT_FALSE(loaded.NoKeyringAnswered);
}

TEST_F(MailAccountTest, WhileNoKeyringAnswersThePasswordStaysInTheFile)
{
    FakePasswordKeyring keyring;
    // A keyring that does not answer stands for a session with none at hand.
    keyring.Answers = false;
    const MailSupport::SavedMailAccount saved =
        MailSupport::SaveMailAccount(ImapAccount("alice", "s3cret-pw"), &keyring);
    ASSERT_TRUE(saved.Written);
    EXPECT_TRUE(saved.PasswordInFile) << "what the player is told after OK";
    EXPECT_NE(SettingsFileBytes().find("s3cret-pw"), std::string::npos);
    const MailSupport::MailAccount loaded = MailSupport::LoadMailAccount(&keyring);
    EXPECT_EQ(loaded.Password, "s3cret-pw");
    EXPECT_TRUE(loaded.NoKeyringAnswered);
    EXPECT_NE(SettingsFileBytes().find("s3cret-pw"), std::string::npos);

    // The first start that finds a keyring moves it there, out of the file.
    keyring.Answers = true;
    const MailSupport::MailAccount moved = MailSupport::LoadMailAccount(&keyring);
    EXPECT_EQ(moved.Password, "s3cret-pw");
    EXPECT_FALSE(moved.NoKeyringAnswered);
    EXPECT_EQ(keyring.Entries["alice@imap.example.org"], "s3cret-pw");
    EXPECT_EQ(SettingsFileBytes().find("s3cret-pw"), std::string::npos);
    // The next load still gets the password, now from the keyring alone.
    EXPECT_EQ(MailSupport::LoadMailAccount(&keyring).Password, "s3cret-pw");
}

TEST_F(MailAccountTest, TheKeyringEntryFollowsTheAccount)
{
    FakePasswordKeyring keyring;
    ASSERT_TRUE(MailSupport::SaveMailAccount(ImapAccount("alice", "one"), &keyring).Written);
    // A new password replaces the old one.
    ASSERT_TRUE(MailSupport::SaveMailAccount(ImapAccount("alice", "two"), &keyring).Written);
    // The map holds exactly one entry, so the old password is gone, not kept beside the new one.
    EXPECT_EQ(keyring.Entries, (std::map<std::string, std::string>{{"alice@imap.example.org", "two"}}));
    // Another user name or server: the old entry goes.
    MailSupport::MailAccount moved = ImapAccount("alice.amber", "three");
    moved.InboxServer = "mail.example.net";
    ASSERT_TRUE(MailSupport::SaveMailAccount(moved, &keyring).Written);
    EXPECT_EQ(keyring.Entries,
              (std::map<std::string, std::string>{{"alice.amber@mail.example.net", "three"}}));
    // An account without a password keeps none.
    moved.Password.clear();
    ASSERT_TRUE(MailSupport::SaveMailAccount(moved, &keyring).Written);
    EXPECT_TRUE(keyring.Entries.empty());
    // Nor does the post office, which replaces an internet account.
    ASSERT_TRUE(MailSupport::SaveMailAccount(ImapAccount("bob", "four"), &keyring).Written);
    MailSupport::MailAccount office;
    office.DisplayName = "Bob";
    ASSERT_TRUE(MailSupport::SaveMailAccount(office, &keyring).Written);
    EXPECT_TRUE(keyring.Entries.empty());
    // Bob's password is gone from the file as well as from the keyring.
    EXPECT_EQ(SettingsFileBytes().find("four"), std::string::npos);
}

// A password the keyring did not give when the account was read is not
// taken for none when that account is saved again (say, with a trusted
// certificate more) once the keyring answers.
TEST_F(MailAccountTest, APasswordTheKeyringDidNotGiveIsNotRemoved)
{
    FakePasswordKeyring keyring;
    ASSERT_TRUE(MailSupport::SaveMailAccount(ImapAccount("alice", "s3cret-pw"), &keyring).Written);
    keyring.Answers = false;
    MailSupport::MailAccount loaded = MailSupport::LoadMailAccount(&keyring);
    // The keyring was silent at load, so the password is empty and NoKeyringAnswered is set;
    // saving this account must not count as clearing it.
    EXPECT_TRUE(loaded.Password.empty());
    EXPECT_TRUE(loaded.NoKeyringAnswered);
    keyring.Answers = true;
    loaded.TrustedServerCertificates["imap.example.org:993"] = "AB:CD";
    ASSERT_TRUE(MailSupport::SaveMailAccount(loaded, &keyring).Written);
    EXPECT_EQ(MailSupport::LoadMailAccount(&keyring).Password, "s3cret-pw");
}

// The proposed post office is the player's to make (the dialog's Create):
// signing on makes nothing but the own mailbox in it once it is there.
TEST_F(MailAccountTest, WithoutAnAccountThePostOfficeServes)
{
    auto service = MailSupport::CreateMailService(MailSupport::LoadMailAccount());
    auto* office = dynamic_cast<MailSupport::PostOfficeMailService*>(service.get());
    ASSERT_NE(office, nullptr);
    const std::filesystem::path folder =
        std::filesystem::path(data.path().toStdString()) / "Tallowmere" / "Post Office";
    // Signing on refuses while the folder is missing, and creates not even its parent.
    EXPECT_FALSE(office->SignOn());
    EXPECT_EQ(office->LastError(), MailSupport::Maildir::MissingPostOfficeRefusal(folder));
    EXPECT_FALSE(std::filesystem::exists(folder.parent_path()));

    std::string error;
    ASSERT_TRUE(MailSupport::Maildir::MakeFoldersDownTo(folder, error)) << error;
    ASSERT_TRUE(office->SignOn()) << office->LastError();
    // Once the folder exists, signing on makes the own mailbox directly inside it.
    const auto own = office->MaildirOf(MailSupport::DefaultPostOfficeAddress());
    EXPECT_EQ(own.parent_path(), folder);
    EXPECT_TRUE(std::filesystem::is_directory(own / "new"));
}

// The name the user's mails carry, which a new game stores on their side.
TEST_F(MailAccountTest, TheOwnNameIsTheAccountsOrItsAddresssLocalPart)
{
    MailSupport::MailAccount account;
    const std::string login = MailSupport::DefaultPostOfficeAddress();
    EXPECT_EQ(MailSupport::OwnDisplayName(account), login.substr(0, login.find('@')));
    account.Address = "alice@example.org";
    EXPECT_EQ(MailSupport::OwnDisplayName(account), "alice");
    account.DisplayName = "Alice Amber";
    EXPECT_EQ(MailSupport::OwnDisplayName(account), "Alice Amber");
}

TEST_F(MailAccountTest, AddressBookHoldsContactsAndOpponents)
{
    TempFolder folder;
    Database::DataFolder data(folder.Path());
    // The file mixes CRLF and LF ends, holds a comment line and a line with no address; the last
    // two are expected to be skipped.
    std::ofstream(folder.Path() / MailSupport::ContactsFileName)
        << "# friends\r\n\"Carol Cedar\" <carol@example.org>\r\ndave@example.org\r\nnot an entry\n"
        << "Bobby <BOB@example.org>\n";
    auto store = [&](std::int32_t id, const std::string& name, const std::string& address,
                     bool computer) {
        GameRecord game = NewMailGame(id, name, address, "100120260830");
        game.GAME_VS_COMPUTER = computer;
        ASSERT_TRUE(Database::SaveGame(data, game, {Move(1, "5254", "e4")}));
    };
    store(1, "Bob Birch", "bob@example.org", false);
    store(2, "Eve", "eve@example.org", false);
    store(3, "Computer", "computer@example.org", true);
    store(4, "Unknown", MailSupport::UnknownOpponentAddress, false);
    store(5, "Eve again", "eve@example.org", false);

    MailSupport::GameAddressBook book(data);
    EXPECT_EQ(book.AllEntries(), (std::vector<AddressEntry>{{"Bobby", "BOB@example.org"},
                                                            {"Carol Cedar", "carol@example.org"},
                                                            {"dave@example.org", "dave@example.org"},
                                                            {"Eve", "eve@example.org"}}));
    // The name is trimmed and matched without regard to case.
    EXPECT_EQ(book.Resolve(" carol cedar "), (AddressEntry{"Carol Cedar", "carol@example.org"}));
    EXPECT_EQ(book.Resolve("bob@example.org"), (AddressEntry{"Bobby", "BOB@example.org"}));
    // An address not in the book resolves with its local part as the name.
    EXPECT_EQ(book.Resolve("frank@example.org"), (AddressEntry{"frank", "frank@example.org"}));
    EXPECT_EQ(book.Resolve("Frank Fir <frank@example.org>"),
              (AddressEntry{"Frank Fir", "frank@example.org"}));
    // A malformed address, a bare name not in the book and an empty string all resolve to nothing.
    EXPECT_EQ(book.Resolve("Frank <frank example.org>"), std::nullopt);
    EXPECT_EQ(book.Resolve("Frank"), std::nullopt);
    EXPECT_EQ(book.Resolve(""), std::nullopt);
}

// Renames fail: a rewrite of the contacts file must leave the old one whole.
class RefusingRename : public Database::FileSystem {
public:
    // Every rename fails, so a rewrite can never replace the contacts file.
    bool Rename(const std::filesystem::path&, const std::filesystem::path&) override { return false; }
};

TEST_F(MailAccountTest, ContactsAddedAreKeptWholeAndOnce)
{
    TempFolder folder;
    const std::filesystem::path contacts = folder.Path() / MailSupport::ContactsFileName;
    MailSupport::GameAddressBook book{Database::DataFolder(folder.Path())};
    // The first contact makes the file.
    ASSERT_TRUE(book.AddContact({"Ann Ash", "ann@example.org"}));
    // An empty name is accepted; the next call but one gives this address a name.
    ASSERT_TRUE(book.AddContact({"", "bob@example.org"}));
    // The same person again changes nothing; a new name for an address replaces the old.
    ASSERT_TRUE(book.AddContact({"Ann Ash", "ANN@example.org"}));
    ASSERT_TRUE(book.AddContact({"Bob Birch", "bob@example.org"}));
    // An address without '@' is refused, as is a name holding angle brackets, which would break
    // the "Name <address>" lines.
    EXPECT_FALSE(book.AddContact({"Nobody", "no address"}));
    EXPECT_FALSE(book.AddContact({"Eve <x>", "eve@example.org"}));
    EXPECT_EQ(Database::RealFileSystem().ReadAll(contacts),
              std::string("Ann Ash <ann@example.org>\nBob Birch <bob@example.org>\n"));
    EXPECT_EQ(book.AllEntries(), (std::vector<AddressEntry>{{"Ann Ash", "ann@example.org"},
                                                            {"Bob Birch", "bob@example.org"}}));

    RefusingRename disk;
    MailSupport::GameAddressBook failing{Database::DataFolder(folder.Path(), &disk)};
    // The rename fails, so the add fails and the file keeps its two earlier lines.
    EXPECT_FALSE(failing.AddContact({"Carol", "carol@example.org"}));
    EXPECT_EQ(Database::RealFileSystem().ReadAll(contacts),
              std::string("Ann Ash <ann@example.org>\nBob Birch <bob@example.org>\n"));
    // The rewrite file left from the failed rename is not lying about.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / MailSupport::ContactsRewriteFileName));
}

} // namespace
} // namespace MailTesting
