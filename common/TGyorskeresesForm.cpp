// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/TGyorskeresesForm.h"

#include "common/DataSource.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "platform/Timer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace cv {

// Shows a small tool window whose edit moves a list's dataset to a matching row as the user types.
// Bind names the source and field; each edit then disables the close button and restarts a
// single-shot 500 ms timer, whose timeout calls Search. Search is the one place that stops the
// timer and enables the button together, and closing with Enter or the button goes through it
// while the timer runs. Escape drops the waiting search instead.
TGyorskeresesForm::TGyorskeresesForm(QWidget* parent)
    : QDialog(parent, Qt::Tool) {
    setObjectName(QStringLiteral("GyorskeresesForm"));
    setWindowTitle(QStringLiteral("Gyorskeresés"));
    auto* layout = new QHBoxLayout(this);
    wwIncrementalSearch1 = new QLineEdit(this);
    wwIncrementalSearch1->setObjectName(QStringLiteral("wwIncrementalSearch1"));
    wwIncrementalSearch1->setMaxLength(50);
    wwIncrementalSearch1->setMinimumWidth(200);
    wwIncrementalSearch1->installEventFilter(this);
    KeepCaretOnFocus(wwIncrementalSearch1);
    layout->addWidget(wwIncrementalSearch1);
    CloseBtn = new QPushButton(QStringLiteral("Bezár"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    CloseBtn->setDefault(true);
    layout->addWidget(CloseBtn);
    DeclareTextKind(CloseBtn, TextKind::Caption);
    SearchTimer = new Timer(QStringLiteral("SearchTimer"), 500, this);
    SearchTimer->setSingleShot(true);
    connect(SearchTimer, &Timer::timeout, this, [this] { Search(); });
    connect(wwIncrementalSearch1, &QLineEdit::textEdited, this, [this] {
        CloseBtn->setEnabled(false);
        SearchTimer->start();
    });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { CloseBtnClick(); });
}

void TGyorskeresesForm::Bind(DataSource* source, const QString& searchField, const QString& text) {
    m_source = source;
    m_field = searchField;
    wwIncrementalSearch1->setText(text);
    wwIncrementalSearch1->setCursorPosition(int(text.size()));
    // setText does not emit textEdited, which only user input does, so a starting text has to
    // start the pause here itself.
    if (!text.isEmpty()) {
        CloseBtn->setEnabled(false);
        SearchTimer->start();
    } else {
        CloseBtn->setEnabled(true);
    }
}

// Stops the timer first, so a direct call leaves no second search waiting. Returns false without
// moving the dataset when the source is gone or has no active dataset, the field is unknown, or
// the text is empty.
bool TGyorskeresesForm::Search() {
    SearchTimer->stop();
    CloseBtn->setEnabled(true);
    DataSet* ds = m_source ? m_source->activeDataSet() : nullptr;
    const QString text = wwIncrementalSearch1->text();
    if (!ds || m_field.isEmpty() || text.isEmpty() || !ds->findField(m_field))
        return false;
    return ds->locate(m_field, {text}, {true, true});
}

void TGyorskeresesForm::CloseBtnClick() {
    // A search still waiting for its pause runs before the window closes.
    if (SearchTimer->isActive())
        Search();
    done(QDialog::Accepted);
}

void TGyorskeresesForm::FormShow() {
    TranslateComponent(this);
    // The typed text stays, with the caret after it.
    wwIncrementalSearch1->setFocus();
    // With no selection left, the next character typed extends the text rather than replacing it.
    wwIncrementalSearch1->deselect();
    wwIncrementalSearch1->end(false);
}

void TGyorskeresesForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

bool TGyorskeresesForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == wwIncrementalSearch1) {
        QPalette p = wwIncrementalSearch1->palette();
        if (event->type() == QEvent::FocusIn) {
            p.setColor(QPalette::Base, QColor(0xBF, 0xFF, 0xBF));
            wwIncrementalSearch1->setPalette(p);
        } else if (event->type() == QEvent::FocusOut) {
            p.setColor(QPalette::Base, Qt::white);
            wwIncrementalSearch1->setPalette(p);
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Enter is taken here because the default button is disabled while a search waits, and
            // a dialog does not click a disabled button. Returning true keeps the dialog from
            // handling the key a second time.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                CloseBtnClick();
                return true;
            }
            if (key == Qt::Key_Escape) {
                SearchTimer->stop();
                done(QDialog::Rejected);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

TGyorskeresesForm& GyorskeresesForm() {
    return SharedWindow<TGyorskeresesForm>();
}

// Upper-casing lets one range cover both cases: "a" becomes 65 and passes, a space (32) does not.
// The braces and the bar lie above 96 and have no upper case, so they are tested by themselves.
bool TGyorskeresesForm::IsQuickSearchChar(QChar c) {
    const QChar up = c.toUpper();
    if (up.unicode() >= 33 && up.unicode() <= 96)
        return true;
    if (c == QLatin1Char('{') || c == QLatin1Char('|') || c == QLatin1Char('}'))
        return true;
    return QStringLiteral("ÁÉÍÓŐÖÚŰÜ").contains(up);
}

} // namespace cv
