#include "platform/certificate_verifier.h"

#include <algorithm>
#include <cctype>
#include <gnutls/crypto.h>
#include <gnutls/gnutls.h>
#include <gnutls/x509.h>

#include <memory>

namespace MailSupport {
namespace {

struct CertificateList {
    std::vector<gnutls_x509_crt_t> Certificates;
    ~CertificateList()
    {
        for (gnutls_x509_crt_t c : Certificates)
            gnutls_x509_crt_deinit(c);
    }
};

struct TrustList {
    gnutls_x509_trust_list_t List = nullptr;
    ~TrustList()
    {
        if (List)
            gnutls_x509_trust_list_deinit(List, 1);
    }
};

gnutls_datum_t Datum(const std::string& bytes)
{
    return {reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data())),
            static_cast<unsigned int>(bytes.size())};
}

// The one fault a status stands for, the gravest first: a forgery is
// named as such even when the chain has other faults too, and a
// certificate made for another server is that before anything else, for
// whoever signed it.
CertificateFault FaultOf(unsigned status, gnutls_x509_crt_t own, std::size_t chainLength)
{
    if (status == 0)
        return CertificateFault::None;
    if (status & GNUTLS_CERT_SIGNATURE_FAILURE)
        return CertificateFault::BadSignature;
    if (status & GNUTLS_CERT_UNEXPECTED_OWNER)
        return CertificateFault::WrongHost;
    if (status & GNUTLS_CERT_SIGNER_NOT_FOUND) {
        // Self-issued by name: only which text to show depends on it.
        const bool selfSigned = chainLength == 1 && gnutls_x509_crt_check_issuer(own, own) == 1;
        return selfSigned ? CertificateFault::SelfSigned : CertificateFault::UnknownIssuer;
    }
    if (status & GNUTLS_CERT_EXPIRED)
        return CertificateFault::Expired;
    if (status & GNUTLS_CERT_NOT_ACTIVATED)
        return CertificateFault::NotYetValid;
    return CertificateFault::Unverifiable;
}

// A name as the certificate's maker wrote it, fit to be shown: printable
// ASCII, and not so long that it buries the rest of the message.
std::string Shown(const char* bytes, std::size_t size)
{
    constexpr std::size_t Longest = 80;
    std::string text;
    for (std::size_t i = 0; i < size && text.size() < Longest; ++i)
        text += bytes[i] >= 0x20 && bytes[i] < 0x7f ? bytes[i] : '?';
    return size > Longest ? text + "..." : text;
}

// The server names and addresses the certificate was made for: its
// alternative names, else its common name; a few at most.
std::string CertifiedNames(gnutls_x509_crt_t own)
{
    constexpr unsigned Most = 4;
    std::string names;
    unsigned shown = 0;
    auto add = [&](const std::string& name) {
        if (shown++ < Most)
            names += (names.empty() ? "" : ", ") + name;
    };
    for (unsigned i = 0;; ++i) {
        char name[256];
        std::size_t size = sizeof name;
        const int kind = gnutls_x509_crt_get_subject_alt_name(own, i, name, &size, nullptr);
        if (kind == GNUTLS_E_REQUESTED_DATA_NOT_AVAILABLE)
            break;
        if (kind == GNUTLS_SAN_DNSNAME)
            add(Shown(name, size));
        else if (kind == GNUTLS_SAN_IPADDRESS && size == 4)
            add(std::to_string(static_cast<unsigned char>(name[0])) + "."
                + std::to_string(static_cast<unsigned char>(name[1])) + "."
                + std::to_string(static_cast<unsigned char>(name[2])) + "."
                + std::to_string(static_cast<unsigned char>(name[3])));
        else if (kind < 0 && kind != GNUTLS_E_SHORT_MEMORY_BUFFER)
            break;
    }
    if (shown == 0) {
        char name[256];
        std::size_t size = sizeof name;
        if (gnutls_x509_crt_get_dn_by_oid(own, GNUTLS_OID_X520_COMMON_NAME, 0, 0, name, &size) == 0)
            add(Shown(name, size));
    }
    if (shown > Most)
        names += " and " + std::to_string(shown - Most) + " more";
    return names;
}

// The host of a server key, "host:port".
std::string HostOf(const std::string& server)
{
    return server.substr(0, server.rfind(':'));
}

// Host names know no case.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

