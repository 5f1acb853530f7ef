// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/ledger/TBeallitINTMTermekAlapertelmezesForm.h"

#include "common/DataSet.h"
#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/MessageService.h"
#include "settings/frame/DialogButtons.h"
#include "settings/frame/SettingsTexts.h"
#include "settings/ledger/LedgerAccountCombos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv {

namespace {

// Edits one rule row: up to five optional conditions, each a check box with a combo, and three
// ledger accounts. Run stores the data module that FormShow needs for its lists, and showing the
// dialog loads the lists and then the row. OK checks the input before it touches the row, then
// writes and posts it; the cancel button and Escape cancel the edit. The form itself never calls
// edit() on the rule, so the caller puts the row into that state first. The order of conditions()
// must match the field name lists in FormShow and btnOKClick.
QCheckBox* box(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QCheckBox(caption, parent);
    b->setObjectName(name);
    DeclareTextKind(b, TextKind::Caption);
    return b;
}

QComboBox* combo(const QString& name, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setMinimumWidth(260);
    return c;
}

} // namespace

TBeallitINTMTermekAlapertelmezesForm::TBeallitINTMTermekAlapertelmezesForm(DataSet& rule, QWidget* parent)
    : QDialog(parent)
    , m_rule(rule) {
    setObjectName(QStringLiteral("BeallitINTMTermekAlapertelmezesForm"));
    setWindowTitle(QStringLiteral("Alapértelmezés módosítása"));
    SetDialogFrameWithoutButtons(this);
    auto* layout = new QVBoxLayout(this);
    gbFeltetelek = new QGroupBox(QStringLiteral("Feltételek"), this);
    gbFeltetelek->setObjectName(QStringLiteral("gbFeltetelek"));
    DeclareTextKind(gbFeltetelek, TextKind::Caption);
    auto* conditionsForm = new QFormLayout(gbFeltetelek);
    // Array indexes start at 0 but names and field numbers at 1: element 0 is chbArucsop1 with
    // cbArucsop1, for the field ARUCSOP1.
    for (int g = 0; g < 3; ++g) {
        chbArucsop[size_t(g)] =
            box(QStringLiteral("chbArucsop%1").arg(g + 1), QStringLiteral("Árucsoport %1.").arg(g + 1), this);
        cbArucsop[size_t(g)] = combo(QStringLiteral("cbArucsop%1").arg(g + 1), this);
        conditionsForm->addRow(chbArucsop[size_t(g)], cbArucsop[size_t(g)]);
    }
    chbKNKOD = box(QStringLiteral("chbKNKOD"), QStringLiteral("KN kód:"), this);
    cbKNKOD = combo(QStringLiteral("cbKNKOD"), this);
    conditionsForm->addRow(chbKNKOD, cbKNKOD);
    chbSzolgaltatas = box(QStringLiteral("chbSzolgaltatas"), QStringLiteral("Besorolás:"), this);
    cbSzolgaltatas = combo(QStringLiteral("cbSzolgaltatas"), this);
    conditionsForm->addRow(chbSzolgaltatas, cbSzolgaltatas);
    layout->addWidget(gbFeltetelek);
    auto* accounts = new QFormLayout;
    cbFokszamKiBelfold = combo(QStringLiteral("cbFokszamKiBelfold"), this);
    cbFokszamKiKulfold = combo(QStringLiteral("cbFokszamKiKulfold"), this);
    cbFokszamBe = combo(QStringLiteral("cbFokszamBe"), this);
    accounts->addRow(
        NewCaptionLabel(QStringLiteral("lblFokszamKiBelfold"), QStringLiteral("Belföldi értékesítés:"), this),
        cbFokszamKiBelfold);
    accounts->addRow(
        NewCaptionLabel(QStringLiteral("lblFokszamKiKulfold"), QStringLiteral("Külföldi értékesítés:"), this),
        cbFokszamKiKulfold);
    accounts->addRow(NewCaptionLabel(QStringLiteral("lblFokszamBe"), QStringLiteral("Beszerzés:"), this),
                     cbFokszamBe);
    layout->addLayout(accounts);
    AddOkCancelButtons(this, layout, btnOK, btnMegse);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnMegse, &QPushButton::clicked, this, [this] { btnMegseClick(); });
    // One handler serves all the conditions. The box is copied into the lambda under a new name
    // because C++17 does not let a lambda capture a structured binding directly.
    for (const auto& [check, control] : conditions())
        connect(check, &QCheckBox::clicked, this, [this, c = check] { chbArucsop1Click(c); });
}

