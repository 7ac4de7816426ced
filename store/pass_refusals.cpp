/*
 * Holds back the confirm-only messages of a pass while questions go straight to the sink; Tell
 * then sends the first held message once, with the later places and the count appended, and
 * empties the hold.
 */
#include "store/pass_refusals.h"

namespace MailSupport {

bool PassRefusals::ShowMessage(const Support::MessageBoxCall& call)
{
    // A cancel caption marks a question, which cannot wait; with no sink it gets false.
    if (!call.cancelCaption.empty())
        return sink_ && sink_->ShowMessage(call);
    // Later refusals keep only the place last given to Judging, not their words.
    if (!first_)
        first_ = call;
    else
        later_.push_back(judged_);
    ++count_;
    return true;
}

void PassRefusals::ShowSystemMessage(std::string_view text)
{
    if (sink_)
        sink_->ShowSystemMessage(text);
}

void PassRefusals::Tell(const std::function<std::string(const std::vector<std::string>&)>& more,
                        const std::function<std::string(std::size_t)>& comesBack)
{
    if (!first_)
        return;
    Support::MessageBoxCall call = std::move(*first_);
    if (!later_.empty())
        call.text += more(later_);
    // count_ includes the first refusal, so two refusals pass 2.
    call.text += comesBack(count_);
    first_.reset();
    count_ = 0;
    later_.clear();
    if (sink_)
        sink_->ShowMessage(call);
}

} // namespace MailSupport
