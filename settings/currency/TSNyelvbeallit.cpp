// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/currency/TSNyelvbeallit.h"

#include "common/Language.h"
#include "common/SettingsStore.h"
#include "common/Translation.h"
#include "platform/MessageService.h"
#include "settings/currency/DateFormats.h"
#include "settings/frame/SettingsModel.h"
#include "settings/frame/SettingsTexts.h"
#include "settings/languages/TfrmBeallitTorzsNyelv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv {

namespace {

// The word for language in the current program language.
QString languageWord() {
    // An empty message text falls back to the Hungarian word, so the default names built in
    // LoadPage are more than a bare number.
    const QString word = GetMessageTextInColumn(QStringLiteral("rsNyelvekNyelv"), CurrentLanguage());
    return word.isEmpty() ? QStringLiteral("Nyelv") : word;
}

} // namespace

// Builds five equal groups. The arrays count from 0, while object names, captions and setting keys
// count from 1, so FormatumEdit[2] is the widget "FormatumEdit3" bound to "Datumformatum3".
TSNyelvbeallit::TSNyelvbeallit(QWidget* parent)
    : TSettingsPage(QStringLiteral("TSNyelvbeallit"), SettingsSection::Company, parent) {
    for (int i = 0; i < 5; ++i) {
        const int k = i + 1;
        QFormLayout* form = AddGroup(QStringLiteral("gbNyelv%1").arg(k), QStringLiteral("%1. nyelv").arg(k));
        NyelvEdit[size_t(i)] = new QLineEdit(this);
        NyelvEdit[size_t(i)]->setObjectName(QStringLiteral("NyelvEdit%1").arg(k));
        NyelvEdit[size_t(i)]->setMaxLength(15);
        btnNyelvLang[size_t(i)] = NewButton(QStringLiteral("btnNyelvLang%1").arg(k), QStringLiteral("..."));
        btnNyelvLang[size_t(i)]->setToolTip(SettingsDefaultText(QStringLiteral("msgNyelvGomb")));
        auto* nameRow = new QHBoxLayout;
        nameRow->addWidget(NyelvEdit[size_t(i)]);
        nameRow->addWidget(btnNyelvLang[size_t(i)]);
        form->addRow(NewCaptionLabel(QStringLiteral("lblNyelvEdit%1").arg(k), QStringLiteral("Név:"), this),
                     nameRow);
        ElvalasztEdit[size_t(i)] = AddCombo(form, QStringLiteral("ElvalasztEdit%1").arg(k),
                                            QStringLiteral("Dátumelválasztó:"), DateSeparators());
        // The list is filled with a provisional separator and the default letters because a stored
        // index can only be selected among existing entries. LoadPage later replaces the texts.
        FormatumEdit[size_t(i)] =
            AddCombo(form, QStringLiteral("FormatumEdit%1").arg(k), QStringLiteral("Dátumformátum:"),
                     DateFormatEntries(QStringLiteral(".")));
        // The slot is not passed on: ElvalasztEdit1Change reads it from the object name, so the
        // names given above must keep ending in their digit.
        connect(ElvalasztEdit[size_t(i)], &QComboBox::currentIndexChanged, this,
                [this, i] { ElvalasztEdit1Change(ElvalasztEdit[size_t(i)]); });
        connect(btnNyelvLang[size_t(i)], &QPushButton::clicked, this, [this, k] { btnNyelvLangClick(k); });
        Names[size_t(i)].baseKey = QStringLiteral("Nyelv%1").arg(k);
        Bindings.append(CompanySetting(QStringLiteral("Datumelvalaszt%1").arg(k), ElvalasztEdit[size_t(i)],
                                       QStringLiteral("0"), SettingEncoding::ItemIndex));
        Bindings.append(CompanySetting(QStringLiteral("Datumformatum%1").arg(k), FormatumEdit[size_t(i)],
                                       QStringLiteral("0"), SettingEncoding::ItemIndex));
    }
    QFormLayout* products = AddForm();
    CBTobbNyelvTermekNev = AddCheck(products, QStringLiteral("CBTobbNyelvTermekNev"),
                                    SettingsDefaultText(QStringLiteral("msgTobbNyelvuTermekmegn")));
    m_body->addStretch();
    Bindings.append(CompanySetting(QStringLiteral("Tobbnyelvtermeknev"), CBTobbNyelvTermekNev,
                                   QStringLiteral("0"), SettingEncoding::Flag));
}

