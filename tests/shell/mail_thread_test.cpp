// Mail off the window thread. Servers that accept a connection and never
// answer, or answer a byte a second, neither freeze the windows (a 100 ms
// timer keeps firing throughout) nor outlast the stall time and the
// deadline; the start shows the list or the icon without waiting for one;
// Exit while an operation hangs ends the program at once, and Cancel in the
// status window leaves it off-line at once. A closed port, an
// unknown server and a silent one each fail in their own words, and so
// does a sign-on made again inside the player's Retrieve.
#include "dialogs/splash_hand_over.h"
#include "foundation/msg_form.h"
#include "foundation/program_state.h"
#include "foundation/settings.h"
#include "platform/mail_internet.h"
#include "platform/registry.h"
#include "shell/game_interface.h"
#include "shell/program_mail.h"
#include "shell/program_services.h"
#include "shell/status_window.h"
#include "shell/system_tray.h"
#include "tests/mail/loopback_listener.h"
#include "tests/shell/shell_test_support.h"
#include "tests/shell/unproven_servers.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <cctype>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace SysTraySupport;
using namespace std::chrono_literals;

namespace {

enum class Answer { Never, ByteASecond };

// A mail server on a loopback port that takes every connection and then
// says nothing, or its greeting one byte a second, until stopped.
class LoopbackServer {
public:
    explicit LoopbackServer(Answer answer)
    {
        listen_ = MailTesting::ListenOnLoopback(port_);
        thread_ = std::thread([this, answer] { Serve(answer); });
    }
    ~LoopbackServer() { Stop(); }
    void Stop()
    {
        if (stop_.exchange(true))
            return;
        thread_.join();
        for (int client : clients_)
            close(client);
        close(listen_);
    }
    int Port() const { return port_; }

private:
    void Serve(Answer answer)
    {
        const std::string greeting = "* OK the greeting that never ends ";
        std::size_t sent = 0;
        auto last = std::chrono::steady_clock::now();
        while (!stop_) {
            pollfd waiting{listen_, POLLIN, 0};
            if (poll(&waiting, 1, 50) > 0)
                clients_.push_back(accept(listen_, nullptr, nullptr));
            if (answer == Answer::ByteASecond && std::chrono::steady_clock::now() - last >= 1s) {
                last = std::chrono::steady_clock::now();
                for (int client : clients_)
                    (void)!send(client, &greeting[sent % greeting.size()], 1, MSG_NOSIGNAL);
                ++sent;
            }
        }
    }

