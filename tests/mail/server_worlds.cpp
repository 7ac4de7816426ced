// The scenarios over internet mail: Dovecot for the inbox (IMAP and POP3),
// OpenSMTPD for sending plain and Dovecot's submission service for sending
// with TLS and a log-on, the inbox plain and over TLS, all started by the
// servers/ scripts. Under ctest
// they run once around all these tests (their state file is then there); a
// test binary started by hand starts and stops its own.
#include "tests/mail/server_worlds.h"
#include "platform/mail_internet.h"
#include "tests/mail/loopback_listener.h"
#include "tests/mail/transport_scenario.h"

#include <arpa/inet.h>
#include <atomic>
#include <cstdlib>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace MailTesting {
namespace {

class MailServers : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (fs::exists(MD_MAIL_SERVERS_STATE)) {
            state_ = ServerState(MD_MAIL_SERVERS_STATE);
            return;
        }
        ownState_ = fs::temp_directory_path() / ("marrowdale-mail-" + std::to_string(getpid()));
        if (StartServers(ownState_))
            state_ = ServerState(ownState_);
    }
    void TearDown() override
    {
        if (!ownState_.empty())
            StopServers(ownState_);
    }
    // Empty when the servers are not running.
    const ServerState& State() const { return state_; }
    std::string Get(const std::string& key) const { return state_.Get(key); }
    bool Running() const { return state_.Running(); }

private:
    ServerState state_;
    fs::path ownState_;
};

MailServers* const Servers =
    static_cast<MailServers*>(::testing::AddGlobalTestEnvironment(new MailServers));

} // namespace

const ServerState& TestServers()
{
    return Servers->State();
}

