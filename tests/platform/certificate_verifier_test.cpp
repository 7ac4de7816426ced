// Server certificates against an authority of the test's own making: the
// whole chain is verified, every fault is named apart, and a certificate
// the user trusted passes while another one in its place is refused.
#include "platform/certificate_verifier.h"
#include "tests/platform/test_certificates.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cctype>

namespace MailTesting {
namespace {

using MailSupport::CertificateFault;
using MailSupport::CertificateTrust;
using MailSupport::VerifyServerCertificate;

const char* const Host = "mail.marrowdale.test";

TestCertificateSpec Authority(const char* name)
{
    TestCertificateSpec spec;
    spec.CommonName = name;
    spec.Authority = true;
    return spec;
}

TestCertificateSpec Server(const std::string& name)
{
    TestCertificateSpec spec;
    spec.CommonName = name;
    spec.Names = {name};
    spec.Addresses = {"127.0.0.1"};
    return spec;
}

class CertificateVerifierTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        trust.CertificateFile = folder.filePath("authorities.pem").toStdString();
        ASSERT_TRUE(WriteText(trust.CertificateFile, root->Pem()));
    }
    std::vector<std::string> Chain(const TestCertificate& own) const
    {
        return {own.Der(), intermediate->Der()};
    }

    QTemporaryDir folder;
    CertificateTrust trust;
    std::unique_ptr<TestCertificate> root = TestCertificate::Make(Authority("Marrowdale Test Root"));
    std::unique_ptr<TestCertificate> intermediate =
        TestCertificate::Make(Authority("Marrowdale Test Mail CA"), root.get());
    std::unique_ptr<TestCertificate> leaf = TestCertificate::Make(Server(Host), intermediate.get());
};

