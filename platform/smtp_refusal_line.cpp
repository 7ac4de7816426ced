/*
 * Keeps the last line an SMTP server sent that starts with a 4 or 5 code, through a tracer the
 * mail library creates per connection, and reads its code back. The factory and every tracer share
 * one string, so each matching line overwrites it; SmtpRefusalCode trusts it only when its text
 * matches the last line of the library's words.
 */
#include "platform/smtp_refusal_line.h"

#include <vmime/net/tracer.hpp>

#include <cctype>

namespace MailSupport {
namespace {

// "554 5.7.1 ...": three digits, the first a 4 or a 5, then a space or a
// hyphen (more lines follow).
bool IsRefusal(const std::string& line)
{
    return line.size() >= 4 && (line[0] == '4' || line[0] == '5')
           && std::isdigit(static_cast<unsigned char>(line[1]))
           && std::isdigit(static_cast<unsigned char>(line[2])) && (line[3] == ' ' || line[3] == '-');
}

class RefusalTracer : public vmime::net::tracer {
public:
    explicit RefusalTracer(std::shared_ptr<std::string> lastRefusal)
        : lastRefusal_(std::move(lastRefusal))
    {
    }
    void traceReceive(const vmime::string& line) override
    {
        if (IsRefusal(line))
            *lastRefusal_ = line;
    }
    void traceSend(const vmime::string&) override { }

private:
    std::shared_ptr<std::string> lastRefusal_;
};

class RefusalTracerFactory : public vmime::net::tracerFactory {
public:
    explicit RefusalTracerFactory(std::shared_ptr<std::string> lastRefusal)
        : lastRefusal_(std::move(lastRefusal))
    {
    }
    std::shared_ptr<vmime::net::tracer> create(std::shared_ptr<vmime::net::service>, const int) override
    {
        return std::make_shared<RefusalTracer>(lastRefusal_);
    }

private:
    std::shared_ptr<std::string> lastRefusal_;
};

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    // For " ab\t", first is 1 and the last kept index is 2, so two characters give "ab".
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

std::shared_ptr<vmime::net::tracerFactory> SmtpRefusalTracer(std::shared_ptr<std::string> lastRefusal)
{
    return std::make_shared<RefusalTracerFactory>(std::move(lastRefusal));
}

int SmtpRefusalCode(const std::string& lastRefusal, const std::string& words)
{
    if (!IsRefusal(lastRefusal))
        return 0;
    // With no new line, rfind gives npos and npos + 1 wraps to 0, so the whole of words is taken.
    const std::string lastWords = words.substr(words.rfind('\n') + 1);
    // substr(4) drops code and separator: "554 5.7.1 no" becomes "5.7.1 no".
    if (Trimmed(lastRefusal.substr(4)) != Trimmed(lastWords))
        return 0;
    // IsRefusal already checked three digits, so stoi reads 554 here.
    return std::stoi(lastRefusal.substr(0, 3));
}

} // namespace MailSupport
