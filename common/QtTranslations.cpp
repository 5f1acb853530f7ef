// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace cv {

// Keeps at most one qtbase translator installed, held by a static pointer that outlives the call.
// The earlier one is removed first, so after a failed load none of its texts remain. A code other
// than LAN2 and LAN3 counts as Hungarian.
bool InstallQtTranslator(const QString& language) {
    static std::unique_ptr<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    const QLocale::Language qtLanguage = language == QLatin1String("LAN2")   ? QLocale::English
                                         : language == QLatin1String("LAN3") ? QLocale::German
                                                                             : QLocale::Hungarian;
    if (qtLanguage == QLocale::English)
        return true;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(qtLanguage), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    // The application does not own an installed translator, so the static pointer has to keep it
    // alive.
    installed = std::move(translator);
    return true;
}

} // namespace cv