    int listen_ = -1;
    int port_ = 0;
    std::vector<int> clients_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

enum class Dialect { Imap, Pop3, Smtp };

const std::string RelayDown = "421 4.4.0 test.marrowdale Failed to connect to relay server";

// Where an SMTP server refuses the mail: at one of its commands, at the
// message's first line after its 354, or at the message's end (its "." or
// its last chunk).
enum class SmtpStep { Mail, Rcpt, Data, Message, MessageEnd };

// How an SMTP server refuses the mail: where, in which words (its code
// first, lines apart by CRLF), whether it hangs up after them, and whether
// it takes the message in chunks (BDAT), and those one by one.
struct SmtpRefusal {
    SmtpStep at = SmtpStep::Mail;
    std::string words = RelayDown;
    bool hangsUp = true;
    bool chunking = false;
    bool pipelining = true;
};

// A mail server on a loopback port that speaks its protocol in plain text
// and offers no STARTTLS: the capabilities leave it out and the command is
// refused. It notes whether the password ever reached it. As SMTP it takes
// no mail either: by default its relay is down, so that it answers 421 at
// MAIL and hangs up, as real servers do.
class NoStartTlsServer {
public:
    explicit NoStartTlsServer(Dialect dialect, SmtpRefusal refusal = {})
        : dialect_(dialect), refusal_(std::move(refusal))
    {
        listen_ = MailTesting::ListenOnLoopback(port_);
        thread_ = std::thread([this] { Serve(); });
    }
    ~NoStartTlsServer()
    {
        stop_ = true;
        thread_.join();
        close(listen_);
    }
    int Port() const { return port_; }
    bool PasswordSeen() const { return passwordSeen_; }

private:
    void Serve()
    {
        while (!stop_) {
            pollfd waiting{listen_, POLLIN, 0};
            if (poll(&waiting, 1, 50) <= 0)
                continue;
            const int client = accept(listen_, nullptr, nullptr);
            Talk(client);
            close(client);
        }
    }
    void Say(int client, const std::string& text)
    {
        (void)!send(client, text.data(), text.size(), MSG_NOSIGNAL);
    }
    void Talk(int client)
    {
        Say(client, dialect_ == Dialect::Imap   ? "* OK [CAPABILITY IMAP4rev1 AUTH=PLAIN] ready\r\n"
                    : dialect_ == Dialect::Pop3 ? "+OK ready\r\n"
                                                : "220 test ESMTP ready\r\n");
        std::string pending;
        char buffer[512];
        while (!stop_) {
            pollfd readable{client, POLLIN, 0};
            if (poll(&readable, 1, 50) <= 0)
                continue;
            const ssize_t got = recv(client, buffer, sizeof buffer, 0);
            if (got <= 0)
                return;
            pending.append(buffer, static_cast<std::size_t>(got));
            while (true) {
                // A chunk's bytes come after its BDAT line, and are no lines.
                if (chunkLeft_ > 0) {
                    const std::size_t taken = std::min(chunkLeft_, pending.size());
                    pending.erase(0, taken);
                    chunkLeft_ -= taken;
                    if (chunkLeft_ > 0)
                        break;
                    if (!AnswerChunk(client))
                        return;
                    continue;
                }
                const std::size_t end = pending.find("\r\n");
                if (end == std::string::npos)
                    break;
                const std::string line = pending.substr(0, end);
                pending.erase(0, end + 2);
                if (line.find("chess") != std::string::npos)
                    passwordSeen_ = true;
                if (!Answer(client, line))
                    return;
            }
        }
    }
    // False once the conversation is over.
    bool Answer(int client, const std::string& line)
    {
        const std::string upper = [&] {
            std::string u = line;
            for (char& c : u)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            return u;
        }();
        if (dialect_ == Dialect::Imap) {
            const std::string tag = line.substr(0, line.find(' '));
            if (upper.find(" CAPABILITY") != std::string::npos)
                Say(client, "* CAPABILITY IMAP4rev1 AUTH=PLAIN\r\n" + tag + " OK done\r\n");
            else if (upper.find(" LOGOUT") != std::string::npos) {
                Say(client, "* BYE\r\n" + tag + " OK bye\r\n");
                return false;
            } else
                Say(client, tag + " BAD not offered here\r\n");
        } else if (dialect_ == Dialect::Pop3) {
            if (upper.rfind("CAPA", 0) == 0)
                Say(client, "+OK\r\nUSER\r\nUIDL\r\n.\r\n");
            else if (upper.rfind("QUIT", 0) == 0) {
                Say(client, "+OK bye\r\n");
                return false;
            } else
                Say(client, "-ERR not offered here\r\n");
        } else {
            if (inMessage_) {
                // The message's lines get no answer, its end one.
                if (refusal_.at == SmtpStep::Message)
                    return Refuse(client);
                if (line != ".")
                    return true;
                inMessage_ = false;
                if (refusal_.at == SmtpStep::MessageEnd)
                    return Refuse(client);
                Say(client, "250 queued\r\n");
                return true;
            }
            if (upper.rfind("BDAT ", 0) == 0) {
                chunkLeft_ = std::stoul(line.substr(5));
                lastChunk_ = upper.find(" LAST") != std::string::npos;
                return chunkLeft_ > 0 || AnswerChunk(client);
            }
            const SmtpStep step = upper.rfind("MAIL FROM", 0) == 0 ? SmtpStep::Mail
                                  : upper.rfind("RCPT TO", 0) == 0 ? SmtpStep::Rcpt
                                                                   : SmtpStep::Data;
            if (step != SmtpStep::Data || upper == "DATA") {
                if (step == refusal_.at)
                    return Refuse(client);
                inMessage_ = step == SmtpStep::Data;
                Say(client, step == SmtpStep::Data ? "354 go on\r\n" : "250 fine\r\n");
            } else if (upper.rfind("EHLO", 0) == 0)
                Say(client,
                    std::string("250-test\r\n") + (refusal_.pipelining ? "250-PIPELINING\r\n" : "")
                        + (refusal_.chunking ? "250-CHUNKING\r\n" : "") + "250 AUTH PLAIN LOGIN\r\n");
            else if (upper.rfind("HELO", 0) == 0)
                Say(client, "250 test\r\n");
            else if (upper.rfind("QUIT", 0) == 0) {
                Say(client, "221 bye\r\n");
                return false;
            } else
                Say(client, "502 not offered here\r\n");
        }
        return true;
    }
    // The server's refusal; false when it hangs up after it, whatever else
    // is on its way.
    bool Refuse(int client)
    {
        Say(client, refusal_.words + "\r\n");
        return !refusal_.hangsUp;
    }
    // The answer to a whole chunk.
    bool AnswerChunk(int client)
    {
        if (lastChunk_ && refusal_.at == SmtpStep::MessageEnd)
            return Refuse(client);
        Say(client, "250 chunk taken\r\n");
        return true;
    }

