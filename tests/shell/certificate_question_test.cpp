// The question about a certificate no authority vouches for: the server,
// the reason and the fingerprint, answered with "Trust this certificate"
// or Cancel; Enter and Escape do not trust.
#include "shell/certificate_question.h"
#include "tests/shell/shell_test_support.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using MailSupport::CertificateQuestion;

// Each case gives the question a different answer through the scripted host, and all four must
// show the same texts; only the click on the trust button makes AskToTrustCertificate return true.
TEST(CertificateQuestionTest, ShowsServerReasonAndFingerprint)
{
    TestSupport::EnsureQtApp();
    TestSupport::ScriptedHost host;
    // The last three fields of the verdict stay empty. The reason label is compared with
    // RefusalText of this same verdict, not with fixed words.
    const MailSupport::CertificateVerdict refused{
        MailSupport::CertificateFault::SelfSigned,
        "mail.example.org:993",
        "3F:A2:9C:01:5D:E7:44:B8:0A:6B:C3:19:F2:8E:77:D0:52:1C:AE:39:64:0F:B5:8D:E1:27:9A:C6:03:4B:F8:DE",
        {},
        {},
        {}};
    struct Case {
        const char* name;
        std::function<void(CertificateQuestion&)> answer;
        bool trusted;
    };
    const Case cases[] = {
        {"trusted", [](CertificateQuestion& q) { q.TrustButton->click(); }, true},
        {"cancelled", [](CertificateQuestion& q) { q.CancelButton->click(); }, false},
        {"enter", [](CertificateQuestion& q) { QTest::keyClick(&q, Qt::Key_Return); }, false},
        {"escape", [](CertificateQuestion& q) { QTest::keyClick(&q, Qt::Key_Escape); }, false},
    };
    // Filled on the first case only, so the saved picture shows the question before any answer was
    // given.
    std::optional<QString> shot;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fingerprint is 32 colon-joined pairs, 95 characters; the expected label keeps
        // characters 0 to 46 (sixteen pairs), drops the colon at 47 and puts the rest, from 48 on,
        // on a second line.
        QString reason, fingerprint, trust;
        // The host runs this on the window the call shows; the labels are read before the answer,
        // which ends the question.
        host.Script = [&](QWidget& window) {
            auto* question = qobject_cast<CertificateQuestion*>(&window);
            ASSERT_NE(question, nullptr);
            reason = question->Reason->text();
            fingerprint = question->Fingerprint->text();
            trust = question->TrustButton->text();
            if (!shot)
                shot = ShellTesting::SaveScreenshot(*question, QStringLiteral("certificate-question"));
            c.answer(*question);
        };
        // After the answer, the host must not report the window as left open.
        EXPECT_EQ(MailSupport::AskToTrustCertificate(refused), c.trusted);
        EXPECT_FALSE(host.LeftOpen);
        EXPECT_EQ(trust, QStringLiteral("Trust this certificate"));
        EXPECT_EQ(reason, QString::fromStdString(MailSupport::RefusalText(refused)));
        // The fingerprint in two halves, one a line.
        EXPECT_EQ(fingerprint, QString::fromStdString(refused.Fingerprint.substr(0, 47) + "\n"
                                                      + refused.Fingerprint.substr(48)));
    }
    // Guards the dereference below; at least one case must have reached the script.
    ASSERT_TRUE(shot.has_value());
    std::printf("screenshot: %s\n", qPrintable(*shot));
}

} // namespace
