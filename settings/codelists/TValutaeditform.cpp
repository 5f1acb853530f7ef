// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/codelists/TValutaeditform.h"

#include "common/Language.h"
#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "platform/MessageService.h"
#include "settings/frame/DialogButtons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv {

namespace {

// Builds a modal dialog that edits one currency held in a map the caller supplies. The constructor
// creates the controls, fills the language list and loads the map's values; OK writes the controls
// back into the same map and hands it to SaveCurrency, whose result decides whether the dialog
// closes or stays open. The decimals lists share one convention: their entries are the stored
// numbers as text, so loading looks a number up and saving parses it back.
QComboBox* decimals(QWidget* parent, const char* name, const QStringList& items) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->addItems(items);
    return combo;
}

// Selects the entry whose text equals the stored number: 4 finds "4", and a missing value converts
// to 0 and finds "0". A number the list does not offer selects the first entry.
void choose(QComboBox* combo, const QVariant& value) {
    const int index = combo->findText(QString::number(value.toInt()));
    combo->setCurrentIndex(index < 0 ? 0 : index);
}

} // namespace

// The row and the context are kept as references, so both must outlive the dialog.
TValutaeditform::TValutaeditform(QVariantMap& row, bool isNew, CurrencyContext& context, QWidget* parent)
    : QDialog(parent)
    , m_row(row)
    , m_isNew(isNew)
    , m_context(context) {
    setObjectName(QStringLiteral("Valutaeditform"));
    setWindowTitle(QStringLiteral("Valuta"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    DBValutaNem = new QLineEdit(this);
    DBValutaNem->setObjectName(QStringLiteral("DBValutaNem"));
    DBValutaNem->setMaxLength(3);
    DBVLeiras = new QLineEdit(this);
    DBVLeiras->setObjectName(QStringLiteral("DBVLeiras"));
    DBVLeiras->setMaxLength(20);
    // Entries must stay plain integers, because btnOKClick reads them with toInt. Amounts offer 0
    // or 2 decimals, unit prices up to 6.
    const QStringList two = {QStringLiteral("0"), QStringLiteral("2")};
    DBVKegysegar =
        decimals(this, "DBVKegysegar",
                 {QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("6")});
    DBVKNetto = decimals(this, "DBVKNetto", two);
    DBVKafaertek = decimals(this, "DBVKafaertek", two);
    DBVKBrutto = decimals(this, "DBVKBrutto", two);
    DBVKVBrutto = decimals(this, "DBVKVBrutto", two);
    NyelvCombo = new QComboBox(this);
    NyelvCombo->setObjectName(QStringLiteral("NyelvCombo"));
    DBAfanelkulCBX = new QCheckBox(QStringLiteral("Számlázás áfa nélkül"), this);
    DBAfanelkulCBX->setObjectName(QStringLiteral("DBAfanelkulCBX"));
    const std::pair<const char*, const char*> labels[] = {{"lblValutaNem", "Valuta betűkódja:"},
                                                          {"lblLeiras", "Szöveges leírás:"},
                                                          {"lblKegysegar", "Egységárnál tizedesek:"},
                                                          {"lblKNetto", "Nettó értéknél tizedesek:"},
                                                          {"lblKafa", "Áfaértéknél tizedesek:"},
                                                          {"lblKBrutto", "Bruttó értéknél tizedesek:"},
                                                          {"lblKVBrutto", "Bruttó végösszegnél tizedesek:"},
                                                          {"lblNyelv", "Alapértelmezett számlanyelv:"}};
    // Matched with labels by index, so a new field needs an entry at the same place in both arrays
    // and a higher loop bound.
    QWidget* controls[] = {DBValutaNem,  DBVLeiras,  DBVKegysegar, DBVKNetto,
                           DBVKafaertek, DBVKBrutto, DBVKVBrutto,  NyelvCombo};
    for (int i = 0; i < 8; ++i)
        form->addRow(
            NewCaptionLabel(QLatin1String(labels[i].first), QString::fromUtf8(labels[i].second), this),
            controls[i]);
    form->addRow(QString(), DBAfanelkulCBX);
    layout->addLayout(form);
    AddOkCancelButtons(this, layout, btnOK, btnMegse);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnMegse, &QPushButton::clicked, this, [this] { done(mrCancel); });
    TranslateComponent(this);

    // The position in this list is the value stored in NYELV, so the order must not change. The
    // setting key carries the interface language as a suffix unless that is 1: for n = 2 it is
    // "Nyelv2" in language 1 and "Nyelv23" in language 3. Without a setting, the name is the
    // general caption followed by n.
    for (int n = 0; n < 6; ++n) {
        QString key = QStringLiteral("Nyelv%1").arg(n);
        if (CurrentLanguageNumber() != 1)
            key += QString::number(CurrentLanguageNumber());
        NyelvCombo->addItem(ReadCompanySetting(key, Msg::rsNyelvekNyelv.text() + QString::number(n)));
    }
    DBValutaNem->setText(row.value(QStringLiteral("VALUTANEM")).toString());
    DBValutaNem->setEnabled(isNew);
    DBVLeiras->setText(row.value(CurrencyDescriptionColumn()).toString());
    choose(DBVKegysegar, row.value(QStringLiteral("KEGYSEGAR")));
    choose(DBVKNetto, row.value(QStringLiteral("KNETTO")));
    choose(DBVKafaertek, row.value(QStringLiteral("KAFA")));
    choose(DBVKBrutto, row.value(QStringLiteral("KBRUTTO")));
    choose(DBVKVBrutto, row.value(QStringLiteral("KVBRUTTO")));
    // A missing value gives 0, and a number outside the six languages is pulled to the nearest
    // end, so 9 selects entry 5.
    NyelvCombo->setCurrentIndex(std::clamp(row.value(QStringLiteral("NYELV")).toInt(), 0, 5));
    DBAfanelkulCBX->setChecked(row.value(QStringLiteral("AFANELKUL")).toInt() != 0);
    // The base currency has no VAT decimals of its own.
    if (!isNew && row.value(QStringLiteral("VALUTAKOD")).toInt() == 1) {
        // The shown VAT decimals become 0 whatever the row holds. Disabled controls are still read
        // by btnOKClick, so OK writes this 0 and the loaded values of the other locked fields
        // back.
        choose(DBVKafaertek, 0);
        for (QWidget* w : std::initializer_list<QWidget*>{DBVKafaertek, DBVKNetto, DBVKBrutto, DBVKVBrutto,
                                                          DBAfanelkulCBX})
            w->setEnabled(false);
    }
    (isNew ? DBValutaNem : DBVLeiras)->setFocus();
}

int TValutaeditform::Run() {
    return modalRunner().runModal(*this);
}

void TValutaeditform::btnOKClick() {
    // Takes the focus off the field being edited before the values are read.
    btnOK->setFocus();
    // The letter code is normalised here, so " eur " is saved as "EUR". The caller's map changes
    // before the save is tried and keeps the entered values even if that is refused; keys without
    // a control, such as VALUTAKOD, stay as they came.
    m_row.insert(QStringLiteral("VALUTANEM"), DBValutaNem->text().trimmed().toUpper());
    m_row.insert(CurrencyDescriptionColumn(), DBVLeiras->text());
    m_row.insert(QStringLiteral("KEGYSEGAR"), DBVKegysegar->currentText().toInt());
    m_row.insert(QStringLiteral("KNETTO"), DBVKNetto->currentText().toInt());
    m_row.insert(QStringLiteral("KAFA"), DBVKafaertek->currentText().toInt());
    m_row.insert(QStringLiteral("KBRUTTO"), DBVKBrutto->currentText().toInt());
    m_row.insert(QStringLiteral("KVBRUTTO"), DBVKVBrutto->currentText().toInt());
    m_row.insert(QStringLiteral("NYELV"), NyelvCombo->currentIndex());
    m_row.insert(QStringLiteral("AFANELKUL"), DBAfanelkulCBX->isChecked() ? 1 : 0);
    CodeListRefusal refusal;
    switch (SaveCurrency(m_row, m_isNew, m_context, &refusal)) {
    case CodeListSaveResult::Saved:
        done(mrOk);
        return;
    case CodeListSaveResult::Failed:
        // The dialog stays open with the input intact, so OK can be pressed again.
        return;
    case CodeListSaveResult::Refused:
        // Only the letter code has its own target; a refusal naming another column goes to the
        // description, and one naming no column leaves the focus on OK.
        if (refusal.column == QLatin1String("VALUTANEM"))
            DBValutaNem->setFocus();
        else if (!refusal.column.isEmpty())
            DBVLeiras->setFocus();
        return;
    }
}

void TValutaeditform::keyPressEvent(QKeyEvent* event) {
    // F1 ends here; other keys must reach QDialog, which handles Escape and Enter.
    if (event->key() == Qt::Key_F1) {
        ShowHelpPage(QStringLiteral("lapok_valutakarb.htm"));
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace cv
