#pragma once
// The refusals of one retrieval pass, held back until the pass has stored
// every honest arrival and then told in one message: whatever a sender
// puts in the inbox, the pass never waits on a message box per mail.

#include "store/message_sink.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace MailSupport {

class PassRefusals : public Support::MessageSink {
public:
    // `sink` is where questions go at once and where the refusals are
    // told at the end; none tells nothing.
    explicit PassRefusals(Support::MessageSink* sink) : sink_(sink) { }

    // A refusal (a message with only its confirming button) is held; a
    // question is put to the user at once, as it needs his answer.
    bool ShowMessage(const Support::MessageBoxCall& call) override;
    void ShowSystemMessage(std::string_view text) override;

    // Where the mail the pass judges next stays when it is refused (its
    // file, in a post office), for the refusals it brings.
    void Judging(std::string place) { judged_ = std::move(place); }

    // Tells what was held: the first refusal in its own words, followed by
    // `more(places)` with where each later one stays when more came after
    // it, and by `comesBack(total)`, that the refused mails are told again
    // until they are gone; then holds nothing.
    void Tell(const std::function<std::string(const std::vector<std::string>&)>& more,
              const std::function<std::string(std::size_t)>& comesBack);

private:
    Support::MessageSink* sink_;
    std::optional<Support::MessageBoxCall> first_;
    std::size_t count_ = 0;
    std::string judged_;
    // Where each refusal after the first stays.
    std::vector<std::string> later_;
};

} // namespace MailSupport
