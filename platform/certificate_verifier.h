#pragma once
// Whether a mail server's certificate chain proves the server, decided by
// GnuTLS's own chain verification: every signature up to an authority of
// the system's trust store or of the account's own certificate file, the
// validity dates, the purpose and the host name. Nothing here matches
// certificates by their names alone.
//
// A certificate that cannot be verified may still be trusted by the user,
// once and exactly: its SHA-256 fingerprint is remembered for that server,
// and it stands for every mail port of that host, as SSH keeps one key per
// host. Another certificate at any of them later is refused as changed,
// never asked about as new: the same one at another port needs no second
// trust, and a renewal is accepted only once the player has forgotten the
// old one himself.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace MailSupport {

enum class CertificateFault {
    None,          // verified, or the certificate the user trusted
    UnknownIssuer, // signed by no authority that is trusted here
    SelfSigned,    // signed by itself, and not trusted here
    BadSignature,  // a signature does not match the issuer's key: forged or broken
    Expired,
    NotYetValid,
    WrongHost,    // made for another server name
    Changed,      // not the certificate the user trusted for this server, or its host
    Unverifiable, // anything else (unreadable, weak algorithm, wrong purpose)
};

// A certificate the user trusted, and the server ("host:port") he trusted
// it for.
struct TrustedCertificate {
    std::string Server;
    std::string Fingerprint;
};

// What is trusted for one server besides the system's authorities.
struct CertificateTrust {
    // A PEM file of further trusted certificates; may be empty.
    std::string CertificateFile;
    // The fingerprint of the certificate the user trusted for this server;
    // empty when none.
    std::string TrustedFingerprint;
    // The certificates the user trusted for the same host's other ports:
    // where none is trusted for this one, the same certificate is trusted
    // here too and any other is a changed one (one mail host, one
    // certificate, one question).
    std::vector<TrustedCertificate> HostCertificates;
    // The player forgot what he trusted for this server, to accept a
    // renewal: its certificate is asked about as new, whatever the host's
    // other ports trust, until he trusts one here.
    bool AskAnew = false;
    // Off only for tests that must not depend on this machine's store.
    bool SystemAuthorities = true;
};

struct CertificateVerdict {
    CertificateFault Fault = CertificateFault::None;
    // "host:port", the key a trusted fingerprint is kept under.
    std::string Server;
    // The server's own certificate's SHA-256 fingerprint.
    std::string Fingerprint;
    // For a changed certificate: the fingerprint the user trusted.
    std::string TrustedFingerprint;
    // ... when he trusted it at another port of the host, not at this one:
    // that server ("host:port"); empty when it was this server's own.
    std::string TrustedElsewhere;
    // For a certificate made for another name: the names it was made for.
    std::string CertifiedNames;
    // A server asked anew took the certificate just trusted at another port
    // of its host: it is to be kept as this server's own, so that the mark
    // to ask anew ends here and another certificate later is a changed one.
    bool TakenFromHost = false;

    bool Trusted() const { return Fault == CertificateFault::None; }
    // Whether the user may be asked to trust the certificate: never for a
    // forged signature or a certificate other than the one trusted.
    bool MayTrust() const;
};

// The key a server's trusted fingerprint is kept under.
std::string ServerKey(const std::string& host, int port);

// Keeps `fingerprint` as trusted for `server` ("host:port"), in place of
// whatever was kept under that server in any case of its host name. True
// when that changed what is kept.
bool KeepTrustedFingerprint(std::map<std::string, std::string>& trusted, const std::string& server,
                            const std::string& fingerprint);

// What the user trusted for `host` at `port`, from the fingerprints he
// trusted by server key; an empty one marks a server to ask anew.
void AddTrustedFingerprints(CertificateTrust& trust, const std::map<std::string, std::string>& trusted,
                            const std::string& host, int port);

// The SHA-256 fingerprint of a DER certificate, as colon-separated pairs of
// upper-case hex digits; empty when it is no certificate.
std::string Sha256Fingerprint(const std::string& der);

// Verifies `chain` (DER, the server's own certificate first, as sent) for
// `host`, the name or address the program connected to.
CertificateVerdict VerifyServerCertificate(const std::vector<std::string>& chain,
                                           const std::string& host, int port,
                                           const CertificateTrust& trust);

// What the user's trust makes of a certificate no authority proves
// (`verdict` holds its fault and fingerprint): passed when it is the one he
// trusted for the server or its host, changed when another one is, left as
// it is to be asked about when none is.
void JudgeByUserTrust(CertificateVerdict& verdict, const CertificateTrust& trust);

// The way to accept a renewed certificate, a step of the player's own in
// the mail account dialog: never an answer to the refusal itself, which
// an attacker's certificate draws just as well.
inline const std::string ForgetCertificatesCaption = "Forget the server certificates I trusted";

// What a changed certificate's refusal tells besides the two fingerprints.
inline const std::string ChangedCertificateAdvice =
    "This may be an attack: someone may be posing as your mail server. If your mail provider "
    "announced a new certificate, tick \""
    + ForgetCertificatesCaption
    + "\" in the mail account dialog and press OK: the next log-on asks about the new one.";

// A fingerprint as a refusal shows it: in groups of eight pairs, so that
// a narrow message wraps it between groups rather than cutting it off.
std::string ShownFingerprint(const std::string& fingerprint);

// Why the certificate was refused, for the user; empty when it was not.
std::string RefusalText(const CertificateVerdict& verdict);

// A mail service that checks server certificates tells which one made its
// last failed call fail.
class CertificateRefusals {
public:
    virtual ~CertificateRefusals() = default;
    virtual std::optional<CertificateVerdict> RefusedCertificate() const = 0;
    // The certificates, by server key, that servers asked anew took from
    // another port of their host since the service was opened: the account
    // is to keep each as that server's own.
    virtual std::map<std::string, std::string> CertificatesTakenFromHost() const { return {}; }
};

} // namespace MailSupport