bool CertificateVerdict::MayTrust() const
{
    return Fault != CertificateFault::None && Fault != CertificateFault::BadSignature
           && Fault != CertificateFault::Changed && !Fingerprint.empty();
}

std::string ServerKey(const std::string& host, int port)
{
    return host + ":" + std::to_string(port);
}

bool KeepTrustedFingerprint(std::map<std::string, std::string>& trusted, const std::string& server,
                            const std::string& fingerprint)
{
    const std::string own = Lower(server);
    const auto same = trusted.find(server);
    int entries = 0;
    for (const auto& [stored, kept] : trusted)
        entries += Lower(stored) == own;
    if (entries == 1 && same != trusted.end() && same->second == fingerprint)
        return false;
    std::erase_if(trusted, [&](const auto& entry) { return Lower(entry.first) == own; });
    trusted[server] = fingerprint;
    return true;
}

void AddTrustedFingerprints(CertificateTrust& trust, const std::map<std::string, std::string>& trusted,
                            const std::string& host, int port)
{
    // Host names know no case: "Mail.example.org" is the same host as
    // "mail.example.org", and one certificate stands for both.
    const std::string own = Lower(ServerKey(host, port));
    const std::string prefix = Lower(host) + ":";
    for (const auto& [stored, fingerprint] : trusted) {
        const std::string server = Lower(stored);
        if (server == own) {
            trust.TrustedFingerprint = fingerprint;
            trust.AskAnew = fingerprint.empty();
        }
        // The rest all digits: an address that only begins the same
        // (IPv6 has colons) is another host.
        else if (!fingerprint.empty() && server.size() > prefix.size()
                 && server.compare(0, prefix.size(), prefix) == 0
                 && server.find_first_not_of("0123456789", prefix.size()) == std::string::npos)
            trust.HostCertificates.push_back({stored, fingerprint});
    }
}

std::string Sha256Fingerprint(const std::string& der)
{
    gnutls_x509_crt_t crt = nullptr;
    if (gnutls_x509_crt_init(&crt) < 0)
        return {};
    const std::unique_ptr<gnutls_x509_crt_int, decltype(&gnutls_x509_crt_deinit)> owned(
        crt, gnutls_x509_crt_deinit);
    const gnutls_datum_t data = Datum(der);
    if (gnutls_x509_crt_import(crt, &data, GNUTLS_X509_FMT_DER) < 0)
        return {};
    unsigned char digest[32];
    if (gnutls_hash_fast(GNUTLS_DIG_SHA256, der.data(), der.size(), digest) < 0)
        return {};
    static const char hex[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned char byte : digest) {
        if (!text.empty())
            text += ':';
        text += hex[byte >> 4];
        text += hex[byte & 15];
    }
    return text;
}

CertificateVerdict VerifyServerCertificate(const std::vector<std::string>& chain,
                                           const std::string& host, int port,
                                           const CertificateTrust& trust)
{
    CertificateVerdict verdict;
    verdict.Server = ServerKey(host, port);
    verdict.Fault = CertificateFault::Unverifiable;
    if (chain.empty())
        return verdict;
    verdict.Fingerprint = Sha256Fingerprint(chain.front());
    if (verdict.Fingerprint.empty())
        return verdict;

    CertificateList certificates;
    for (const std::string& der : chain) {
        gnutls_x509_crt_t crt = nullptr;
        if (gnutls_x509_crt_init(&crt) < 0)
            return verdict;
        certificates.Certificates.push_back(crt);
        const gnutls_datum_t data = Datum(der);
        if (gnutls_x509_crt_import(crt, &data, GNUTLS_X509_FMT_DER) < 0)
            return verdict;
    }

    TrustList trusted;
    if (gnutls_x509_trust_list_init(&trusted.List, 0) < 0)
        return verdict;
    if (trust.SystemAuthorities)
        gnutls_x509_trust_list_add_system_trust(trusted.List, 0, 0);
    // An unreadable file of the user's simply adds no authority.
    if (!trust.CertificateFile.empty())
        gnutls_x509_trust_list_add_trust_file(trusted.List, trust.CertificateFile.c_str(), nullptr,
                                              GNUTLS_X509_FMT_PEM, 0, 0);

    gnutls_typed_vdata_st checks[2] = {
        {GNUTLS_DT_DNS_HOSTNAME, reinterpret_cast<unsigned char*>(const_cast<char*>(host.c_str())), 0},
        {GNUTLS_DT_KEY_PURPOSE_OID,
         reinterpret_cast<unsigned char*>(const_cast<char*>(GNUTLS_KP_TLS_WWW_SERVER)), 0},
    };
    unsigned status = 0;
    const int rc = gnutls_x509_trust_list_verify_crt2(
        trusted.List, certificates.Certificates.data(),
        static_cast<unsigned>(certificates.Certificates.size()), checks, 2, 0, &status, nullptr);
    if (rc < 0)
        return verdict;
    verdict.Fault = FaultOf(status, certificates.Certificates.front(), chain.size());
    if (verdict.Trusted())
        return verdict;
    if (verdict.Fault == CertificateFault::WrongHost)
        verdict.CertifiedNames = CertifiedNames(certificates.Certificates.front());
    JudgeByUserTrust(verdict, trust);
    return verdict;
}

