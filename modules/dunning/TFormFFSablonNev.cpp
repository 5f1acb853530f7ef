// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/dunning/TFormFFSablonNev.h"

#include "common/Dialogs.h"
#include "modules/dunning/DunningRoutines.h"
#include "modules/dunning/DunningTexts.h"
#include "modules/dunning/DunningWindowTexts.h"
#include "modules/dunning/TKonfig.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace dunning {

// Edits the names of a template in six languages together with the language of its letter. Setup
// fills the edits and must run before the dialog is used, since it also sizes the list holding
// languages 4 to 6, which have no edit here. MegnevezesExit spreads the main name over the empty
// ones, when the main edit is left and again on OK. After acceptance the caller reads the result
// back through Names and Language.
TFormFFSablonNev::TFormFFSablonNev(QWidget* parent)
    : QDialog(parent) {
    SetupCaption(this, QStringLiteral("TFormFFSablonNev"), QStringLiteral("Sablon megnevezése"));
    InstallHelpTopic(this, QStringLiteral("lapok_dunningbeallitas.htm"));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* data = new QWidget(PageControl1);
    data->setObjectName(QStringLiteral("TSAdatok"));
    Megnevezes = new QLineEdit(data);
    Megnevezes->setObjectName(QStringLiteral("Megnevezes"));
    Megnevezes->setMaxLength(50);
    GUILangCombo = new QComboBox(data);
    GUILangCombo->setObjectName(QStringLiteral("GUILangCombo"));
    // The three empty entries must exist before Setup, which selects one by index; showEvent fills
    // in their texts later and leaves the selection alone.
    for (int i = 1; i <= 3; ++i)
        GUILangCombo->addItem(QString());
    auto* lblMegnevezes = new QLabel(data);
    SetupCaption(lblMegnevezes, QStringLiteral("lblMegnevezes"), QStringLiteral("Megnevezés:"));
    lblMegnevezes->setBuddy(Megnevezes);
    auto* lblNyelv = new QLabel(data);
    SetupCaption(lblNyelv, QStringLiteral("lblNyelv"), QStringLiteral("Nyelv:"));
    lblNyelv->setBuddy(GUILangCombo);
    auto* dataLayout = new QFormLayout(data);
    dataLayout->addRow(lblMegnevezes, Megnevezes);
    dataLayout->addRow(lblNyelv, GUILangCombo);
    PageControl1->addTab(data, QString());
    auto* names = new QWidget(PageControl1);
    names->setObjectName(QStringLiteral("TSMegnevezesek"));
    auto* namesLayout = new QFormLayout(names);
    for (int i = 1; i <= 3; ++i) {
        auto* edit = new QLineEdit(names);
        edit->setObjectName(QStringLiteral("Megnevezes%1").arg(i));
        edit->setMaxLength(50);
        auto* label = new QLabel(names);
        SetupCaption(label, QStringLiteral("lblMegnevezes%1").arg(i),
                     i == 1   ? QStringLiteral("Magyar:")
                     : i == 2 ? QStringLiteral("Angol:")
                              : QStringLiteral("Német:"));
        label->setBuddy(edit);
        namesLayout->addRow(label, edit);
        MegnevezesN << edit;
    }
    PageControl1->addTab(names, QString());
    BtnOK = new QPushButton(this);
    SetupCaption(BtnOK, QStringLiteral("BtnOK"), QStringLiteral("O&K"));
    BtnOK->setDefault(true);
    BtnCancel = new QPushButton(this);
    SetupCaption(BtnCancel, QStringLiteral("BtnCancel"), QStringLiteral("&Mégse"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);
    connect(Megnevezes, &QLineEdit::editingFinished, this, [this] { MegnevezesExit(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Turns the program language into a zero-based index: LAN1 gives 0, LAN5 gives 4. Other codes,
// such as LAN7 or one without a number, fall back to 0, so the result stays within 0 to 5.
int TFormFFSablonNev::currentLanguageIndex() const {
    const QString code = Konfig().ProgramLanguage;
    bool ok = false;
    const int n = code.mid(3).toInt(&ok);
    return ok && code.startsWith(QLatin1String("LAN")) && n >= 1 && n <= 6 ? n - 1 : 0;
}

void TFormFFSablonNev::Setup(bool newTemplate, const QStringList& names, int language) {
    // Padded to exactly three entries, because MegnevezesExit indexes them with the current
    // language index minus 3. A list of four names gives one kept name and two empty ones.
    m_extra = names.mid(3, 3);
    while (m_extra.size() < 3)
        m_extra << QString();
    // Names missing from the list come out empty, and the length limit of the edits cuts a longer
    // name to 50 characters as it is loaded.
    for (int i = 0; i < 3; ++i)
        MegnevezesN[i]->setText(names.value(i));
    const int current = currentLanguageIndex();
    Megnevezes->setText(newTemplate ? QString() : names.value(current));
    // A new template starts with the program language if the combo offers it: LAN2 makes current
    // 1, so 2 - 1 selects entry 1. With LAN5, or for an existing template, the passed language
    // counts, and the clamp turns 0 into the first entry and 6 into the last.
    GUILangCombo->setCurrentIndex(
        std::clamp((newTemplate && current < 3 ? current + 1 : language) - 1, 0, 2));
    PageControl1->setCurrentIndex(0);
}

void TFormFFSablonNev::MegnevezesExit() {
    const QString name = Megnevezes->text().trimmed();
    if (name.isEmpty())
        return;
    for (QLineEdit* e : MegnevezesN)
        if (e->text().trimmed().isEmpty())
            e->setText(name);
    for (QString& e : m_extra)
        if (e.trimmed().isEmpty())
            e = name;
    // The current language takes the main name even if it already had another, so a different text
    // on the second page gives way. Index 1 goes to the second edit, index 4 to the second kept
    // name.
    const int current = currentLanguageIndex();
    if (current < 3)
        MegnevezesN[current]->setText(name);
    else
        m_extra[current - 3] = name;
}

void TFormFFSablonNev::BtnOKClick() {
    // Run again to fill names that were emptied on the second page after the main edit was left;
    // once the main name passes the check below, none of the six is empty.
    MegnevezesExit();
    if (Megnevezes->text().trimmed().isEmpty()) {
        cv::ShowWarning(Message(QStringLiteral("MSG_FF_MEGNEVEZES_KOTELEZO")));
        PageControl1->setCurrentIndex(0);
        Megnevezes->setFocus();
        return;
    }
    accept();
}

// The edits come first and the kept names after them, so a position is the language number minus
// 1, the order Setup expects.
QStringList TFormFFSablonNev::Names() const {
    QStringList names;
    for (QLineEdit* e : MegnevezesN)
        names << e->text().trimmed();
    return names + m_extra;
}

int TFormFFSablonNev::Language() const {
    return GUILangCombo->currentIndex() + 1;
}

void TFormFFSablonNev::showEvent(QShowEvent* event) {
    TranslateModuleForm(this);
    PageControl1->setTabText(0, FormText(QStringLiteral("TFormFFSablonNev"), QStringLiteral("TSAdatok")));
    PageControl1->setTabText(1,
                             FormText(QStringLiteral("TFormFFSablonNev"), QStringLiteral("TSMegnevezesek")));
    for (int i = 0; i < 3; ++i)
        GUILangCombo->setItemText(i, Text(QStringLiteral("rslan%1").arg(i + 1)));
    Megnevezes->setFocus();
    QDialog::showEvent(event);
}

} // namespace dunning