namespace {

const char* const Users[] = {"alice", "bob"};
const char* const Names[] = {"Alice Amber", "Bob Birch"};

// A loopback relay between a plain POP3 client and its server that runs
// `beforeTop` once, just before it passes on the client's first TOP (the
// command that asks for a header): whatever another session does then
// happens between the client's log-on and its read of a header. It relays
// one connection at a time, as a mail service opens them.
class Pop3Relay {
public:
    Pop3Relay(const std::string& host, int port, std::function<void()> beforeTop)
        : beforeTop_(std::move(beforeTop))
    {
        server_.sin_family = AF_INET;
        server_.sin_port = htons(static_cast<std::uint16_t>(port));
        EXPECT_EQ(inet_pton(AF_INET, host.c_str(), &server_.sin_addr), 1) << host;
        listener_ = ListenOnLoopback(port_);
        thread_ = std::thread([this] { Run(); });
    }
    ~Pop3Relay()
    {
        stop_ = true;
        thread_.join();
        close(listener_);
    }
    Pop3Relay(const Pop3Relay&) = delete;
    Pop3Relay& operator=(const Pop3Relay&) = delete;
    int Port() const { return port_; }

private:
    void Run()
    {
        while (!stop_) {
            pollfd waiting{listener_, POLLIN, 0};
            if (poll(&waiting, 1, 50) <= 0)
                continue;
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0)
                continue;
            const int server = socket(AF_INET, SOCK_STREAM, 0);
            if (connect(server, reinterpret_cast<const sockaddr*>(&server_), sizeof server_) == 0)
                Relay(client, server);
            close(server);
            close(client);
        }
    }
    static bool WriteAll(int to, const char* data, std::size_t size)
    {
        while (size > 0) {
            const ssize_t written = write(to, data, size);
            if (written <= 0)
                return false;
            data += written;
            size -= static_cast<std::size_t>(written);
        }
        return true;
    }
    // Until either side closes: the server's words at once, the client's
    // line by line.
    void Relay(int client, int server)
    {
        std::string said;
        char buffer[4096];
        while (!stop_) {
            pollfd ends[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
            if (poll(ends, 2, 50) <= 0)
                continue;
            if (ends[1].revents) {
                const ssize_t got = read(server, buffer, sizeof buffer);
                if (got <= 0 || !WriteAll(client, buffer, static_cast<std::size_t>(got)))
                    return;
            }
            if (ends[0].revents) {
                const ssize_t got = read(client, buffer, sizeof buffer);
                if (got <= 0)
                    return;
                said.append(buffer, static_cast<std::size_t>(got));
                for (std::size_t end; (end = said.find('\n')) != std::string::npos;) {
                    const std::string line = said.substr(0, end + 1);
                    said.erase(0, end + 1);
                    if (!fired_ && strncasecmp(line.c_str(), "TOP ", 4) == 0) {
                        fired_ = true;
                        beforeTop_();
                    }
                    if (!WriteAll(server, line.data(), line.size()))
                        return;
                }
            }
        }
    }

    std::function<void()> beforeTop_;
    sockaddr_in server_{};
    int listener_ = -1;
    int port_ = 0;
    bool fired_ = false;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// An internet mail service whose inbox connection passes through a relay;
// the relay outlives the service's goodbye to the server.
struct RelayHolder {
    std::unique_ptr<Pop3Relay> relay;
};
class RelayedMailService : private RelayHolder, public MailSupport::InternetMailService {
public:
    RelayedMailService(std::unique_ptr<Pop3Relay> relay, MailSupport::MailAccount account)
        : RelayHolder{std::move(relay)}, InternetMailService(WithPort(std::move(account), *this->relay))
    {
    }

private:
    static MailSupport::MailAccount WithPort(MailSupport::MailAccount account, const Pop3Relay& relay)
    {
        account.InboxPort = relay.Port();
        return account;
    }
};

// How a player's program reaches the servers.
struct ServerSetup {
    const char* Name;
    MailSupport::InboxProtocol Protocol;
    MailSupport::ConnectionSecurity InboxSecurity;
    const char* InboxPort;
    MailSupport::ConnectionSecurity SmtpSecurity;
    const char* SmtpPort;
    bool SmtpAuthentication;
};

class ServerWorld : public MaildirWorld {
public:
    explicit ServerWorld(const ServerSetup& setup) : setup_(setup) { Clear(); }

    std::string Address(int player) const override
    {
        return std::string(Users[player]) + "@" + Servers->Get("MD_MAIL_DOMAIN");
    }
    std::string Name(int player) const override { return Names[player]; }

    MailSupport::MailAccount Account(int player) const
    {
        MailSupport::MailAccount account =
            Servers->State().PlainAccount(setup_.Protocol, Users[player], Name(player));
        account.InboxPort = std::stoi(Servers->Get(setup_.InboxPort));
        account.InboxSecurity = setup_.InboxSecurity;
        account.SmtpPort = std::stoi(Servers->Get(setup_.SmtpPort));
        account.SmtpSecurity = setup_.SmtpSecurity;
        account.SmtpAuthentication = setup_.SmtpAuthentication;
        account.TrustedCertificateFile = Servers->Get("MD_MAIL_CERTIFICATE");
        return account;
    }
    std::unique_ptr<MailSupport::MailService> NewService(int player) override
    {
        return std::make_unique<MailSupport::InternetMailService>(Account(player));
    }
    std::unique_ptr<MailSupport::MailService> DeadService(int player) override
    {
        MailSupport::MailAccount account = Account(player);
        account.InboxPort = account.SmtpPort = std::stoi(Servers->Get("MD_MAIL_CLOSED_PORT"));
        return std::make_unique<MailSupport::InternetMailService>(account);
    }
    std::unique_ptr<MailSupport::MailService> WrongPasswordService(int player) override
    {
        MailSupport::MailAccount account = Account(player);
        account.Password += "-wrong";
        // Without a log-on for sending, the plain test server refuses it as well.
        account.SmtpAuthentication = true;
        return std::make_unique<MailSupport::InternetMailService>(account);
    }
    std::unique_ptr<MailSupport::MailService> UntrustedService(int player) override
    {
        if (setup_.InboxSecurity == MailSupport::ConnectionSecurity::None)
            return nullptr;
        MailSupport::MailAccount account = Account(player);
        account.TrustedCertificateFile.clear();
        return std::make_unique<MailSupport::InternetMailService>(account);
    }
    bool MarkAllRead(int player) override
    {
        // POP3 has no read flag to set.
        return setup_.Protocol == MailSupport::InboxProtocol::Imap && MaildirWorld::MarkAllRead(player);
    }
    bool FlagOldestDeleted(int player) override
    {
        return setup_.Protocol == MailSupport::InboxProtocol::Imap && FlagOldest(player, 'T');
    }
    bool DropConnections(int player) override
    {
        const std::string kick = "doveadm -c '" + Servers->Get("MD_MAIL_DOVECOT_CONF") + "' kick '"
                                 + Address(player) + "' >/dev/null 2>&1";
        return std::system(kick.c_str()) == 0;
    }

    std::unique_ptr<MailSupport::MailService>
    ServiceInterruptedBeforeHeaders(int player, std::function<void()> meanwhile) override
    {
        // Only a POP3 listing logs on afresh, and only plain words can be
        // seen on their way.
        if (setup_.Protocol != MailSupport::InboxProtocol::Pop3
            || setup_.InboxSecurity != MailSupport::ConnectionSecurity::None)
            return nullptr;
        const MailSupport::MailAccount account = Account(player);
        return std::make_unique<RelayedMailService>(
            std::make_unique<Pop3Relay>(account.InboxServer, account.InboxPort, std::move(meanwhile)),
            account);
    }

protected:
    fs::path MaildirOf(int player) const override { return Servers->State().Maildir(Users[player]); }

private:
    ServerSetup setup_;
};

using Security = MailSupport::ConnectionSecurity;
const ServerSetup Setups[] = {
    {"Imap", MailSupport::InboxProtocol::Imap, Security::None, "MD_MAIL_IMAP_PORT", Security::None,
     "MD_MAIL_SMTP_PORT", false},
    {"Pop3", MailSupport::InboxProtocol::Pop3, Security::None, "MD_MAIL_POP3_PORT", Security::None,
     "MD_MAIL_SMTP_PORT", false},
    {"ImapTls", MailSupport::InboxProtocol::Imap, Security::Tls, "MD_MAIL_IMAPS_PORT", Security::None,
     "MD_MAIL_SMTP_PORT", false},
    {"Pop3StartTls", MailSupport::InboxProtocol::Pop3, Security::StartTls, "MD_MAIL_POP3_PORT",
     Security::None, "MD_MAIL_SMTP_PORT", false},
    {"ImapStartTlsSubmission", MailSupport::InboxProtocol::Imap, Security::StartTls, "MD_MAIL_IMAP_PORT",
     Security::StartTls, "MD_MAIL_SUBMISSION_PORT", true},
    {"Pop3TlsSubmission", MailSupport::InboxProtocol::Pop3, Security::Tls, "MD_MAIL_POP3S_PORT",
     Security::Tls, "MD_MAIL_SUBMISSIONS_PORT", true},
};

std::vector<WorldKind> ServerKinds()
{
    std::vector<WorldKind> kinds;
    for (const ServerSetup& setup : Setups)
        kinds.push_back({setup.Name, [setup]() -> std::unique_ptr<MailWorld> {
                             if (!Servers->Running())
                                 return nullptr;
                             return std::make_unique<ServerWorld>(setup);
                         }});
    return kinds;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Servers, MailScenario, ::testing::ValuesIn(ServerKinds()), WorldName);
INSTANTIATE_TEST_SUITE_P(Servers, TransportScenario, ::testing::ValuesIn(ServerKinds()), WorldName);

} // namespace MailTesting