    Dialect dialect_;
    SmtpRefusal refusal_;
    bool inMessage_ = false;
    std::size_t chunkLeft_ = 0;
    bool lastChunk_ = false;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> passwordSeen_{false};
    std::thread thread_;
};

MailSupport::MailAccount AccountAt(int port)
{
    MailSupport::MailAccount account;
    account.Protocol = MailSupport::InboxProtocol::Imap;
    account.InboxServer = account.SmtpServer = "127.0.0.1";
    account.InboxPort = account.SmtpPort = port;
    account.InboxSecurity = account.SmtpSecurity = MailSupport::ConnectionSecurity::None;
    account.SmtpAuthentication = false;
    account.UserName = account.Address = "alice@marrowdale.test";
    account.Password = "chess";
    account.DisplayName = "Alice Amber";
    return account;
}

// A port nothing listens on.
int ClosedPort()
{
    const LoopbackServer server(Answer::Never);
    return server.Port();
}

// How long the window thread may go without its timers, or a Cancel take,
// before it counts as waiting for the server. Far below every deadline these
// tests give a server (1.5 s at least), far above what a machine busy with
// other tests delays a timer by.
constexpr qint64 RespondsWithinMs = 1200;

// The longest wait between two ticks of a 100 ms timer while it runs.
class Ticker {
public:
    Ticker()
    {
        timer_.setInterval(100);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            LongestGapMs = std::max(LongestGapMs, clock_.restart());
            ++Ticks;
        });
        clock_.start();
        timer_.start();
    }
    qint64 LongestGapMs = 0;
    int Ticks = 0;

private:
    QTimer timer_;
    QElapsedTimer clock_;
};

class MailThreadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::EnsureQtApp();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/data")));
        Support::Globals().DataPath = folders.DataPath();
        Support::Globals().Mail = MailSupport::MailState{};
        Support::SetLogonStatus(false);
        host.Script = [this](QWidget& window) {
            if (auto* box = qobject_cast<Support::MsgForm*>(&window))
                captions.push_back(box->FormCaption->text());
            else
                captions.push_back(window.metaObject()->className());
            window.hide();
        };
    }

    QTemporaryDir home;
    ShellTesting::ShellFolders folders;
    TestSupport::ScriptedHost host;
    std::vector<QString> captions;
};

TEST_F(MailThreadTest, HungServerNeitherFreezesTheWindowsNorOutlastsTheDeadline)
{
    const MailSupport::MailTimeouts timeouts{1500ms, 4000ms};
    for (Answer answer : {Answer::Never, Answer::ByteASecond}) {
        SCOPED_TRACE(answer == Answer::Never ? "never answers" : "a byte a second");
        captions.clear();
        Support::Globals().Mail.MailOffline = true;
        LoopbackServer server(answer);
        ProgramMail mail(
            std::make_unique<MailSupport::InternetMailService>(AccountAt(server.Port()), timeouts), {});
        Ticker ticker;
        QElapsedTimer clock;
        clock.start();
        mail.ConnectAndRetrieve(false, true, true);
        const qint64 took = clock.elapsed();

        EXPECT_LT(ticker.LongestGapMs, RespondsWithinMs);
        EXPECT_GE(ticker.Ticks, 10);
        EXPECT_LT(took, timeouts.Deadline.count() + 1500);
        EXPECT_EQ(captions, (std::vector<QString>{QStringLiteral("Network error.")}));
        EXPECT_TRUE(Support::Globals().Mail.MailOffline);
        EXPECT_FALSE(Support::GetLogonStatus());
        EXPECT_FALSE(mail.Busy());
    }
}

