// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice window's texts: the amount in words, the address placeholders of the upper and lower
// texts, the buyer's block. The rules are InvoiceTexts'; this file moves them in and out of the
// header.
#include "common/DataSet.h"
#include "common/Lookups.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "invoicing/editor/InvoiceTexts.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextEdit>

namespace cv {

void TSzamlaKeszitesForm::FillAmountInWords() {
    if (IsIncomingInvoice() || !Fejlec->isActive() || Fejlec->isEmpty())
        return;
    const double amount = AmountForWords(
        Totals.TotalGross, Fejlec->fieldByName(QStringLiteral("JOTELJESITES")).asFloat(),
        Fejlec->fieldByName(QStringLiteral("GARANCIALIS")).asFloat(), Session().GrandTotalDecimals,
        Fejlec->fieldByName(QStringLiteral("KEREKIT05")).asInteger() != 0);
    writeHeaderField(
        "SZOVEGESEN",
        AmountInWordsText(amount, invoiceLanguage(),
                          ReadCompanySettingBool(QStringLiteral("Magyar illetoseg"), QStringLiteral("1")))
            .left(200));
}

void TSzamlaKeszitesForm::ResolveAddressPlaceholders() {
    if (!Fejlec->isActive() || Fejlec->isEmpty())
        return;
    const QVariant upper = Fejlec->fieldValue(QStringLiteral("FELSOSZOVEG"));
    const QVariant lower = Fejlec->fieldValue(QStringLiteral("ALSOSZOVEG"));
    if (!m_keptHeaderTexts)
        m_keptHeaderTexts = std::make_pair(upper, lower);
    const int customer = Fejlec->fieldByName(QStringLiteral("UGYFELKOD")).asInteger();
    const auto address = [customer](int kind) { return CustomerAddressOfKind(customer, kind); };
    writeHeaderField("FELSOSZOVEG", ResolveAddressPlaceholderText(upper.toString(), address));
    writeHeaderField("ALSOSZOVEG", ResolveAddressPlaceholderText(lower.toString(), address));
}

void TSzamlaKeszitesForm::RestoreHeaderTexts() {
    if (!m_keptHeaderTexts)
        return;
    const auto [upper, lower] = *m_keptHeaderTexts;
    m_keptHeaderTexts.reset();
    writeHeaderField("FELSOSZOVEG", upper);
    writeHeaderField("ALSOSZOVEG", lower);
    Editor1->setHtml(upper.toString());
    Editor2->setHtml(lower.toString());
}

void TSzamlaKeszitesForm::ApplyLongRemark() {
    if (!Tetelek->isActive())
        return;
    const bool editing = Tetelek->isEditing();
    if (!editing && Tetelek->isEmpty()) {
        MegjegyzesEdit->setEnabled(true);
        return;
    }
    Field& longNote = Tetelek->fieldByName(QStringLiteral("HosszuMegjegyzes"));
    Field& note = Tetelek->fieldByName(QStringLiteral("Megjegyzes"));
    QString stripped = longNote.asString();
    while (stripped.startsWith(QLatin1Char('\r')) || stripped.startsWith(QLatin1Char('\n')))
        stripped.remove(0, 1);
    const QString remark = GetProductRemark(Tetelek->fieldByName(QStringLiteral("Arukod")).asInteger());
    const QString placeholder = QStringLiteral("[ARUMJ]");
    if (editing)
        note.setValue(stripped.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0)
                          .replace(placeholder, remark)
                          .left(30));
    // The long remark keeps its leading line breaks.
    if (longNote.asString().contains(placeholder) && editing)
        longNote.setValue(longNote.asString().replace(placeholder, remark));
    MegjegyzesEdit->setText(note.asString());
}

void TSzamlaKeszitesForm::MegjegyzesEditExit() {
    if (!Tetelek->isActive() || !Tetelek->isEditing())
        return;
    Field& longNote = Tetelek->fieldByName(QStringLiteral("HosszuMegjegyzes"));
    Field& note = Tetelek->fieldByName(QStringLiteral("Megjegyzes"));
    if (longNote.asString().isEmpty())
        longNote.setValue(note.asString());
    const QString placeholder = QStringLiteral("[ARUMJ]");
    if (!longNote.asString().contains(placeholder) && !note.asString().contains(placeholder))
        return;
    const QString remark = GetProductRemark(Tetelek->fieldByName(QStringLiteral("Arukod")).asInteger());
    longNote.setValue(longNote.asString().replace(placeholder, remark));
    note.setValue(note.asString().replace(placeholder, remark).left(30));
    MegjegyzesEdit->setText(note.asString());
}

bool TSzamlaKeszitesForm::MegjegyzesEditKeyDown(int key) {
    if (!Tetelek->isActive() || Tetelek->fieldByName(QStringLiteral("HosszuMegjegyzes")).asString().isEmpty())
        return false;
    // A key that moves on leaves the field as usual.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter ||
        key == Qt::Key_Escape)
        return false;
    if (key != Qt::Key_Shift && ActHosszuMegjegyzes->isVisible() && ActHosszuMegjegyzes->isEnabled())
        ActHosszuMegjegyzesExecute();
    return true;
}

void TSzamlaKeszitesForm::SetIntrastatCaptions() {
    auto* nonEu = findChild<QLabel*>(QStringLiteral("lblIsNeuOrszag"));
    auto* eu = findChild<QLabel*>(QStringLiteral("lblIsOrszag"));
    if (!nonEu || !eu)
        return;
    const bool incoming = IsIncomingInvoice();
    const auto text = [this](const char* key, const char* hungarian) {
        return windowText(QLatin1String(key), QString::fromUtf8(hungarian));
    };
    nonEu->setText(incoming ? text("msgSzarmOrszag", "Szárm.o.:") : text("msgNEUCO", "nEUCO:"));
    eu->setText(incoming ? text("msgFeladoTagallam", "Fel. t.:") : text("msgEUCO", "EUCO:"));
    const QString nonEuHint =
        incoming
            ? text("msgSzarmOrszagKotelezo", "A származási ország kötelezően kitöltendő!")
            : text("msgEUnKivuliCelorszag", "EU-n kívüli célország. 91-es ügyletkód (Indirekt értékesítés) "
                                            "esetén kötelezően kitöltendő!");
    const QString euHint =
        incoming
            ? text("msgHianyzoFeladoTagallamEseten", "A feladó tagállam megadásának elmulasztása esetén a "
                                                     "számla nem kerül bele az intrastat jelentésbe!")
            : text("msgHianyzoCelorszagEseten", "A célország megadásának elmulasztása esetén a számla nem "
                                                "kerül bele az intrastat jelentésbe!");
    for (QWidget* w : {static_cast<QWidget*>(nonEu), static_cast<QWidget*>(IsNeuOrszagEdit)})
        w->setToolTip(nonEuHint);
    for (QWidget* w : {static_cast<QWidget*>(eu), static_cast<QWidget*>(IsOrszagEdit)})
        w->setToolTip(euHint);
}

void TSzamlaKeszitesForm::BuildBuyerDataBlock(QString& text) const {
    const int customer =
        Fejlec->isActive() ? Fejlec->fieldByName(QStringLiteral("UGYFELKOD")).asInteger() : 0;
    text =
        cv::BuildBuyerDataBlock(CustomerData::Read(customer), CustomerBlockSettings::Read(invoiceLanguage()));
}

} // namespace cv
