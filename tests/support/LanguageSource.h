// SPDX-License-Identifier: LicenseRef-Corvantis
// The program's language source (lang/<folder>/*.tsv) for the tests of the windows' texts: its rows,
// loaded into LANGUAGE as the system upgrade loads them, and the texts of a window that have no row.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace cv {
class DbConnection;
}

namespace cv::test {

struct LanguageRow {
    QString type, form, key, hu, en, de;
    // The text of the language column LAN1, LAN2 or LAN3.
    QString text(const QString& language) const;
};

// The rows of every .tsv file of the folders, with \n, \r, \t and \\ standing for those characters.
QList<LanguageRow> ReadLanguageSource(const QStringList& folders);
// Replaces the rows of LANGUAGE with the rows given, and drops the cached texts.
void LoadLanguageSource(DbConnection& system, const QList<LanguageRow>& rows);
// The components of the window (its own dialogs excluded) whose text or hint has no row with an
// English and a German text, one line each: "N\t<window>/<component>\t<text>" or "H\t...", and the
// labels that show a hot key without leading to a field ("buddy\t...").
QStringList MissingTexts(QWidget* window, const QList<LanguageRow>& rows);

// With CV_SCREENSHOT_DIR set, saves the window as <objectName>_<language>.png and each further page
// of its tab widgets as <objectName>_<language>_<page>.png.
void SavePictures(QWidget* window, const QString& language);

} // namespace cv::test
