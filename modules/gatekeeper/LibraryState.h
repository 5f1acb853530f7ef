// SPDX-License-Identifier: LicenseRef-Corvantis
// What the library keeps between calls, one copy per loaded library: the service login, the
// registry root, the host's application window, the language codes of the last window call and the
// administrator-session flag.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace gatekeeper {

struct LibraryState {
    QString serviceLogin;
    QString servicePassword;
    QString registryRoot;
    QPointer<QWidget> hostWindow;
    QString currentLanguage;
    QString defaultLanguage;
    bool adminSession = false;

    static LibraryState& instance();
};

} // namespace gatekeeper
