// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/codelists/TProgramModositas.h"

#include "common/Dialogs.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"
#include "settings/frame/DialogButtons.h"
#include "settings/frame/SettingsTexts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace cv {

// `record` is filled only once a row has been found, so on false the caller's copy keeps its old
// contents. The values are read by position, so the column order of the SELECT has to match the
// indexes 0 to 2 below.
bool ReadProgramRecord(DbConnection& db, const QVariant& key, ProgramRecord& record) {
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT prgnev, prgver, support FROM programok WHERE prgkod = ?"), {key});
    if (!q.next())
        return false;
    record.key = key;
    record.name = q.value(0).toString();
    record.version = q.value(1).toString();
    record.support = q.value(2).toInt() != 0;
    return true;
}

void WriteProgramRecord(DbConnection& db, ProgramRecord& record) {
    const QVariantList values = {record.name, record.version, record.support ? 1 : 0};
    // A null key selects INSERT, a set one UPDATE. The prgkod handed back by RETURNING goes into
    // `record.key`, so a second call with the same record updates that row instead of adding
    // another.
    if (record.key.isNull()) {
        QSqlQuery q =
            db.exec(QStringLiteral(
                        "INSERT INTO programok (prgnev, prgver, support) VALUES (?, ?, ?) RETURNING prgkod"),
                    values);
        if (q.next())
            record.key = q.value(0);
        return;
    }
    // The key is appended last because the placeholder of the WHERE clause follows the three of
    // the SET list.
    db.exec(QStringLiteral("UPDATE programok SET prgnev = ?, prgver = ?, support = ? WHERE prgkod = ?"),
            values + QVariantList{record.key});
}

// `db` and `record` are kept as references, so both must outlive the dialog. A null key in
// `record` starts it with empty fields for a new entry.
TProgramModositas::TProgramModositas(DbConnection& db, ProgramRecord& record, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_record(record) {
    setObjectName(QStringLiteral("ProgramModositas"));
    auto* layout = new QVBoxLayout(this);
    auto* kind = new QHBoxLayout;
    rbSup1 = new QRadioButton(QStringLiteral("&Program"), this);
    rbSup1->setObjectName(QStringLiteral("rbSup1"));
    rbSup2 = new QRadioButton(QStringLiteral("&Support"), this);
    rbSup2->setObjectName(QStringLiteral("rbSup2"));
    DeclareTextKind(rbSup1, TextKind::Caption);
    DeclareTextKind(rbSup2, TextKind::Caption);
    kind->addWidget(rbSup1);
    kind->addWidget(rbSup2);
    kind->addStretch();
    layout->addLayout(kind);
    auto* form = new QFormLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(20);
    QLabel* nameLabel = NewCaptionLabel(QStringLiteral("Label1"), QStringLiteral("Termék &neve:"), this);
    nameLabel->setBuddy(Edit1);
    form->addRow(nameLabel, Edit1);
    layout->addLayout(form);
    paVerzio = new QWidget(this);
    paVerzio->setObjectName(QStringLiteral("paVerzio"));
    auto* version = new QFormLayout(paVerzio);
    version->setContentsMargins(0, 0, 0, 0);
    Edit2 = new QLineEdit(paVerzio);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaxLength(10);
    version->addRow(NewCaptionLabel(QStringLiteral("Label2"), QStringLiteral("&Verziószám:"), paVerzio),
                    Edit2);
    layout->addWidget(paVerzio);
    AddOkCancelButtons(this, layout, OKBtn, CancelBtn);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setText(QStringLiteral("Mégsem"));
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // The two radio buttons share a parent and so exclude each other: choosing rbSup2 unchecks
    // rbSup1, and this one signal then hides the version panel.
    connect(rbSup1, &QRadioButton::toggled, paVerzio, &QWidget::setVisible);
    TranslateComponent(this);
    const bool modify = !record.key.isNull();
    setWindowTitle(SettingsText(modify ? QStringLiteral("msgTermekModositasa")
                                       : QStringLiteral("msgUjTermekFelvitele")));
    Edit1->setText(modify ? record.name : QString());
    Edit2->setText(modify ? record.version : QString());
    // Program is the starting choice. For a stored support entry the next call checks rbSup2,
    // which unchecks rbSup1; otherwise it passes false to an unchecked button and changes nothing.
    rbSup1->setChecked(true);
    rbSup2->setChecked(modify && record.support);
    paVerzio->setVisible(rbSup1->isChecked());
    (modify ? static_cast<QWidget*>(Edit1) : rbSup1)->setFocus();
}

int TProgramModositas::Run() {
    return modalRunner().runModal(*this);
}

void TProgramModositas::OKBtnClick() {
    // The version is required only while rbSup1 is checked: a name without a version is refused
    // for a program and accepted for a support entry.
    if (Edit1->text().isEmpty() || (rbSup1->isChecked() && Edit2->text().isEmpty())) {
        ShowWarning(SettingsMessage(QStringLiteral("msgNincsKitoltveMindenMezo")));
        return;
    }
    // The copy starts from `m_record` and so carries the key that decides between INSERT and
    // UPDATE. The caller's record is replaced after the write has returned, when the copy also
    // holds the key of a new entry.
    ProgramRecord edited = m_record;
    edited.name = Edit1->text();
    // The version is kept as typed, also for a support entry.
    edited.version = Edit2->text();
    edited.support = rbSup2->isChecked();
    WriteProgramRecord(m_db, edited);
    m_record = edited;
    done(mrOk);
}

} // namespace cv
