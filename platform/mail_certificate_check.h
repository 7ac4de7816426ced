#pragma once
// The certificate verifier VMime's TLS connections ask: the whole chain is
// handed to VerifyServerCertificate, and a refusal is kept where the mail
// service can read it after the failed call.

#include "platform/certificate_verifier.h"
#include "platform/mail_account.h"

#include <map>
#include <memory>
#include <optional>

namespace vmime::security::cert {
class certificateVerifier;
}

namespace MailSupport {

// What the verifier refused during the call under way, and what servers
// asked anew took from their host since the service was opened (by server
// key): those stand as the servers' own for the rest of the service's
// life, as they will in the account once it keeps them.
struct CertificateRefusalSlot {
    std::optional<CertificateVerdict> Refused;
    std::map<std::string, std::string> TakenFromHost;
};

// A verifier for the server at `port` of the account, trusting the system's
// authorities, the account's certificate file and the certificate the user
// trusted for that server.
std::shared_ptr<vmime::security::cert::certificateVerifier>
MakeCertificateVerifier(const MailAccount& account, int port,
                        std::shared_ptr<CertificateRefusalSlot> slot);

} // namespace MailSupport
