// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/MailSendResult.h"

#include "common/Messages.h"

namespace cv {

// Turns the number a mail send returned into a result, and that result into the sentence shown to
// the user. The range check makes the cast yield a named value: 6 stays InvalidAddress, while -1
// or 8 becomes Failed.
MailSendResult MailSendResultOf(int code) {
    if (code < int(MailSendResult::Sent) || code > int(MailSendResult::Failed))
        return MailSendResult::Failed;
    return MailSendResult(code);
}

MessageText MailSendFailureMessage(MailSendResult result, const QString& host, int port,
                                   const QString& address) {
    // The port is passed as plain digits, so 2525 stays "2525" without a group separator.
    const QString portText = QString::number(port);
    switch (result) {
    case MailSendResult::Sent:
        return {};
    case MailSendResult::LoginRefused:
        return Msg::MSG_SMTP_BEJELENTKEZES_ELUTASITVA.arg(host, portText);
    case MailSendResult::NotReached:
        return Msg::MSG_SMTP_NEM_ELERHETO.arg(host, portText);
    case MailSendResult::SenderRefused:
        return Msg::MSG_SMTP_FELADO_ELUTASITVA.arg(host, portText, address);
    case MailSendResult::RecipientRefused:
        return Msg::MSG_SMTP_CIMZETT_ELUTASITVA.arg(host, portText, address);
    case MailSendResult::TimedOut:
        return Msg::MSG_SMTP_IDOTULLEPES.arg(host, portText);
    case MailSendResult::InvalidAddress:
        return Msg::MSG_SMTP_HIBAS_CIM.arg(address);
    // Failed leaves the switch so that the general sentence below also covers a value outside the
    // enum.
    case MailSendResult::Failed:
        break;
    }
    return Msg::MSG_SMTP_HIBA.arg(host, portText);
}

} // namespace cv
