// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/dialogs/TReszlMunkSzamForm.h"

#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/MultilingualFields.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "platform/MessageService.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

namespace cv {

namespace {

// The rows of a code table with their names in the current language; an empty entry first.
void fill(QComboBox* combo, const QString& table, const QString& key, const QString& name) {
    // Cleared first because the lists are filled again on every show; otherwise the entries would
    // pile up.
    combo->clear();
    combo->addItem(QString(), QVariant());
    // coalesce falls back to the base name where the name in the current language is null. Table
    // and column names cannot be bound as parameters, so they are put into the text; they must
    // come from the program, as the literals in FormActivate do, and not from user input.
    QSqlQuery q = DataModule().CompanyConnection().exec(
        QStringLiteral("SELECT %1, coalesce(%2, %3) FROM %4 ORDER BY %1")
            .arg(key, CurrentLanguageColumn(name), name, table));
    while (q.next())
        combo->addItem(q.value(1).toString(), q.value(0));
}

// Shows the entry of a code. A null code selects the blank entry at index 0. A code that is not in
// the table gives -1 from findData, which qMax also turns into 0.
void select(QComboBox* combo, const QVariant& code) {
    const int index = code.isNull() ? 0 : combo->findData(code.toInt());
    combo->setCurrentIndex(qMax(0, index));
}

} // namespace

// Builds the widgets and connections; the combo boxes stay empty until the dialog is shown.
TReszlMunkSzamForm::TReszlMunkSzamForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ReszlMunkSzamForm"));
    setWindowTitle(QStringLiteral("Részleg- és munkaszám..."));
    DeclareTextKind(this, TextKind::Caption);
    lblReszleg = NewCaptionLabel(QStringLiteral("lblReszleg"), QStringLiteral("Részlegszám:"), this);
    ReszlegCombo = new QComboBox(this);
    ReszlegCombo->setObjectName(QStringLiteral("ReszlegCombo"));
    lblMunkaszam = NewCaptionLabel(QStringLiteral("lblMunkaszam"), QStringLiteral("Munkaszám:"), this);
    MunkaszamCombo = new QComboBox(this);
    MunkaszamCombo->setObjectName(QStringLiteral("MunkaszamCombo"));
    OKBtn = NewCaptionButton(QStringLiteral("OKBtn"), QStringLiteral("&OK"), this);
    OKBtn->setDefault(true);
    CancelBtn = NewCaptionButton(QStringLiteral("CancelBtn"), QStringLiteral("Mé&gsem"), this);
    auto* layout = new QGridLayout(this);
    layout->addWidget(lblReszleg, 0, 0);
    layout->addWidget(ReszlegCombo, 0, 1);
    layout->addWidget(lblMunkaszam, 1, 0);
    layout->addWidget(MunkaszamCombo, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons, 2, 0, 1, 2);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // The page is read when F1 is pressed, so the one given to the latest Run is opened.
    connect(help, &QShortcut::activated, this, [this] { ShowHelpPage(m_helpPage); });
}

// Keeps a pointer to the caller's header for the length of the modal run, so the header must
// outlive this call.
int TReszlMunkSzamForm::Run(DataSet& header, const QString& helpPage) {
    m_header = &header;
    m_helpPage = helpPage;
    const int result = modalRunner().runModal(*this);
    // Dropped so that a later show or click cannot reach a dataset that may no longer exist.
    m_header = nullptr;
    return result;
}

// Both lists are filled before the selection, because select searches their entries for the
// header's codes. Without a header they stay on the blank entry.
void TReszlMunkSzamForm::FormActivate() {
    TranslateComponent(this);
    fill(ReszlegCombo, QStringLiteral("reszleg"), QStringLiteral("reszkod"), QStringLiteral("resznev"));
    fill(MunkaszamCombo, QStringLiteral("munkaszam"), QStringLiteral("munkod"), QStringLiteral("munmegnev"));
    if (m_header) {
        select(ReszlegCombo, m_header->fieldValue(QStringLiteral("RESZLEGSZAM")));
        select(MunkaszamCombo, m_header->fieldValue(QStringLiteral("MUNKASZAM")));
    }
}

// Puts the header into edit state if needed and sets both fields, but does not post. Posting or
// discarding the change is left to the caller.
void TReszlMunkSzamForm::OKBtnClick() {
    if (m_header) {
        if (!m_header->isEditing())
            m_header->edit();
        // The blank entry carries a null value, so choosing it clears the field.
        m_header->fieldByName(QStringLiteral("RESZLEGSZAM")).setValue(ReszlegCombo->currentData());
        m_header->fieldByName(QStringLiteral("MUNKASZAM")).setValue(MunkaszamCombo->currentData());
    }
    done(mrOk);
}

void TReszlMunkSzamForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

} // namespace cv