TEST_F(MailThreadTest, EachFailureToConnectIsToldInItsOwnWordsWithinItsTime)
{
    // Short times stand in for the 15 s connect time and the 30 s stall.
    const MailSupport::MailTimeouts timeouts{1000ms, 4000ms, 2000ms};
    LoopbackServer silent(Answer::Never);
    struct Case {
        const char* what;
        std::string server;
        int port;
        MailSupport::MailFailure failure;
        const char* words;
    };
    const Case cases[] = {
        {"closed port", "127.0.0.1", ClosedPort(), MailSupport::MailFailure::Refused,
         "refused the connection"},
        {"unknown server", "no-such-server.invalid", 143, MailSupport::MailFailure::NotFound,
         "was not found"},
        {"silent server", "127.0.0.1", silent.Port(), MailSupport::MailFailure::TimedOut,
         "did not answer in time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MailSupport::MailAccount account = AccountAt(c.port);
        account.InboxServer = c.server;
        MailSupport::InternetMailService mail(account, timeouts);
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(mail.SignOn());
        EXPECT_LT(clock.elapsed(), timeouts.Connect.count() + timeouts.Stall.count() + 500);
        EXPECT_EQ(mail.LastFailure(), c.failure);
        EXPECT_NE(mail.LastError().find(c.words), std::string::npos) << mail.LastError();
        EXPECT_NE(mail.LastError().find(c.server), std::string::npos) << mail.LastError();
        EXPECT_FALSE(mail.Cancelled());
    }
}

// An account that asks for STARTTLS at a server that does not offer it: the
// log-on (or the sending) stops before the password goes out, and the user
// is told so in the program's words, with the server's name.
TEST_F(MailThreadTest, AServerWithoutStartTlsIsToldInTheProgramsWords)
{
    const MailSupport::MailTimeouts timeouts{2000ms, 6000ms, 3000ms};
    const std::string words =
        "The mail server 127.0.0.1 does not offer an encrypted connection (STARTTLS), "
        "so Marrowdale did not send your password.";
    for (Dialect dialect : {Dialect::Imap, Dialect::Pop3, Dialect::Smtp}) {
        SCOPED_TRACE(dialect == Dialect::Imap ? "IMAP" : dialect == Dialect::Pop3 ? "POP3" : "SMTP");
        NoStartTlsServer server(dialect);
        MailSupport::MailAccount account = AccountAt(server.Port());
        account.InboxSecurity = account.SmtpSecurity = MailSupport::ConnectionSecurity::StartTls;
        account.Protocol = dialect == Dialect::Pop3 ? MailSupport::InboxProtocol::Pop3
                                                    : MailSupport::InboxProtocol::Imap;
        account.SmtpAuthentication = true;
        MailSupport::InternetMailService mail(account, timeouts);
        if (dialect == Dialect::Smtp)
            EXPECT_FALSE(mail.Send({"bob@marrowdale.test", "Bob", "Marrowdale move", "e2e4"}));
        else
            EXPECT_FALSE(mail.SignOn());
        EXPECT_EQ(mail.LastError(), words);
        EXPECT_FALSE(server.PasswordSeen());
    }
}

// The server refuses the mail itself: the failure gives the server's code
// and words and the command it refused, whichever that is, not only the
// command the program gave nor the system's "Broken pipe". With its relay
// down it hangs up: the refusals of MAIL, RCPT and DATA come once the
// commands sent ahead have all arrived; at the message the server hangs up
// while the program still writes, which is where a write into the closed
// connection must not hide the answer. By its policy it refuses the whole
// message, sent at once or in chunks, and stays.
TEST_F(MailThreadTest, ARefusedMailIsToldInTheServersOwnWords)
{
    struct Case {
        const char* what;
        SmtpRefusal refusal;
        const char* command;
        std::string answer;
    };
    const std::string policy = "554 5.7.1 Message refused";
    const std::string twoLines = "554-5.7.1 Message refused\r\n554 5.7.1 by the policy of test";
    const std::string twoLinesAnswer = "554 5.7.1 Message refused 5.7.1 by the policy of test";
    const Case cases[] = {
        {"MAIL", {SmtpStep::Mail}, "MAIL", RelayDown},
        {"RCPT", {SmtpStep::Rcpt}, "RCPT", RelayDown},
        {"DATA", {SmtpStep::Data}, "DATA", RelayDown},
        {"the message's first line", {SmtpStep::Message}, "DATA", RelayDown},
        {"the message's end", {SmtpStep::MessageEnd, policy, false}, "DATA", policy},
        {"the message's last chunk", {SmtpStep::MessageEnd, policy, false, true}, "BDAT", policy},
        {"the message's last chunk, unpipelined",
         {SmtpStep::MessageEnd, policy, false, true, false},
         "BDAT",
         policy},
        {"the message's last chunk, two lines",
         {SmtpStep::MessageEnd, twoLines, false, true},
         "BDAT",
         twoLinesAnswer},
    };
    // A message larger than the connection holds, so that the server hangs
    // up while it is being written.
    const std::string largeBody(4 << 20, 'x');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NoStartTlsServer server(Dialect::Smtp, c.refusal);
        MailSupport::InternetMailService mail(AccountAt(server.Port()), {2000ms, 6000ms, 3000ms});
        EXPECT_FALSE(mail.Send({"bob@marrowdale.test", "Bob", "Marrowdale move",
                                c.refusal.at == SmtpStep::Message ? largeBody : "e2e4"}));
        EXPECT_EQ(mail.LastError(), "Could not send the message through 127.0.0.1: the mail server "
                                    "answered \""
                                        + c.answer + "\" to " + c.command + ".");
    }
}

