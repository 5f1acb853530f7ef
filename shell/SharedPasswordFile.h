// SPDX-License-Identifier: LicenseRef-Corvantis
// The shared password of the ordinary users' login, for a further workstation of an installation:
// the first workstation's set-up made it and keeps it in its machine settings; the administrator
// writes it into a file (szamla_install --write-shared-password-file FILE), which the other
// workstation's installer reads (--shared-password-file FILE).
#pragma once

#include <QString>

namespace cv {

// Writes this workstation's shared password into `path`, created readable by this user only (an
// existing file is made so before the password goes in; a symbolic link is not followed), once
// the server has taken `administratorPassword` for the administrator's login and the shared
// password for the ordinary users' one. Gives an empty text, or why nothing was written.
QString WriteSharedPasswordFile(const QString& path, const QString& administratorPassword);

} // namespace cv
