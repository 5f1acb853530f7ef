// SPDX-License-Identifier: LicenseRef-Corvantis
// The server-name maintenance of the wizard: whether a server name leads to this machine, and the
// writing of "Hálózat" and "Kiszolgáló" into the chosen program's key.
#pragma once

#include <QString>

namespace cv::dbmaint {

class ServerNameCheck {
public:
    // True when the name leads to this machine: empty, beginning with ".", "(local)" (the embedded
    // server), a socket folder, a loopback name or address, or the host part equal (letter case aside)
    // to this computer's name or one of its addresses. The host is compared whole: "pc" is not
    // "pc2-server".
    static bool IsLocal(const QString& serverName);
    // "Hálózat": 1 for this machine, 2 for another one.
    static int NetworkValue(const QString& serverName) { return IsLocal(serverName) ? 1 : 2; }
    // A name the connection text could misread (";", quotes, line breaks, longer than 100): the
    // sentence that says so, else empty.
    static QString Refusal(const QString& serverName);
};

} // namespace cv::dbmaint