// The status window while the program waits for a silent server: it says
// so, and its Cancel ends the retrieval off-line at once, with no message.
TEST_F(MailThreadTest, CancelInTheStatusWindowLeavesTheProgramOffLineAtOnce)
{
    Support::ProgramSettings().SimpleUI = true;
    LoopbackServer server(Answer::Never);
    auto wait = std::make_shared<MailSupport::MailWait>();
    // The times of the program itself: only Cancel can end this in time.
    ProgramMail mail(std::make_unique<MailSupport::InternetMailService>(
                         AccountAt(server.Port()), MailSupport::MailTimeouts{}, wait),
                     {}, wait);
    Support::Globals().Mail.MailOffline = true;
    Ticker ticker;
    QString waiting;
    bool cancelShown = false;
    QElapsedTimer sinceCancel;
    QTimer::singleShot(600, [&] {
        Support::StatusWindow* status = Support::OpenStatusWindow();
        ASSERT_NE(status, nullptr);
        status->RefreshWait();
        waiting = status->WaitText->text();
        cancelShown = status->CancelButton->isVisible();
        sinceCancel.start();
        status->CancelButton->click();
    });
    mail.ConnectAndRetrieve(false, true, true);

    ASSERT_TRUE(sinceCancel.isValid());
    EXPECT_LT(sinceCancel.elapsed(), RespondsWithinMs);
    EXPECT_EQ(waiting, QStringLiteral("Waiting for 127.0.0.1 to answer..."));
    EXPECT_TRUE(cancelShown);
    EXPECT_LT(ticker.LongestGapMs, RespondsWithinMs);
    EXPECT_TRUE(Support::Globals().Mail.MailOffline);
    EXPECT_TRUE(captions.empty());
    EXPECT_EQ(Support::OpenStatusWindow(), nullptr);
    EXPECT_FALSE(Support::GetLogonStatus());
    EXPECT_FALSE(mail.Busy());
    Support::ProgramSettings().SimpleUI = false;
}

class MemoryAccountStore : public MailSupport::MailAccountStore {
public:
    std::optional<MailSupport::MailAccount> Load() override { return kept; }
    MailSupport::SavedMailAccount Save(const MailSupport::MailAccount& account) override
    {
        kept = account;
        MailSupport::SavedMailAccount saved;
        saved.Written = true;
        return saved;
    }
    bool SaveTrust(const std::map<std::string, std::string>& trusted) override
    {
        if (!kept)
            return false;
        kept->TrustedServerCertificates = trusted;
        return true;
    }
    std::optional<MailSupport::MailAccount> kept;
};