// The position is the link to the field: 0 to 2 are the product groups, 3 is KNKOD and 4 is
// SZOLGALTATAS. FormShow also relies on 3 being the one text field.
QList<QPair<QCheckBox*, QComboBox*>> TBeallitINTMTermekAlapertelmezesForm::conditions() const {
    return {{chbArucsop[0], cbArucsop[0]},
            {chbArucsop[1], cbArucsop[1]},
            {chbArucsop[2], cbArucsop[2]},
            {chbKNKOD, cbKNKOD},
            {chbSzolgaltatas, cbSzolgaltatas}};
}

// The data module must be set before the modal run, because the show event already queries through
// it.
int TBeallitINTMTermekAlapertelmezesForm::Run(TCegesDM& dm) {
    m_dm = &dm;
    const int result = modalRunner().runModal(*this);
    // A dialog closed in any other way leaves nothing half edited.
    if (m_rule.isEditing())
        m_rule.cancel();
    return result;
}

void TBeallitINTMTermekAlapertelmezesForm::FormShow() {
    TranslateComponent(this);
    // The column name is inserted into the SQL text, since a placeholder can stand only for a
    // value; the group number is bound.
    const QString name = CurrentLanguageColumn(QStringLiteral("MEGNEVEZES"));
    for (int g = 0; g < 3; ++g) {
        QComboBox* list = cbArucsop[size_t(g)];
        list->clear();
        QSqlQuery q = m_dm->ADOConnection1.exec(
            QStringLiteral("SELECT kod, %1 FROM arucsop WHERE csoport = ? ORDER BY kod").arg(name), {g + 1});
        while (q.next())
            list->addItem(q.value(1).toString(), q.value(0).toInt());
        // The caption comes from the field's display label and replaces the constructor's text. It
        // is set after TranslateComponent, so the translation cannot overwrite it.
        chbArucsop[size_t(g)]->setText(
            m_rule.fieldByName(QStringLiteral("LARUCSOP%1").arg(g + 1)).displayLabel);
    }
    cbKNKOD->clear();
    QSqlQuery nomenclature = m_dm->ADOConnection1.exec(
        QStringLiteral("SELECT kod, mee, %1 FROM nomenklatura ORDER BY kod").arg(name));
    while (nomenclature.next())
        cbKNKOD->addItem(nomenclature.value(0).toString().trimmed() + QStringLiteral("  ") +
                             nomenclature.value(1).toString().trimmed() + QStringLiteral("  ") +
                             nomenclature.value(2).toString().trimmed(),
                         nomenclature.value(0).toString().trimmed());
    cbSzolgaltatas->clear();
    // The item data 0 and 1 are the values stored in SZOLGALTATAS.
    cbSzolgaltatas->addItem(SettingsText(QStringLiteral("msgBesorolasAru")), 0);
    cbSzolgaltatas->addItem(SettingsText(QStringLiteral("msgBesorolasSzolgaltatas")), 1);
    for (QComboBox* account : {cbFokszamKiBelfold, cbFokszamKiKulfold, cbFokszamBe})
        FillAccountCombo(account, *m_dm);

    const QStringList fields = {QStringLiteral("ARUCSOP1"), QStringLiteral("ARUCSOP2"),
                                QStringLiteral("ARUCSOP3"), QStringLiteral("KNKOD"),
                                QStringLiteral("SZOLGALTATAS")};
    const auto list = conditions();
    for (int i = 0; i < list.size(); ++i) {
        const Field& f = m_rule.fieldByName(fields[i]);
        // A null field means that the condition is not used; btnOKClick writes null for an
        // unchecked box in turn.
        list[i].first->setChecked(!f.isNull());
        QComboBox* control = list[i].second;
        // The searched value must have the type of the item data: text for KNKOD, integer for the
        // others. ARUCSOP1 = 4 thus finds the item whose data is 4.
        int index = f.isNull() ? -1
                               : control->findData(i == 3 ? QVariant(f.asString().trimmed())
                                                          : QVariant(f.asInteger()));
        // A code missing from the nomenclature gets an entry of its own, so that OK stores it
        // again unchanged. A missing group gets none: its box stays checked with nothing selected,
        // and OK then asks for a choice.
        if (i == 3 && index < 0 && !f.isNull()) {
            control->addItem(f.asString().trimmed(), f.asString().trimmed());
            index = control->count() - 1;
        }
        control->setCurrentIndex(index);
        // setChecked() does not emit clicked, so the handler is called by hand to enable or
        // disable the combo.
        chbArucsop1Click(list[i].first);
    }
    SelectAccount(cbFokszamKiBelfold, m_rule.fieldByName(QStringLiteral("FOKSZAMKIBELFOLD")).asString());
    SelectAccount(cbFokszamKiKulfold, m_rule.fieldByName(QStringLiteral("FOKSZAMKIKULFOLD")).asString());
    SelectAccount(cbFokszamBe, m_rule.fieldByName(QStringLiteral("FOKSZAMBE")).asString());
    chbArucsop[0]->setFocus();
}

