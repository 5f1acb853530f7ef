// SPDX-License-Identifier: LicenseRef-Corvantis
// The reminder letter by e-mail: the letter as a PDF attachment, the body the HTML file of the
// program's language in the host's data folder (email_LAN<n>.htm, else email.htm), the subject the template's
// name (the reminder's own title when the template was deleted meanwhile), sent in-process through the e-mail
// library's export PostmanesEredmeny, so the SMTP password never stands on a command line. The account is the
// company's (MSERVERNEV, MPORT, SMTP_USER; the password kept on this machine, common/KeptPassword), the
// sender the workstation's (MFELADO, MADDR).
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace cv {
class DbConnection;
}

namespace dunning {

class TDunningNyomtatasForm;

struct MailAccount {
    QString server;
    int port = 587;
    QString user;
    QString password;
    QString senderName;
    QString senderAddress;
};

// The company's account and the workstation's sender.
MailAccount ReadMailAccount();
// The company's account in one transaction (authentication on exactly when a user is named; the
// password kept on this machine, an older version's settings row removed), then the workstation's
// sender. The bulk e-mail of the customer list reads the same settings.
void WriteMailAccount(cv::DbConnection& connection, const MailAccount& account);

// The export PostmanesEredmeny of the e-mail library (the signature of modules/postman/postman.h): the
// send that returns what failed; null when the library cannot be loaded.
using PostmanesFunction = int (*)(const char*, int, const char*, const char*, const char* const*,
                                  const char* const*, int, const char* const*, int, const char* const*, int,
                                  const char*, const char* const*, int, const char* const*, int,
                                  unsigned char, unsigned char, const char*, const char*, char*, int);
PostmanesFunction LoadPostmanes();

// Sends the first reminder of the print form after KERDES_MAIL to the customer's name and address;
// refuses, naming what is missing, before anything is sent when the recipient's address, the server,
// the sender's address or email.htm is missing. Every outcome is told in a message: a failed send says
// what failed (the server not reached at host:port, the login, the sender or the recipient refused, a
// time-out). True when the server took the message.
bool MailReminder(TDunningNyomtatasForm& print);

} // namespace dunning