// The start never waits for the mail: against a server that takes the
// connection and never answers, the list (or the tray icon) is up within
// the splash's own time and a little, the sign-on goes on behind it with
// the status window, and its Cancel leaves the program off-line at once.
// The windows answer throughout.
TEST_F(MailThreadTest, TheStartNeverWaitsForASilentServer)
{
    for (const bool desktopTray : {false, true}) {
        SCOPED_TRACE(desktopTray ? "tray icon" : "game list");
        TrayIcon::PretendDesktopHasTray(desktopTray);
        Support::SetLogonStatus(false);
        LoopbackServer server(Answer::Never);
        MemoryAccountStore accounts;
        accounts.kept = AccountAt(server.Port());
        ProgramServices services(&accounts, QStringLiteral("-nodpi -nores -nobpp -nosound"));
        SystemTray tray(services.Services());
        services.Attach(tray);
        const auto shown = [&] {
            if (desktopTray)
                return tray.TrayIcon.IsShown();
            return services.GameList.Window() && services.GameList.Window()->isVisible();
        };

        // The pass runs inside the program's loop: it is watched from there.
        Ticker ticker;
        QElapsedTimer sinceStart, statusSeen, sinceCancel;
        qint64 shownAt = -1;
        QString statusText;
        bool cancelShown = false, busyBehind = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (shownAt < 0 && shown())
                shownAt = sinceStart.elapsed();
            Support::StatusWindow* status = Support::OpenStatusWindow();
            if (!status || shownAt < 0 || sinceCancel.isValid())
                return;
            if (!statusSeen.isValid())
                statusSeen.start();
            // Cancel once it has stood a moment.
            if (statusSeen.elapsed() < 300)
                return;
            status->RefreshWait();
            statusText = status->StatusText->text();
            cancelShown = status->CancelButton->isVisible();
            busyBehind = Support::Globals().ModalBusy && !tray.FirstRetrievalOver();
            captions.clear();
            sinceCancel.start();
            status->CancelButton->click();
        });
        watch.start(20);
        sinceStart.start();
        ASSERT_TRUE(tray.Form_Load());
        ASSERT_NE(services.Splash.Window(), nullptr);
        ASSERT_TRUE(ShellTesting::FinishFirstRetrieval(tray, 40000));
        watch.stop();

        ASSERT_GE(shownAt, 0);
        EXPECT_LT(shownAt, SplashSupport::MinimumShowMilliseconds + 2000);
        // Behind it: "Logging on..." with Cancel, and the program busy.
        ASSERT_TRUE(sinceCancel.isValid());
        EXPECT_LT(sinceCancel.elapsed(), RespondsWithinMs);
        EXPECT_EQ(statusText, QStringLiteral("Logging on..."));
        EXPECT_TRUE(cancelShown);
        EXPECT_TRUE(busyBehind);
        // Off-line, with nothing to report, and the program running.
        EXPECT_TRUE(Support::Globals().Mail.MailOffline);
        EXPECT_FALSE(Support::Globals().ModalBusy);
        EXPECT_EQ(Support::OpenStatusWindow(), nullptr);
        EXPECT_TRUE(captions.empty());
        if (desktopTray)
            EXPECT_EQ(tray.TrayIcon.Tip(), QStringLiteral("Marrowdale - Not connected"));
        else
            EXPECT_EQ(services.GameList.Window()->windowTitle(),
                      QStringLiteral("Marrowdale : Not connected"));
        EXPECT_EQ(services.Menu.mnuPopupRetrieve->text(), QStringLiteral("Logon / Retrieve games"));
        EXPECT_LT(ticker.LongestGapMs, RespondsWithinMs);
        EXPECT_GE(ticker.Ticks, 20);
        tray.mnuPopupExit_Click();
        // The list's own closing queued the end of its program: it ends
        // that one, not the next.
        QTest::qWait(50);
        server.Stop();
    }
    TrayIcon::PretendDesktopHasTray(std::nullopt);
}

