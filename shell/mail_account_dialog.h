#pragma once
// The mail log-on dialog: what the mail system asks when the program signs
// on and no account is set. Either an internet account (inbox server over
// IMAP or POP3, outgoing SMTP server, ports, security, log-on, own name and
// address) or the local post office that two players on one machine share.
// Cancel leaves the program off-line, as a refused log-on does.

#include "foundation/answering_dialog.h"
#include "platform/mail_account.h"
#include "shell/mail_account_fields.h"

#include <QSize>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QScrollArea;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace MailSupport {

// Enter is OK; Escape and closing are Cancel.
class MailAccountDialog : public Support::AnsweringDialog<Support::DialogAnswer> {
    Q_OBJECT
public:
    explicit MailAccountDialog(const MailAccount& account);

    // The fields as values.
    MailAccountFields Fields() const;
    // The account as the fields now describe it; what the dialog does not
    // show stays as it was given.
    MailAccount Account() const;
    // The first reason the fields cannot be used yet; empty when there is
    // none.
    QString Problem() const;
    // The reason shown beside a field; empty when none is shown.
    QString ReasonBeside(const QWidget* field) const;
    // The post office folder the fields name, whole: what the other
    // player must enter too.
    QString PostOfficePath() const;
    // Sizes the dialog for a screen `available` pixels high, its window
    // frame included: the whole dialog where it fits, else the fields
    // scroll above the refusal row and the buttons. The dialog does this
    // for its own screen as it is made.
    void FitScreenHeight(int available);

    // Asked before a post office folder that does not exist is made
    // (`inUse`: the saved account's own, gone since); true: make it. The
    // program's message box unless a test answers.
    std::function<bool(const QString& folder, bool inUse)> ConfirmCreateFolder;
    // Called when Create is about to make anew the saved account's folder
    // that went, and once it has: the program settles the moves that
    // waited in it.
    // False at Making when the moves could not be marked: nothing is made.
    std::function<bool(const QString& folder, FolderRenewal step)> FolderMadeAnew;
    // Asked once before OK keeps an account whose password would cross
    // the network unencrypted; true: keep it. The program's message box
    // unless a test answers.
    std::function<bool()> ConfirmUnencrypted;

    QRadioButton* InternetMail;
    QRadioButton* PostOffice;
    QGroupBox* InboxGroup;
    QLineEdit* InboxServer;
    QComboBox* InboxKind;     // "IMAP", "POP3"
    QSpinBox* InboxPort;      // 0: the usual port
    QComboBox* InboxSecurity; // "None", "STARTTLS", "TLS"
    // Beside a security "None" that would send the password in clear.
    QLabel* InboxSecurityWarning;
    QGroupBox* SmtpGroup;
    QLineEdit* SmtpServer;
    QSpinBox* SmtpPort;
    QComboBox* SmtpSecurity;
    QLabel* SmtpSecurityWarning;
    QCheckBox* SmtpAuthentication;
    QLineEdit* UserName;
    QLineEdit* Password;
    // Beside the password while no keyring answers: where a password is
    // kept, or that it could not be read.
    QLabel* PasswordPlaceText;
    QLineEdit* DisplayName;
    QLineEdit* Address;
    QLineEdit* PostOfficeFolder;
    // "The other player enters this same folder: ...".
    QLabel* PostOfficePathText;
    // Ticked by the player to accept a renewed server certificate: the
    // ones he trusted are forgotten at OK. Only while there are any.
    QCheckBox* ForgetCertificates;
    // Why signing on with the account failed, in room enough for a
    // changed certificate's refusal with both its fingerprints.
    QLabel* ProblemText;
    // Holds ProblemText, scrolling what does not fit its room.
    QScrollArea* ProblemArea;
    // Holds every field above ProblemArea; they scroll when the screen has
    // no room for them all, and the buttons stay in sight.
    QScrollArea* BodyArea;
    QPushButton* OkButton;
    QPushButton* CancelButton;

public slots:
    void OkButton_Click();
    void CancelButton_Click();

protected:
    void EnterPressed() override;
    void EscapePressed() override;

private:
    // A field and the label its reason shows in: beside it, or the line
    // kept at the foot of its group of server fields.
    struct ReasonLabel {
        AccountField Field;
        QWidget* Widget;
        QLabel* Label;
        QString Shown; // the field's own reason shown there
    };
    void ShowMode();
    void ShowSecurityWarnings();
    void ShowReasons(const std::vector<FieldReason>& reasons);
    QWidget* WithReason(QWidget* widget, AccountField field);
    // The line at the foot of a server group for its fields' reasons.
    QLabel* GroupReason(QWidget* group, std::vector<std::pair<QWidget*, AccountField>> fields);
    MailAccount given_;
    std::vector<ReasonLabel> reasons_;
    // The fields' own height and the whole dialog's size, unscrolled.
    int fieldsHeight_ = 0;
    QSize wholeSize_;
};

// Beside the password while no keyring answers; the words the user is
// told them in after OK, too.
inline const QString PasswordInFileNote =
    QStringLiteral("Kept in Marrowdale's own settings file: no keyring answered");

// Beside the password when the account's password is in a keyring that did
// not answer: not read, and typed here it is kept in the settings file.
inline const QString PasswordNotReadNote =
    QStringLiteral("Not read: no keyring answered. Typed here, it is kept in the settings file");

// Tells the user, in the dialog's own words, that the password he confirmed
// is kept in the settings file: no keyring answered as it was kept, though
// one had when the dialog opened and so it said nothing of it.
void TellPasswordKeptInFile();

// Shows the dialog modally (mail polling paused meanwhile) with the fields
// filled from `current` and `failure` (why signing on with it failed) shown
// under them; the account the user confirmed, or nothing after Cancel.
// `madeAnew` is the dialog's FolderMadeAnew.
std::optional<MailAccount>
AskForMailAccount(const MailAccount& current, const QString& failure = {},
                  std::function<bool(const QString& folder, FolderRenewal step)> madeAnew = {});

} // namespace MailSupport
