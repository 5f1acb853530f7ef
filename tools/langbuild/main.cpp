// SPDX-License-Identifier: LicenseRef-Corvantis
// Makes the installation's language file from the language source:
//   langbuild <lang folder> <Lang.csv>
// Every error names its file and line; with any error no file is written and the build fails.
#include "common/LangSource.h"
#include "tools/langbuild/CatalogueTexts.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: langbuild <lang folder> <Lang.csv>\n");
        return 2;
    }
    cv::lang::LangSource source;
    source.addFolder(args[0]);
    source.fillFromCatalogue([](const QString& key) { return cv::lang::CatalogueTexts().value(key); });
    const QByteArray csv = source.errors().isEmpty() ? source.toLangCsv() : QByteArray();
    if (!source.errors().isEmpty()) {
        for (const QString& e : source.errors())
            std::fprintf(stderr, "%s: error: %s\n", "langbuild", qPrintable(e));
        std::fprintf(stderr, "langbuild: the language file was not made (errors: %d)\n",
                     int(source.errors().size()));
        return 1;
    }
    QSaveFile out(args[1]);
    if (!out.open(QIODevice::WriteOnly) || out.write(csv) != csv.size() || !out.commit()) {
        std::fprintf(stderr, "langbuild: cannot write %s: %s\n", qPrintable(args[1]),
                     qPrintable(out.errorString()));
        return 1;
    }
    return 0;
}
