// SPDX-License-Identifier: LicenseRef-Corvantis
// The language source in the tests: the rows of the files under lang/ (one UTF-8, tab-separated file
// per window or message area), loaded into LANGUAGE, and what the text tests check on a window: that
// every component showing a text or a hint has its row with English and German.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class QObject;
class QWidget;

namespace cv {
class DbConnection;
class MessageConstant;
} // namespace cv

namespace cv::test {

struct LanguageRow {
    QString type, form, key, hu, en, de;
};

// The rows of every file under the folders (recursively), in file-name order, a row listed twice
// with the same texts once.
QList<LanguageRow> ReadLanguageSource(const QStringList& folders);
// Empties LANGUAGE and inserts the rows; the translation look-ups read afresh.
void LoadLanguageRows(DbConnection& system, const QList<LanguageRow>& rows);

// The text a component shows: an action's, label's or button's text, a group's or menu's title, a
// window's caption, a tab page's tab text, else a field's display label.
QString ShownText(QObject* component);
// The window a component belongs to: a dialog inside a window is a window of its own, a pop-up menu
// is part of its window.
QWidget* OwnerWindow(QObject* component);
// Every constant of the catalogue by its key.
QHash<QString, const MessageConstant*> MessageCatalogue();
// The message rows ('M') that name no constant of the catalogue, or whose constant does not take the
// row's English and German texts once the messages are loaded in those languages, or that name a
// text of the data module (which it reads from its own 'D' rows), one line each. The rows compared
// are counted into checked; the current language is the first again afterwards.
QStringList UntranslatedMessageRows(const QList<LanguageRow>& rows, int* checked = nullptr);
// The components of the window that show a text (by their declared kind) or a hint without a row
// that has both English and German, one line each ("N", "H" or "buddy", a tab, window/component, a
// tab, the text). A label with a hot key must lead to a field. A field whose label is its own name is
// a column the window titles itself; a hook waiting for a later window (property "cvWaitsFor") takes
// its hint from a message.
QStringList MissingLanguageRows(QWidget* window, const QList<LanguageRow>& rows);
// The rows of the window (by its object name) whose component now shows another text than the row's
// in the language (0 Hungarian, 1 English, 2 German), one line each; the components the window
// captions from code at run time are named in except.
QStringList UntranslatedComponents(QWidget* window, const QList<LanguageRow>& rows, int language,
                                   const QStringList& except = {});

} // namespace cv::test
