/*
 * Builds the verifier that VMime's TLS connections call. ChainVerifier copies the account once. On
 * each verification it adds the fingerprints the shared slot has gathered from earlier
 * connections, so later checks trust what an earlier one took from the host.
 */
#include "platform/mail_certificate_check.h"

#include <vmime/vmime.hpp>

namespace MailSupport {
namespace {

class ChainVerifier : public vmime::security::cert::certificateVerifier {
public:
    ChainVerifier(const MailAccount& account, int port, std::shared_ptr<CertificateRefusalSlot> slot)
        : account_(account), port_(port), slot_(std::move(slot))
    {
    }

    void verify(std::shared_ptr<vmime::security::cert::certificateChain> chain,
                const vmime::string& hostname) override
    {
        std::vector<std::string> ders;
        // A null chain gives an empty list, which is still handed to the check.
        for (std::size_t i = 0; chain && i < chain->getCount(); ++i) {
            const vmime::byteArray der = chain->getAt(i)->getEncoded();
            ders.emplace_back(der.begin(), der.end());
        }
        // A copy, so the account's own map stays as it was loaded.
        std::map<std::string, std::string> trusted = account_.TrustedServerCertificates;
        for (const auto& [server, fingerprint] : slot_->TakenFromHost)
            KeepTrustedFingerprint(trusted, server, fingerprint);
        CertificateTrust trust;
        trust.CertificateFile = account_.TrustedCertificateFile;
        AddTrustedFingerprints(trust, trusted, hostname, port_);
        CertificateVerdict verdict = VerifyServerCertificate(ders, hostname, port_, trust);
        // Recorded in the slot, this fingerprint is folded in at the loop above on later
        // verifications by the same service.
        if (verdict.TakenFromHost)
            slot_->TakenFromHost[verdict.Server] = verdict.Fingerprint;
        if (verdict.Trusted())
            return;
        // The text is taken before the verdict is moved into the slot.
        const std::string text = RefusalText(verdict);
        slot_->Refused = std::move(verdict);
        throw vmime::security::cert::certificateException(text);
    }

private:
    MailAccount account_;
    int port_;
    std::shared_ptr<CertificateRefusalSlot> slot_;
};

} // namespace

std::shared_ptr<vmime::security::cert::certificateVerifier>
MakeCertificateVerifier(const MailAccount& account, int port,
                        std::shared_ptr<CertificateRefusalSlot> slot)
{
    return std::make_shared<ChainVerifier>(account, port, std::move(slot));
}

} // namespace MailSupport