void JudgeByUserTrust(CertificateVerdict& verdict, const CertificateTrust& trust)
{
    // Asked anew after a renewal the player accepted: the certificate he
    // has just trusted at another port of the host needs no second question,
    // and becomes this port's own.
    const auto presented = [&](const TrustedCertificate& trusted) {
        return trusted.Fingerprint == verdict.Fingerprint;
    };
    if (trust.AskAnew) {
        if (std::any_of(trust.HostCertificates.begin(), trust.HostCertificates.end(), presented)) {
            verdict.Fault = CertificateFault::None;
            verdict.TakenFromHost = true;
        }
        return;
    }
    // Not proven by an authority: only the one certificate the user trusted
    // for this server, or for another mail port of this host, will do.
    const bool ownTrust = !trust.TrustedFingerprint.empty();
    const std::vector<TrustedCertificate> trustedHere =
        ownTrust ? std::vector<TrustedCertificate>{{verdict.Server, trust.TrustedFingerprint}}
                 : trust.HostCertificates;
    if (trustedHere.empty())
        return;
    if (std::any_of(trustedHere.begin(), trustedHere.end(), presented)) {
        verdict.Fault = CertificateFault::None;
        return;
    }
    verdict.Fault = CertificateFault::Changed;
    verdict.TrustedFingerprint = trustedHere.front().Fingerprint;
    if (!ownTrust)
        verdict.TrustedElsewhere = trustedHere.front().Server;
}

std::string ShownFingerprint(const std::string& fingerprint)
{
    constexpr int PairsAGroup = 8;
    std::string shown;
    int pairs = 0;
    for (const char c : fingerprint) {
        if (c == ':' && ++pairs % PairsAGroup == 0)
            shown += ' ';
        else
            shown += c;
    }
    return shown;
}

std::string RefusalText(const CertificateVerdict& verdict)
{
    const std::string of = "The certificate of " + verdict.Server;
    switch (verdict.Fault) {
    case CertificateFault::None:
        return {};
    case CertificateFault::UnknownIssuer:
        return of + " is not signed by an authority this computer trusts.";
    case CertificateFault::SelfSigned:
        return of + " is signed by the server itself, not by an authority this computer trusts.";
    case CertificateFault::BadSignature:
        return of + " has a signature that does not match its issuer: it may be forged.";
    case CertificateFault::Expired:
        return of + " has expired.";
    case CertificateFault::NotYetValid:
        return of + " is not valid yet.";
    case CertificateFault::WrongHost:
        return of + " was made for another server name: for "
               + (verdict.CertifiedNames.empty() ? "no name" : verdict.CertifiedNames) + ", not for "
               + HostOf(verdict.Server) + ".";
    case CertificateFault::Changed: {
        // Trusted at another port of the host, it was never trusted here:
        // nothing here changed since.
        const std::string what =
            verdict.TrustedElsewhere.empty()
                ? " has changed since you trusted it."
                : " is not the one you trusted for " + HostOf(verdict.Server) + " (at its port "
                      + verdict.TrustedElsewhere.substr(verdict.TrustedElsewhere.rfind(':') + 1) + ").";
        return of + what + " Trusted: " + ShownFingerprint(verdict.TrustedFingerprint)
               + ". Now: " + ShownFingerprint(verdict.Fingerprint) + ". " + ChangedCertificateAdvice;
    }
    case CertificateFault::Unverifiable:
        break;
    }
    return of + " cannot be verified.";
}

} // namespace MailSupport
