// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/dunning/TBeallitSablonSzerkesztForm.h"

#include "common/Dialogs.h"
#include "common/TRichEditPanel.h"
#include "modules/dunning/DunningRoutines.h"
#include "modules/dunning/DunningTexts.h"
#include "modules/dunning/DunningWindowTexts.h"
#include "modules/dunning/TFormFFSablonNev.h"
#include "modules/dunning/TKonfig.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace dunning {

namespace {
// Edits one letter template, of reminders or of balance notices depending on the table given to
// the constructor. Setup copies the record into the widgets and keeps it in m_record; Record
// builds the result from that copy and the widgets; btnKNClick hands the result to TBeallitFormDm
// and accepts only after the save. Names and language have no widgets here: btnRenameClick changes
// them in m_record, so they too reach the database only with OK. Setup must run before the dialog
// is shown or Record is read.
const QString kWindow = QStringLiteral("TBeallitSablonSzerkesztForm");
}

TBeallitSablonSzerkesztForm::TBeallitSablonSzerkesztForm(TBeallitFormDm& dm, TemplateTable table,
                                                         QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_table(table) {
    SetupCaption(this, kWindow, QStringLiteral("Sablon szerkesztése"));
    InstallHelpTopic(this, QStringLiteral("lapok_dunningbeallitas.htm"));
    // Closing the window with its close button rejects the dialog just as Mégse does, so the
    // caller sees one kind of cancel.
    setWindowFlags(Qt::Window | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(760, 600);
    auto* lblCim = new QLabel(this);
    SetupCaption(lblCim, QStringLiteral("lblCim"), QStringLiteral("Cím:"));
    edCim = new QLineEdit(this);
    edCim->setObjectName(QStringLiteral("edCim"));
    edCim->setMaxLength(50);
    lblCim->setBuddy(edCim);
    // The panel holds two editors addressed by index: 0 is the text above, 1 the text below. Setup
    // and Record rely on the same numbering.
    RichEditPanel = new cv::TRichEditPanel(2, this);
    RichEditPanel->setObjectName(QStringLiteral("RxRcEditorFrame1"));
    RichEditPanel->SetEditorCaption(0, FormText(kWindow, QStringLiteral("msgFelsoSzoveg")));
    RichEditPanel->SetEditorCaption(1, FormText(kWindow, QStringLiteral("msgAlsoSzoveg")));
    cbAlap = new QCheckBox(this);
    SetupCaption(cbAlap, QStringLiteral("cbAlap"), QStringLiteral("Alapértelmezett"));
    lblElozo = new QLabel(this);
    SetupCaption(lblElozo, QStringLiteral("lblElozo"), QStringLiteral("Váltás-sablon:"));
    lcbElozo = new QComboBox(this);
    lcbElozo->setObjectName(QStringLiteral("lcbElozo"));
    lcbElozo->setMinimumContentsLength(24);
    // The filter lets eventFilter see the combo's key presses before the combo handles them.
    lcbElozo->installEventFilter(this);
    lblElozo->setBuddy(lcbElozo);
    btnRename = new QPushButton(this);
    SetupCaption(btnRename, QStringLiteral("btnRename"), QStringLiteral("Át&nevezés..."));
    btnKN = new QPushButton(this);
    SetupCaption(btnKN, QStringLiteral("btnKN"), QStringLiteral("O&K"));
    btnCancel = new QPushButton(this);
    SetupCaption(btnCancel, QStringLiteral("btnCancel"), QStringLiteral("&Mégse"));
    auto* head = new QHBoxLayout;
    head->addWidget(lblCim);
    head->addWidget(edCim, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cbAlap);
    bottom->addSpacing(12);
    bottom->addWidget(lblElozo);
    bottom->addWidget(lcbElozo);
    bottom->addStretch();
    bottom->addWidget(btnRename);
    bottom->addWidget(btnKN);
    bottom->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(RichEditPanel, 1);
    layout->addLayout(bottom);
    // Only reminder templates have a switch template. For balance notices the label and the combo
    // exist but stay hidden, so the other methods can use them without a null check.
    const bool chain = table == TemplateTable::Reminder;
    lblElozo->setVisible(chain);
    lcbElozo->setVisible(chain);
    connect(btnKN, &QPushButton::clicked, this, [this] { btnKNClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnRename, &QPushButton::clicked, this, [this] { btnRenameClick(); });
}

void TBeallitSablonSzerkesztForm::Setup(const TemplateRecord& record, bool isNew) {
    m_record = record;
    m_isNew = isNew;
    // The default title fills only an empty title of a new template. An existing template whose
    // title was emptied on purpose keeps it empty.
    if (isNew && m_record.title.isEmpty())
        m_record.title = Text(m_table == TemplateTable::Reminder ? QStringLiteral("rsfizetesifelszolitas")
                                                                 : QStringLiteral("rsegyenlegkozlo"));
    edCim->setText(m_record.title);
    RichEditPanel->SetText(0, m_record.upperText);
    RichEditPanel->SetText(1, m_record.lowerText);
    cbAlap->setChecked(m_record.isDefault);
    lcbElozo->clear();
    // The empty entry with number 0 must stay first: it stands for no follower, and both the
    // fallback below and the Backspace handling select index 0.
    lcbElozo->addItem(QString(), 0);
    if (m_table == TemplateTable::Reminder) {
        // The template's own number is left out, so a template can't be chosen as its own
        // follower.
        QSqlQuery q = CompanyConnection().exec(
            QStringLiteral(
                "SELECT sorszam, megnevezes FROM dunning_sablon WHERE sorszam <> ? ORDER BY megnevezes"),
            {m_record.number});
        while (q.next())
            lcbElozo->addItem(q.value(1).toString(), q.value(0).toInt());
    }
    // findData gives -1 for a follower that isn't in the list, and max turns that into 0, the
    // empty entry. A follower 7 that no longer exists is therefore shown as none.
    lcbElozo->setCurrentIndex(std::max(0, lcbElozo->findData(m_record.follower)));
}

// Starting from m_record carries over what has no widget here: the number, the names and the
// language. The title loses its outer spaces, and a balance template gets follower 0 whatever the
// hidden combo holds.
TemplateRecord TBeallitSablonSzerkesztForm::Record() const {
    TemplateRecord r = m_record;
    r.title = edCim->text().trimmed();
    r.upperText = RichEditPanel->Text(0);
    r.lowerText = RichEditPanel->Text(1);
    r.isDefault = cbAlap->isChecked();
    r.follower = m_table == TemplateTable::Reminder ? lcbElozo->currentData().toInt() : 0;
    return r;
}

// On failure the dialog isn't accepted and the widgets aren't touched, so OK can be tried again
// with the same text.
bool TBeallitSablonSzerkesztForm::btnKNClick() {
    try {
        m_dm.SaveTemplate(m_table, Record(), m_isNew);
    } catch (const std::exception& e) {
        cv::ShowError(cv::UserMessage(e));
        return false;
    }
    accept();
    return true;
}

void TBeallitSablonSzerkesztForm::btnRenameClick() {
    TFormFFSablonNev names(this);
    names.Setup(false, m_record.names, m_record.language);
    if (cv::modalRunner().runModal(names) != QDialog::Accepted)
        return;
    // Only the copy in memory changes; cancelling the editor afterwards discards the new names as
    // well.
    m_record.names = names.Names();
    m_record.language = names.Language();
}

// The combo offers no key of its own for choosing nothing, so Backspace selects the empty entry.
// Returning true stops the key there; other events go on to QDialog.
bool TBeallitSablonSzerkesztForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lcbElozo && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace) {
        lcbElozo->setCurrentIndex(0);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TBeallitSablonSzerkesztForm::showEvent(QShowEvent* event) {
    TranslateModuleForm(this);
    RichEditPanel->setFocus();
    QDialog::showEvent(event);
}

} // namespace dunning
