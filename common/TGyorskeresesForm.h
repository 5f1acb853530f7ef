// SPDX-License-Identifier: LicenseRef-Corvantis
// The quick search: an incremental search on one column of a list. Half a second after the user
// stops typing, the list's dataset moves to the first row (in the list's order) whose column begins
// with the text, ignoring case; a paged list searches on the server. Enter or "Bezár" closes it with
// the row found, Escape as well. Created once and used by the browser and every list window.
#pragma once

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QPushButton;

namespace cv {

class DataSource;
class Timer;

class TGyorskeresesForm : public QDialog {
    Q_OBJECT
public:
    explicit TGyorskeresesForm(QWidget* parent = nullptr);

    // A character typed into a list that opens the quick search with it: the printable ASCII
    // characters up to the backquote (and their lower-case letters), the braces and the bar, and the
    // Hungarian accented letters.
    static bool IsQuickSearchChar(QChar c);

    // The data source and the field searched; the edit starts with the text, caret after it.
    void Bind(DataSource* source, const QString& searchField, const QString& text);
    // Runs the search now (what the timer does after the pause).
    bool Search();

    void FormShow();
    void CloseBtnClick();

    QLineEdit* wwIncrementalSearch1;
    QPushButton* CloseBtn;
    Timer* SearchTimer;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The shared window outlives the lists it searches: a list closed while a search
    // waits for its pause leaves nothing to search.
    QPointer<DataSource> m_source;
    QString m_field;
};

TGyorskeresesForm& GyorskeresesForm();

} // namespace cv