// The server drops the connection and, its certificate changed, refuses the
// sign-on made again inside the pass. The player's Retrieve tells it as its
// first sign-on would have: the refusal with its warning of a possible
// attack. The timer's pass tells nothing and asks nothing; both end
// off-line.
TEST_F(MailThreadTest, ARetrieveWhoseSignOnAgainIsRefusedTellsWhy)
{
    const std::string trusted = "11:11:11";
    const std::string renewed = "22:22:22";
    std::vector<QString> texts;
    host.Script = [&](QWidget& window) {
        if (auto* box = qobject_cast<Support::MsgForm*>(&window)) {
            captions.push_back(box->FormCaption->text());
            texts.push_back(box->Message->text());
        } else {
            captions.push_back(window.metaObject()->className());
        }
        window.hide();
    };
    for (const bool playersRetrieve : {true, false}) {
        SCOPED_TRACE(playersRetrieve ? "the player's Retrieve" : "the timer's pass");
        captions.clear();
        texts.clear();
        Support::Globals().Mail = MailSupport::MailState{};
        MailTesting::FakeMailSystem system;
        ShellTesting::MemoryAccountStore store;
        store.kept = AccountAt(993);
        store.kept->TrustedServerCertificates = {{"imap.test:993", trusted}, {"smtp.test:465", trusted}};
        ShellTesting::UnprovenServers* servers = nullptr;
        int asked = 0;
        ProgramMail mail(std::make_unique<MailSupport::AccountMailService>(
                             store,
                             [&](const MailSupport::MailAccount&, const std::string&) {
                                 ++asked;
                                 return std::optional<MailSupport::MailAccount>();
                             },
                             [&](const MailSupport::MailAccount& opened)
                                 -> std::unique_ptr<MailSupport::MailService> {
                                 auto made = std::make_unique<ShellTesting::UnprovenServers>(
                                     system, opened, store.kept->TrustedServerCertificates);
                                 servers = made.get();
                                 return made;
                             },
                             [&](const MailSupport::CertificateVerdict&) { return ++asked, true; }),
                         {});
        mail.ConnectAndRetrieve(false, true, true);
        ASSERT_FALSE(Support::Globals().Mail.MailOffline);
        ASSERT_TRUE(captions.empty());

        system.DroppedCalls = 1;
        servers->Present({{"imap.test:993", renewed}, {"smtp.test:465", renewed}});
        if (playersRetrieve)
            mail.ConnectAndRetrieve(false, true, true);
        else
            mail.RetrieveMoveMails(false, false);
        EXPECT_TRUE(Support::Globals().Mail.MailOffline);
        EXPECT_EQ(asked, 0) << "a sign-on again asks nothing";
        EXPECT_FALSE(Support::GetLogonStatus());
        if (!playersRetrieve) {
            EXPECT_TRUE(captions.empty());
            continue;
        }
        ASSERT_EQ(captions, (std::vector<QString>{QStringLiteral("Network error.")}));
        for (const std::string& words :
             {std::string("has changed since you trusted it"), MailSupport::ChangedCertificateAdvice})
            EXPECT_TRUE(texts[0].contains(QString::fromStdString(words))) << texts[0].toStdString();
        EXPECT_EQ(Support::OpenStatusWindow(), nullptr);
    }
}

TEST_F(MailThreadTest, ExitWhileARetrievalHangsEndsTheProgramAtOnce)
{
    TrayIcon::PretendDesktopHasTray(true);
    LoopbackServer server(Answer::Never);
    MemoryAccountStore accounts;
    accounts.kept = AccountAt(ClosedPort());
    {
        ProgramServices services(&accounts, QStringLiteral("-nodpi -nores -nobpp -nosound"));
        SystemTray tray(services.Services());
        services.Attach(tray);
        // Started off-line: nothing listens where the account points.
        ASSERT_TRUE(tray.Form_Load());
        ASSERT_TRUE(ShellTesting::FinishFirstRetrieval(tray));
        EXPECT_TRUE(Support::Globals().Mail.MailOffline);

        // Now the server is there but never answers; Exit half a second
        // into the retrieval.
        accounts.kept = AccountAt(server.Port());
        Support::ProgramSettings().SearchDepth = 5;
        QElapsedTimer sinceExit;
        QTimer::singleShot(500, [&] {
            sinceExit.start();
            tray.mnuPopupExit_Click();
        });
        tray.mnuPopupRetrieve_Click();
        ASSERT_TRUE(sinceExit.isValid());
        EXPECT_LT(sinceExit.elapsed(), 2000);
        EXPECT_FALSE(tray.TrayIcon.IsShown());
        EXPECT_TRUE(services.Mail->LeftRunning());
        // Nothing lost: the settings are saved, the database backed up, and
        // the next start speaks of no crash.
        EXPECT_EQ(
            Registry::QueryValue(Registry::SettingsSubkey, QStringLiteral("SearchDepth")).ToNumber(), 5);
        EXPECT_FALSE(Support::GetLogonStatus());
        server.Stop();
    }
    TrayIcon::PretendDesktopHasTray(std::nullopt);
}

} // namespace
