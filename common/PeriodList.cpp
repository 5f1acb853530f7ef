// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/PeriodList.h"

#include "common/ListFilters.h"
#include "common/ListWindowHelpers.h"
#include "common/MessageConstant.h"

#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

namespace cv {

// Pops up a list of periods under a control and writes the chosen one into a pair of date editors.
// Open stores the pair and the control to focus next; a click or Enter then goes through Choose,
// while Esc goes straight to Leave. Both only hide the list, and the Hide event in eventFilter
// does the closing work. The row number is the period kind handed to SetPeriodDateEdits, so the
// order of the keys matters: 0 is the empty item, 1 to 12 the months, 13 to 16 the quarters, 17
// and 18 the half years, 19 the whole year.
QStringList PeriodListTexts() {
    static const char* const keys[] = {"rsJanuar",     "rsFebruar",    "rsMarcius",    "rsAprilis",
                                       "rsMajus",      "rsJunius",     "rsJulius",     "rsAugusztus",
                                       "rsSzeptember", "rsOktober",    "rsNovember",   "rsDecember",
                                       "rs1_Negyedev", "rs2_Negyedev", "rs3_Negyedev", "rs4_Negyedev",
                                       "rs1_Felev",    "rs2_Felev",    "rsTeljesEv"};
    QStringList texts{QStringLiteral(" ")};
    for (const char* key : keys) {
        const MessageConstant* text = FindMessageConstant(QString::fromLatin1(key));
        texts << (text ? text->text() : QString::fromLatin1(key));
    }
    return texts;
}

PeriodList::PeriodList(QDialog* window, QPushButton* ok, QPushButton* cancel)
    : QObject(window)
    , m_ok(ok)
    , m_cancel(cancel) {
    HonapokCOmbo = new QListWidget(window);
    HonapokCOmbo->setObjectName(QStringLiteral("HonapokCOmbo"));
    HonapokCOmbo->addItems(PeriodListTexts());
    HonapokCOmbo->setWindowFlags(Qt::Popup);
    HonapokCOmbo->installEventFilter(this);
    HonapokCOmbo->hide();
    connect(HonapokCOmbo, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { Choose(HonapokCOmbo->row(item)); });
}

// Replaces the texts in place, so the rows keep their numbers and the selection survives a
// language change.
void PeriodList::Retranslate() {
    const QStringList texts = PeriodListTexts();
    for (int i = 0; i < texts.size() && i < HonapokCOmbo->count(); ++i)
        HonapokCOmbo->item(i)->setText(texts[i]);
}

void PeriodList::Open(int pair, QDateEdit* from, QDateEdit* to, QWidget* anchor, QWidget* next) {
    m_pair = pair;
    m_from = from;
    m_to = to;
    m_next = next;
    Retranslate();
    // While the list shows, Enter has to choose a period and must not press a button of the
    // dialog.
    m_ok->setDefault(false);
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    const QDate date = ListDateOf(from).isValid() ? ListDateOf(from) : QDate::currentDate();
    // The empty item holds row 0, so the month number is the row itself: a March date selects row
    // 3.
    HonapokCOmbo->setCurrentRow(date.month());
    HonapokCOmbo->move(anchor->mapToGlobal(QPoint(0, anchor->height())));
    HonapokCOmbo->show();
    HonapokCOmbo->setFocus();
}

// Row 0 is passed on like any other kind; the dates are written before the list hides and the
// focus moves on.
void PeriodList::Choose(int kind) {
    if (m_from && m_to)
        SetPeriodDateEdits(m_from, m_to, kind);
    Leave();
}

void PeriodList::Leave() {
    HonapokCOmbo->hide();
}

bool PeriodList::eventFilter(QObject* watched, QEvent* event) {
    if (watched != HonapokCOmbo)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Choose(HonapokCOmbo->currentRow());
            return true;
        }
        if (key == Qt::Key_Escape) {
            Leave();
            // Returning true stops the key here, so the list widget does not handle it as well.
            return true;
        }
    } else if (event->type() == QEvent::Hide) {
        // Chosen, left with Esc or by a click elsewhere: OK and Mégse take their roles back.
        m_ok->setDefault(true);
        if (m_next)
            m_next->setFocus();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace cv
