// SPDX-License-Identifier: LicenseRef-Corvantis
#include "support/WindowTextChecks.h"

#include "common/Language.h"
#include "common/MessageLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

namespace cv::test {

// The language is set first because the load that follows takes no language of its own.
void UseLanguage(const QString& language) {
    SetCurrentLanguage(language);
    LoadTranslatedMessages();
}

// Columns count from 0 and the codes from 1, so column 2 gives "LAN3".
void UseLanguage(int column) {
    UseLanguage(QStringLiteral("LAN%1").arg(column + 1));
}

void AddLanguageRows() {
    QTest::addColumn<int>("language");
    QTest::newRow("magyar") << 0;
    QTest::newRow("English") << 1;
    QTest::newRow("Deutsch") << 2;
}

// A line's first two tab-separated fields are each compared whole, so "a\tb\tc" goes when the list
// holds "a" or "b", whatever its third field says.
QStringList WithoutComponents(const QStringList& lines, const QStringList& components) {
    QStringList kept;
    for (const QString& line : lines)
        if (!components.contains(line.section(QLatin1Char('\t'), 1, 1)) &&
            !components.contains(line.section(QLatin1Char('\t'), 0, 0)))
            kept << line;
    return kept;
}

void ForEachShownWindow(const Windows& windows, const std::function<void(QWidget*)>& look, bool pictures) {
    int shown = 0;
    for (const auto& w : windows) {
        w->show();
        // Lets the events that the showing queued be handled, so look meets a laid-out window.
        QCoreApplication::processEvents();
        look(w.get());
        // Taken after look, because SavePictures leaves a tab widget on its last page and look
        // would otherwise see that page. The number counts pictured windows from 1.
        if (pictures)
            SavePictures(w.get(), QString::number(++shown) + QLatin1Char('_') + CurrentLanguage());
        w->close();
    }
}

QStringList MissingRowsOfShownWindows(const Windows& windows, const QList<LanguageRow>& rows,
                                      const QStringList& captionedByCode) {
    QStringList missing;
    ForEachShownWindow(windows, [&](QWidget* w) {
        missing << WithoutComponents(MissingLanguageRows(w, rows), captionedByCode);
    });
    return missing;
}

QStringList UntranslatedComponentsOfShownWindows(const Windows& windows, const QList<LanguageRow>& rows,
                                                 int language, const QStringList& captionedByCode) {
    QStringList wrong;
    ForEachShownWindow(
        windows,
        [&](QWidget* w) {
            wrong << WithoutComponents(UntranslatedComponents(w, rows, language), captionedByCode);
        },
        true);
    return wrong;
}

void SavePictures(QWidget* window, const QString& suffix) {
    const QString shots = qEnvironmentVariable("CV_SCREENSHOT_DIR");
    if (shots.isEmpty())
        return;
    const QString base = QDir(shots).filePath(window->objectName() + QLatin1Char('_') + suffix);
    window->grab().save(base + QStringLiteral(".png"));
    // The picture above has whatever page was current. A widget of three pages adds "_1.png" and
    // "_2.png". Events are handled after each turn so that the new page is laid out before it is
    // grabbed.
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
        for (int page = 1; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            QCoreApplication::processEvents();
            window->grab().save(QStringLiteral("%1_%2.png").arg(base).arg(page));
        }
}

} // namespace cv::test
