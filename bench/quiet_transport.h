#pragma once
// What a benchmark's mail transport needs of the windows, answered without
// any: no log-on question, no status window, no tray menu, and every
// message counted (and printed to stderr) instead of shown.

#include "store/mail_support.h"
#include "store/message_sink.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace Bench {

class QuietLogon : public MailSupport::LogonGuard {
public:
    bool GetLogonStatus() override { return false; }
    void SetLogonStatus(bool) override { }
};

class QuietWindows : public MailSupport::TransportWindows {
public:
    void ShowStatus(bool, const std::string&) override { }
    void PopulateTrayGameMenu() override { }
};

class CountingSink : public Support::MessageSink {
public:
    bool ShowMessage(const Support::MessageBoxCall& call) override
    {
        std::fprintf(stderr, "message: %s: %s\n", call.caption.c_str(), call.text.c_str());
        ++Messages;
        return true;
    }
    void ShowSystemMessage(std::string_view) override { ++Messages; }
    int Messages = 0;
};

// A player's program as a benchmark runs it: its data folder (made where
// missing), its mail state and a transport over `mail` that shows nothing.
struct QuietPlayer {
    QuietPlayer(MailSupport::MailService& mail, const std::filesystem::path& folder)
        : made(std::filesystem::create_directories(folder)),
          transport{mail, Database::DataFolder(folder, nullptr, &sink), state, logon, windows, nullptr}
    {
    }
    // The data folder is made before the transport is given it.
    bool made;
    QuietLogon logon;
    QuietWindows windows;
    CountingSink sink;
    MailSupport::MailState state;
    MailSupport::Transport transport;
};

} // namespace Bench
