#pragma once
// The last refusal line an SMTP server sent, kept as it came. The mail
// library keeps the server's code with the refusals of MAIL, RCPT and DATA
// but drops it from the refusal of a message sent in chunks (BDAT): the
// line as it came gives it back, so that every refusal is told in the
// server's own words, code first.

#include <memory>
#include <string>

namespace vmime::net {
class tracerFactory;
} // namespace vmime::net

namespace MailSupport {

// A tracer for an SMTP transport that keeps, in `lastRefusal`, the last
// line of the server's answers that refuses (code 4xx or 5xx). Nothing the
// program sends is kept.
std::shared_ptr<vmime::net::tracerFactory> SmtpRefusalTracer(std::shared_ptr<std::string> lastRefusal);

// The code of the refusal whose words, as the mail library kept them (the
// lines without their codes, joined by new lines), are `words`, read from
// `lastRefusal` when that is their last line; 0 when it is not.
int SmtpRefusalCode(const std::string& lastRefusal, const std::string& words);

} // namespace MailSupport
