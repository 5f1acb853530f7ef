// SPDX-License-Identifier: LicenseRef-Corvantis
// Saves new printer schemes as the scheme editor does, for the test of two programs saving at once:
//   cv_scheme_saver <settings root> <program identifier> <name prefix> <count>
#include "platform/Registry.h"
#include "printing/schemes/PrinterSchemes.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5)
        return 2;
    cv::Registry::setSettingsRoot(args[1]);
    const int count = args[4].toInt();
    for (int i = 1; i <= count; ++i) {
        cv::TNyomtatoSema scheme;
        scheme.Neve = args[3] + QString::number(i);
        if (cv::StorePrinterScheme(args[2], scheme, QString()).isEmpty()) {
            std::fprintf(stderr, "no free key for %s\n", qPrintable(scheme.Neve));
            return 1;
        }
    }
    return 0;
}