void TSNyelvbeallit::TranslatePage() {
    CBTobbNyelvTermekNev->setText(SettingsText(QStringLiteral("msgTobbNyelvuTermekmegn")));
    for (QPushButton* b : btnNyelvLang)
        b->setToolTip(SettingsText(QStringLiteral("msgNyelvGomb")));
}

void TSNyelvbeallit::LoadPage(SettingsContext& c) {
    // Each separator is shown before its format list is filled from it.
    TSettingsPage::LoadPage(c);
    // currentIndexChanged stays silent when a separator is loaded at the index it already had, so
    // each format list is refilled here, which also brings in the translated letters.
    for (size_t i = 0; i < 5; ++i)
        FillDateFormatCombo(FormatumEdit[i], ElvalasztEdit[i]);
    const QString word = languageWord();
    const int current = CurrentLanguageNumber();
    for (size_t i = 0; i < 5; ++i) {
        // The default is the word plus the number of the slot, for example "Nyelv1" for the first.
        // The field shows the name in the current program language, while the other names stay in
        // Names.
        Names[i].Load(c.model, word + QString::number(i + 1));
        NyelvEdit[i]->setText(Names[i].of(current));
    }
}

void TSNyelvbeallit::SavePage(SettingsContext& c) {
    TSettingsPage::SavePage(c);
    // The names are not part of Bindings, so the right has to be checked here before they are
    // stored.
    if (!c.companyRight)
        return;
    for (size_t i = 0; i < 5; ++i)
        Names[i].Save(c.model, NyelvEdit[i]->text());
}

void TSNyelvbeallit::FillDateFormatCombo(QComboBox* format, const QComboBox* separator) {
    // The index is read first because clear() resets it to -1. With index 1 and a change from "."
    // to "/", "éééé.hh.nn" becomes "éééé/hh/nn" and index 1 is selected again.
    const int index = format->currentIndex();
    // The parts' letters in the interface language ("yyyy.mm.dd" in English).
    DateFormatParts parts;
    parts.year = SettingsText(QStringLiteral("msgDatumEv"));
    parts.month2 = SettingsText(QStringLiteral("msgDatumHo2"));
    parts.month1 = SettingsText(QStringLiteral("msgDatumHo1"));
    parts.day2 = SettingsText(QStringLiteral("msgDatumNap2"));
    parts.day1 = SettingsText(QStringLiteral("msgDatumNap1"));
    // A separator combo without a selection has index -1, which is raised to 0 and gives ".".
    const QStringList entries =
        DateFormatEntries(DateSeparators().value(std::max(0, separator->currentIndex())), parts);
    // Signals are held back so that listeners do not see the index drop to -1 and return while the
    // list is rebuilt.
    format->blockSignals(true);
    format->clear();
    format->addItems(entries);
    format->setCurrentIndex(index);
    format->blockSignals(false);
}

void TSNyelvbeallit::ElvalasztEdit1Change(QComboBox* separator) {
    // The slot is the last character of the combo's name.
    const int slot = separator->objectName().right(1).toInt();
    // "ElvalasztEdit3" gives 3 and refills FormatumEdit[2]. A name that does not end in a digit
    // gives 0 and is ignored.
    if (slot >= 1 && slot <= 5)
        FillDateFormatCombo(FormatumEdit[size_t(slot - 1)], separator);
}

void TSNyelvbeallit::btnNyelvLangClick(int slot) {
    // The slot must be 1 to 5. The text of the field goes along, so the editor gets a name typed
    // but not yet saved.
    EditPerLanguageNames(window(), Names[size_t(slot - 1)], NyelvEdit[size_t(slot - 1)]->text());
}

QString TSNyelvbeallit::LanguageName(int slot) const {
    // A slot outside 1 to 5 gives an empty string instead of an access beyond the array.
    return slot >= 1 && slot <= 5 ? NyelvEdit[size_t(slot - 1)]->text() : QString();
}

} // namespace cv