TEST_F(CertificateVerifierTest, EachFaultIsRefusedWithItsOwnReason)
{
    auto mallory = TestCertificate::Make(Authority("Mallory"));
    // Names the real intermediate as its issuer; signed with another key.
    auto forged = TestCertificate::Make(Server(Host), intermediate.get(), mallory.get());
    TestCertificateSpec expiredSpec = Server(Host);
    expiredSpec.NotBefore = std::chrono::hours(-48);
    expiredSpec.NotAfter = std::chrono::hours(-24);
    auto expired = TestCertificate::Make(expiredSpec, intermediate.get());
    TestCertificateSpec earlySpec = Server(Host);
    earlySpec.NotBefore = std::chrono::hours(24);
    earlySpec.NotAfter = std::chrono::hours(48);
    auto early = TestCertificate::Make(earlySpec, intermediate.get());
    auto otherRoot = TestCertificate::Make(Authority("Another Root"));
    auto otherIntermediate =
        TestCertificate::Make(Authority("Marrowdale Test Mail CA"), otherRoot.get());
    auto strangers = TestCertificate::Make(Server(Host), otherIntermediate.get());
    auto selfSigned = TestCertificate::Make(Server(Host));

    struct Case {
        const char* name;
        std::vector<std::string> chain;
        std::string host;
        CertificateFault fault;
        const char* words;
    };
    const Case cases[] = {
        {"valid chain", Chain(*leaf), Host, CertificateFault::None, ""},
        {"valid chain, by address", Chain(*leaf), "127.0.0.1", CertificateFault::None, ""},
        {"forged leaf, real intermediate", Chain(*forged), Host, CertificateFault::BadSignature,
         "may be forged"},
        {"wrong host", Chain(*leaf), "imap.elsewhere.test", CertificateFault::WrongHost,
         "another server name"},
        {"expired", Chain(*expired), Host, CertificateFault::Expired, "has expired"},
        {"not yet valid", Chain(*early), Host, CertificateFault::NotYetValid, "not valid yet"},
        {"unknown issuer",
         {strangers->Der(), otherIntermediate->Der()},
         Host,
         CertificateFault::UnknownIssuer,
         "not signed by an authority"},
        {"intermediate left out",
         {leaf->Der()},
         Host,
         CertificateFault::UnknownIssuer,
         "not signed by an authority"},
        {"self-signed",
         {selfSigned->Der()},
         Host,
         CertificateFault::SelfSigned,
         "signed by the server itself"},
        {"not a certificate", {"garbage"}, Host, CertificateFault::Unverifiable, "cannot be verified"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto verdict = VerifyServerCertificate(c.chain, c.host, 993, trust);
        EXPECT_EQ(verdict.Fault, c.fault);
        const std::string text = MailSupport::RefusalText(verdict);
        EXPECT_NE(text.find(c.words), std::string::npos) << text;
        if (c.fault != CertificateFault::None) {
            EXPECT_NE(text.find(c.host + ":993"), std::string::npos) << text;
        }
    }
}

TEST_F(CertificateVerifierTest, TheOwnFileOfAuthoritiesIsWhatVouchesForTheChain)
{
    EXPECT_TRUE(VerifyServerCertificate(Chain(*leaf), Host, 993, trust).Trusted());
    trust.CertificateFile = folder.filePath("missing.pem").toStdString();
    EXPECT_EQ(VerifyServerCertificate(Chain(*leaf), Host, 993, trust).Fault,
              CertificateFault::UnknownIssuer);
}

TEST_F(CertificateVerifierTest, OnlyTheCertificateTheUserTrustedPasses)
{
    auto selfSigned = TestCertificate::Make(Server(Host));
    auto another = TestCertificate::Make(Server(Host));
    const auto first = VerifyServerCertificate({selfSigned->Der()}, Host, 993, trust);
    ASSERT_TRUE(first.MayTrust());
    ASSERT_EQ(first.Fingerprint.size(), 32u * 3 - 1);
    EXPECT_EQ(first.Server, std::string(Host) + ":993");

    trust.TrustedFingerprint = first.Fingerprint;
    EXPECT_TRUE(VerifyServerCertificate({selfSigned->Der()}, Host, 993, trust).Trusted());

    const auto changed = VerifyServerCertificate({another->Der()}, Host, 993, trust);
    EXPECT_EQ(changed.Fault, CertificateFault::Changed);
    EXPECT_FALSE(changed.MayTrust());
    const std::string text = MailSupport::RefusalText(changed);
    EXPECT_NE(text.find("changed"), std::string::npos) << text;
    EXPECT_NE(text.find(MailSupport::ShownFingerprint(first.Fingerprint)), std::string::npos) << text;
    EXPECT_NE(text.find(MailSupport::ShownFingerprint(changed.Fingerprint)), std::string::npos) << text;

    // A forgery is never offered to trust; a chain an authority proves
    // needs no remembered certificate.
    auto mallory = TestCertificate::Make(Authority("Mallory"));
    auto forged = TestCertificate::Make(Server(Host), intermediate.get(), mallory.get());
    trust.TrustedFingerprint.clear();
    EXPECT_FALSE(VerifyServerCertificate(Chain(*forged), Host, 993, trust).MayTrust());
    trust.TrustedFingerprint = first.Fingerprint;
    EXPECT_TRUE(VerifyServerCertificate(Chain(*leaf), Host, 993, trust).Trusted());
}

std::string Capitals(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// One mail host, one certificate, as SSH keeps one key per host: the one
// trusted at its inbox port is trusted at its sending port too, and another
// one at either port is refused as changed, never asked about as new; only
// at another host is a certificate met for the first time.
TEST_F(CertificateVerifierTest, TheCertificateTrustedForAHostIsTheOneForAllItsPorts)
{
    auto a = TestCertificate::Make(Server(Host));
    auto b = TestCertificate::Make(Server(Host));
    const std::string fingerprintA = VerifyServerCertificate({a->Der()}, Host, 1000, trust).Fingerprint;
    const std::string fingerprintB = VerifyServerCertificate({b->Der()}, Host, 1000, trust).Fingerprint;
    const std::map<std::string, std::string> trusted{{std::string(Host) + ":1000", fingerprintA},
                                                     {"mail.marrowdale.test.example:25", fingerprintB}};
    // What a changed certificate's refusal says: only where the port's own
    // trust changed has anything changed since the player trusted it.
    const std::string sinceTrusted = "has changed since you trusted it.";
    const std::string trustedAtInbox =
        "is not the one you trusted for " + std::string(Host) + " (at its port 1000).";
    struct Case {
        const char* what;
        const TestCertificate& presented;
        std::string host;
        int port;
        CertificateFault fault;
        std::string words;
    };
    const Case cases[] = {
        {"A at the port trusted", *a, Host, 1000, CertificateFault::None, ""},
        {"B at the port trusted", *b, Host, 1000, CertificateFault::Changed, sinceTrusted},
        {"A at the host's other port", *a, Host, 2000, CertificateFault::None, ""},
        {"B at the host's other port", *b, Host, 2000, CertificateFault::Changed, trustedAtInbox},
        {"B at another host", *b, "127.0.0.1", 2000, CertificateFault::SelfSigned, ""},
        {"B at the host's other port, named in capitals", *b, Capitals(Host), 2000,
         CertificateFault::Changed,
         "is not the one you trusted for " + Capitals(Host) + " (at its port 1000)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CertificateTrust asked;
        asked.CertificateFile = trust.CertificateFile;
        MailSupport::AddTrustedFingerprints(asked, trusted, c.host, c.port);
        const auto verdict = VerifyServerCertificate({c.presented.Der()}, c.host, c.port, asked);
        EXPECT_EQ(verdict.Fault, c.fault);
        EXPECT_EQ(verdict.MayTrust(), c.fault == CertificateFault::SelfSigned);
        if (c.fault != CertificateFault::Changed)
            continue;
        // Both fingerprints, the warning and the way to accept a renewal.
        EXPECT_EQ(verdict.TrustedFingerprint, fingerprintA);
        const std::string text = MailSupport::RefusalText(verdict);
        for (const std::string& words :
             {c.words, MailSupport::ShownFingerprint(fingerprintA),
              MailSupport::ShownFingerprint(fingerprintB), std::string("may be an attack"),
              MailSupport::ForgetCertificatesCaption})
            EXPECT_NE(text.find(words), std::string::npos) << text;
        EXPECT_EQ(text.find(c.words == sinceTrusted ? trustedAtInbox : sinceTrusted), std::string::npos)
            << text;
        EXPECT_EQ(text.find("The certificate of " + c.host + ":" + std::to_string(c.port) + " "), 0u)
            << text;
    }

    // The player forgot what he trusted at one port, to accept a renewal:
    // there the certificate is asked about as new; the host's other ports
    // still hold to the one trusted.
    std::map<std::string, std::string> renewing = trusted;
    renewing[std::string(Host) + ":2000"] = "";
    for (const auto& [port, fault] :
         {std::pair{2000, CertificateFault::SelfSigned}, std::pair{3000, CertificateFault::Changed}}) {
        CertificateTrust asked;
        MailSupport::AddTrustedFingerprints(asked, renewing, Host, port);
        EXPECT_EQ(VerifyServerCertificate({b->Der()}, Host, port, asked).Fault, fault) << port;
    }
    // The certificate the host's other port holds needs no second question,
    // and is to be kept as this port's own.
    CertificateTrust renewed;
    MailSupport::AddTrustedFingerprints(renewed, renewing, Host, 2000);
    const auto taken = VerifyServerCertificate({a->Der()}, Host, 2000, renewed);
    EXPECT_TRUE(taken.Trusted());
    EXPECT_TRUE(taken.TakenFromHost);

    // Trusted at two ports before one certificate stood for the host, both
    // still pass at a third.
    std::map<std::string, std::string> both = trusted;
    both[std::string(Host) + ":2000"] = fingerprintB;
    for (const TestCertificate* presented : {a.get(), b.get()}) {
        CertificateTrust asked;
        MailSupport::AddTrustedFingerprints(asked, both, Host, 3000);
        EXPECT_TRUE(VerifyServerCertificate({presented->Der()}, Host, 3000, asked).Trusted());
    }
}

// A certificate made for another server says whom it was made for, whoever
// signed it: an authority, or nobody this computer trusts.
TEST_F(CertificateVerifierTest, ACertificateForAnotherNameSaysWhichNameItWasMadeFor)
{
    auto selfSigned = TestCertificate::Make(Server(Host));
    for (const std::vector<std::string>& chain :
         {Chain(*leaf), std::vector<std::string>{selfSigned->Der()}}) {
        const auto verdict = VerifyServerCertificate(chain, "imap.elsewhere.test", 993, trust);
        EXPECT_EQ(verdict.Fault, CertificateFault::WrongHost);
        EXPECT_TRUE(verdict.MayTrust());
        const std::string text = MailSupport::RefusalText(verdict);
        EXPECT_NE(text.find("was made for another server name: for mail.marrowdale.test"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("127.0.0.1"), std::string::npos) << text;
        EXPECT_NE(text.find("not for imap.elsewhere.test."), std::string::npos) << text;
        EXPECT_EQ(text.find("authority"), std::string::npos) << text;
    }
}

} // namespace
} // namespace MailTesting
