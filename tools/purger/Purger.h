// SPDX-License-Identifier: LicenseRef-Corvantis
// The removal program that an uninstaller runs: "purger <regid> [-I<id>] [-L<n>]" reads the
// installation's machine settings and, when its databases are on this machine and the user agrees,
// removes them as the server's administrator: the company schemas the system schema's EVEK names,
// the system schema and the installation's three roles, in one transaction, after the roles' sessions
// were ended. A failure changes nothing and is shown.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace cv::purger {

class Purger {
public:
    // The whole run; every outcome ends in 0, as the uninstaller expects.
    int StartRemoval(const QStringList& arguments);

    int Language() const { return m_language; }
    // Asks for the server administrator's password (the password window by default); false on Cancel.
    std::function<bool(const QString& userName, QString& password)> AskPassword;
    // Whether a wait window shows during the removal (tests leave it hidden).
    bool ShowWaitWindow = true;

private:
    QString text(const char* key) const;
    void showError(const char* key, const QString& text);
    bool askPassword(const QString& userName, QString& password);

    int m_language = 1;
};

} // namespace cv::purger
