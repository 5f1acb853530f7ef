// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/dialogs/TSzamlaKeszitesTetelMegjegyzesForm.h"

#include "common/DataSet.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "platform/MessageService.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv {

// Edits the multi-line remark of the current invoice item. Run lends the item dataset to the
// dialog, showing it loads HosszuMegjegyzes into the memo, and O&K writes the text back. Cancel
// and Escape end the dialog without writing the field. Since the memo is not bound to the dataset,
// typing changes nothing there before O&K.
TSzamlaKeszitesTetelMegjegyzesForm::TSzamlaKeszitesTetelMegjegyzesForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("SzamlaKeszitesTetelMegjegyzesForm"));
    setWindowTitle(QStringLiteral("Megjegyzés"));
    DeclareTextKind(this, TextKind::Caption);
    Label1 =
        NewCaptionLabel(QStringLiteral("Label1"), QStringLiteral("Többsoros megjegyzés a tételhez:"), this);
    DBMemo1 = new QPlainTextEdit(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->installEventFilter(this);
    OKBtn = NewCaptionButton(QStringLiteral("OKBtn"), QStringLiteral("O&K"), this);
    CancelBtn = NewCaptionButton(QStringLiteral("CancelBtn"), QStringLiteral("&Mégse"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(DBMemo1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    resize(420, 260);
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        if (m_items) {
            // The dataset may have left edit state since the dialog was shown, so this is checked
            // again before the write. The record is not posted here; that remains with the caller.
            if (!m_items->isEditing())
                m_items->edit();
            m_items->fieldByName(QStringLiteral("HosszuMegjegyzes")).setValue(DBMemo1->toPlainText());
        }
        done(mrOk);
    });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

// The dataset must outlive the call and stay on the item being edited, because O&K writes to
// whichever record is current. The pointer is cleared afterwards so that it cannot be used outside
// a run.
int TSzamlaKeszitesTetelMegjegyzesForm::Run(DataSet& items) {
    m_items = &items;
    const int result = modalRunner().runModal(*this);
    m_items = nullptr;
    return result;
}

void TSzamlaKeszitesTetelMegjegyzesForm::FormShow() {
    TranslateComponent(this);
    if (m_items) {
        if (!m_items->isEditing())
            m_items->edit();
        DBMemo1->setPlainText(m_items->fieldByName(QStringLiteral("HosszuMegjegyzes")).asString());
    }
    DBMemo1->setFocus();
    // setPlainText leaves the cursor at the start, so it is moved after loading and the user
    // continues at the end of the text.
    DBMemo1->moveCursor(QTextCursor::End);
}

void TSzamlaKeszitesTetelMegjegyzesForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Catches Escape before the memo handles it, so that it gives the same result as the Cancel
// button. Returning true stops the key from being processed further; other events take their
// normal way.
bool TSzamlaKeszitesTetelMegjegyzesForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DBMemo1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        done(mrCancel);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace cv
