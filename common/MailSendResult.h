// SPDX-License-Identifier: LicenseRef-Corvantis
// The outcome of sending one e-mail, as the e-mail library reports it through its export, and the
// sentence that tells the user what failed. The transfer library's own words go to the exception log
// only; the sentence names the server and, where the server refused one, the address.
#pragma once

#include "platform/MessageText.h"

#include <QString>

namespace cv {

enum class MailSendResult {
    Sent = 0,
    LoginRefused = 1,
    NotReached = 2,       // no connection to host:port (nothing listening, unknown name)
    SenderRefused = 3,    // the server refused MAIL FROM
    RecipientRefused = 4, // the server refused a RCPT TO
    TimedOut = 5,         // the server stopped answering
    InvalidAddress = 6,   // an address that could change the SMTP dialogue or a header, or none at all
    Failed = 7,           // anything else; the details are in the exception log
};

// The result of a number the export returned; an unknown number counts as Failed.
MailSendResult MailSendResultOf(int code);

// The user's sentence for a failed send: the server as host:port, `address` the refused (or unusable)
// address. Empty for Sent.
MessageText MailSendFailureMessage(MailSendResult result, const QString& host, int port,
                                   const QString& address);

} // namespace cv
