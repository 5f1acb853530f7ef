// SPDX-License-Identifier: LicenseRef-Corvantis
// The removal program: purger <regid> [-I<id>] [-L<n>], run by an uninstaller. It ends with 0.
#include "common/WindowPlacement.h"
#include "platform/LocalServer.h"
#include "tools/purger/Purger.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    cv::InstallWindowPlacement(&app);
    cv::purger::Purger purger;
    purger.StartRemoval(app.arguments().mid(1));
    cv::LocalServer::releaseEmbeddedUse();
    return 0;
}