// Finds the combo of the given box. Unchecking also clears the selection, so a disabled combo
// shows no value that would not be stored.
void TBeallitINTMTermekAlapertelmezesForm::chbArucsop1Click(QCheckBox* box) {
    for (const auto& [check, control] : conditions())
        if (check == box) {
            control->setEnabled(check->isChecked());
            if (!check->isChecked())
                control->setCurrentIndex(-1);
        }
}

void TBeallitINTMTermekAlapertelmezesForm::btnOKClick() {
    const QStringList fields = {QStringLiteral("ARUCSOP1"), QStringLiteral("ARUCSOP2"),
                                QStringLiteral("ARUCSOP3"), QStringLiteral("KNKOD"),
                                QStringLiteral("SZOLGALTATAS")};
    const auto list = conditions();
    // Counts the checked conditions and is stored as PONTSZAM: two product groups and a KN code
    // give 3.
    int score = 0;
    for (const auto& [check, control] : list) {
        if (!check->isChecked())
            continue;
        // A checked condition needs a value. Returning here, like the checks below, leaves the row
        // untouched, since nothing is written before all of them have passed.
        if (control->currentIndex() < 0) {
            ShowWarning(Msg::MSG_BEALL_INTM_URES_FELTETEL);
            control->setFocus();
            return;
        }
        ++score;
    }
    const QString accounts[3] = {ChosenAccount(cbFokszamKiBelfold), ChosenAccount(cbFokszamKiKulfold),
                                 ChosenAccount(cbFokszamBe)};
    if (score == 0) {
        ShowWarning(Msg::MSG_BEALL_INTM_EGYFELTKELL);
        return;
    }
    // One account is enough; the other two may stay empty.
    if (accounts[0].isEmpty() && accounts[1].isEmpty() && accounts[2].isEmpty()) {
        ShowWarning(Msg::MSG_BEALL_INTM_EGYFOKSZAMKELL);
        return;
    }
    // With a score of 1 the checked box is the only condition, so this refuses a rule based on the
    // goods or service choice alone. Together with a product group the score is 2 and the rule
    // passes.
    if (score == 1 && chbSzolgaltatas->isChecked()) {
        ShowWarning(Msg::MSG_BEALL_INTM_CSAKSZOLG);
        return;
    }
    // An unchecked condition is stored as null, which clears a value the row held before.
    for (int i = 0; i < list.size(); ++i)
        m_rule.fieldByName(fields[i]).setValue(list[i].first->isChecked() ? list[i].second->currentData()
                                                                          : QVariant());
    m_rule.fieldByName(QStringLiteral("FOKSZAMKIBELFOLD")).setValue(accounts[0]);
    m_rule.fieldByName(QStringLiteral("FOKSZAMKIKULFOLD")).setValue(accounts[1]);
    m_rule.fieldByName(QStringLiteral("FOKSZAMBE")).setValue(accounts[2]);
    m_rule.fieldByName(QStringLiteral("PONTSZAM")).setValue(score);
    // If the post is refused, the dialog stays open with the entered values.
    if (m_rule.post())
        done(mrOk);
}

void TBeallitINTMTermekAlapertelmezesForm::btnMegseClick() {
    m_rule.cancel();
    done(mrCancel);
}

void TBeallitINTMTermekAlapertelmezesForm::FormHelp() {
    ShowHelpPage(QStringLiteral("lapok_integracios.htm"));
}

void TBeallitINTMTermekAlapertelmezesForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The lists are queried anew at each showing, so m_dm has to be set by then.
    FormShow();
}

void TBeallitINTMTermekAlapertelmezesForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        FormHelp();
        return;
    }
    // Takes the same way as the cancel button, so the row's edit is cancelled before the dialog
    // closes.
    if (event->key() == Qt::Key_Escape) {
        btnMegseClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace cv
