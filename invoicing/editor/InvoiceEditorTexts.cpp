// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/editor/InvoiceEditorTexts.h"

#include "common/ActionRegistry.h"
#include "common/DataSet.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/DocumentEditorActions.h"
#include "common/Lookups.h"
#include "common/MainWindowServices.h"
#include "common/MultilingualFields.h"
#include "common/NetworkFailure.h"
#include "common/NotificationHub.h"
#include "common/SerialNumbers.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/TAblakParamRoutines.h"
#include "common/TTallozForm.h"
#include "common/TUzenetForm.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "common/productfee/TfrmSzamlaKTOsszetevok.h"
#include "customers/editor/TUgyfelSzerkesztesForm.h"
#include "invoicing/dialogs/TAfaValtas.h"
#include "invoicing/dialogs/TGyorsszamlaForm.h"
#include "invoicing/dialogs/TReszlMunkSzamForm.h"
#include "invoicing/dialogs/TSzamlaKeszitesTetelMegjegyzesForm.h"
#include "invoicing/dialogs/TSzamlaszamForm.h"
#include "invoicing/editor/InvoicePrices.h"
#include "invoicing/editor/InvoiceTexts.h"
#include "invoicing/editor/InvoiceTotals.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "invoicing/sources/DeliveryNoteWithInvoice.h"
#include "platform/BuildConstants.h"
#include "platform/DbQuery.h"
#include "platform/MessageService.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextEdit>

namespace cv {

// Fills and maintains the invoice window's texts, working directly on the form's header dataset
// Fejlec, its line dataset Tetelek and its widgets. Header texts go through a pair of steps:
// address placeholders are resolved in the fields while the unresolved originals wait in
// m_keptHeaderTexts, and a later restore puts them back. On lines, the short note and the long
// remark are kept in step when a remark is applied, when the edit box is left and when a key is
// pressed in it. Methods that touch a dataset check that it is active first.
void InvoiceEditorTexts::FillAmountInWords() {
    if (m_form.IsIncomingInvoice() || !m_form.Fejlec->isActive() || m_form.Fejlec->isEmpty())
        return;
    // The gross amount comes from the form's Totals rather than from the header, so the totals
    // must be up to date before this runs, and a later change needs another call.
    const double amount = AmountForWords(
        m_form.Totals.TotalGross, m_form.Fejlec->fieldByName(QStringLiteral("JOTELJESITES")).asFloat(),
        m_form.Fejlec->fieldByName(QStringLiteral("GARANCIALIS")).asFloat(), Session().GrandTotalDecimals,
        m_form.Fejlec->fieldByName(QStringLiteral("KEREKIT05")).asInteger() != 0);
    // The wording is cut to 200 characters before it is stored, so a very long amount text loses
    // its end.
    m_form.writeHeaderField(
        "SZOVEGESEN",
        AmountInWordsText(amount, m_form.invoiceLanguage(),
                          ReadCompanySettingBool(QStringLiteral("Magyar illetoseg"), QStringLiteral("1")))
            .left(200));
}

void InvoiceEditorTexts::ResolveAddressPlaceholders() {
    if (!m_form.Fejlec->isActive() || m_form.Fejlec->isEmpty())
        return;
    const QVariant upper = m_form.Fejlec->fieldValue(QStringLiteral("FELSOSZOVEG"));
    const QVariant lower = m_form.Fejlec->fieldValue(QStringLiteral("ALSOSZOVEG"));
    // Only the first call since the last restore keeps the texts. A second call would otherwise
    // overwrite the originals with already resolved text, and the placeholders could not be
    // brought back.
    if (!m_form.m_keptHeaderTexts)
        m_form.m_keptHeaderTexts = std::make_pair(upper, lower);
    const int customer = m_form.Fejlec->fieldByName(QStringLiteral("UGYFELKOD")).asInteger();
    const auto address = [customer](int kind) { return CustomerAddressOfKind(customer, kind); };
    m_form.writeHeaderField("FELSOSZOVEG", ResolveAddressPlaceholderText(upper.toString(), address));
    m_form.writeHeaderField("ALSOSZOVEG", ResolveAddressPlaceholderText(lower.toString(), address));
}

// Undoes ResolveAddressPlaceholders in the fields and in both editors. Without kept texts it does
// nothing, so a repeated call is harmless to later edits.
void InvoiceEditorTexts::RestoreHeaderTexts() {
    if (!m_form.m_keptHeaderTexts)
        return;
    // The pair is copied out before the reset, because the reset destroys the stored values.
    // Clearing it also lets the next resolve keep a fresh set of originals.
    const auto [upper, lower] = *m_form.m_keptHeaderTexts;
    m_form.m_keptHeaderTexts.reset();
    m_form.writeHeaderField("FELSOSZOVEG", upper);
    m_form.writeHeaderField("ALSOSZOVEG", lower);
    m_form.Editor1->setHtml(upper.toString());
    m_form.Editor2->setHtml(lower.toString());
}

// Derives the short note from the long remark and shows it in the edit box. Fields change only
// while the line is being edited; otherwise the box just shows the stored note.
void InvoiceEditorTexts::ApplyLongRemark() {
    if (!m_form.Tetelek->isActive())
        return;
    const bool editing = m_form.Tetelek->isEditing();
    // With no line to read and none being edited, the box is enabled and the fields are left
    // alone.
    if (!editing && m_form.Tetelek->isEmpty()) {
        m_form.MegjegyzesEdit->setEnabled(true);
        return;
    }
    Field& longNote = m_form.Tetelek->fieldByName(QStringLiteral("HosszuMegjegyzes"));
    Field& note = m_form.Tetelek->fieldByName(QStringLiteral("Megjegyzes"));
    QString stripped = longNote.asString();
    // Leading breaks must go first, or the first section below would be empty. For example,
    // "\r\nFragile\nKeep dry" becomes "Fragile\nKeep dry", which gives the short note "Fragile".
    while (stripped.startsWith(QLatin1Char('\r')) || stripped.startsWith(QLatin1Char('\n')))
        stripped.remove(0, 1);
    const QString remark =
        GetProductRemark(m_form.Tetelek->fieldByName(QStringLiteral("Arukod")).asInteger());
    const QString placeholder = QStringLiteral("[ARUMJ]");
    // The placeholder is replaced before the cut, so the 30 characters count the product remark
    // and not the seven characters of "[ARUMJ]". A placeholder on a later line of the long remark
    // does not reach the short note.
    if (editing)
        note.setValue(stripped.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0)
                          .replace(placeholder, remark)
                          .left(30));
    // The long remark keeps its leading line breaks.
    if (longNote.asString().contains(placeholder) && editing)
        longNote.setValue(longNote.asString().replace(placeholder, remark));
    m_form.MegjegyzesEdit->setText(note.asString());
}

// Carries a note typed in the box over to the long remark and expands the product placeholder in
// both. It has no effect unless the line is being edited.
void InvoiceEditorTexts::MegjegyzesEditExit() {
    if (!m_form.Tetelek->isActive() || !m_form.Tetelek->isEditing())
        return;
    Field& longNote = m_form.Tetelek->fieldByName(QStringLiteral("HosszuMegjegyzes"));
    Field& note = m_form.Tetelek->fieldByName(QStringLiteral("Megjegyzes"));
    // An existing long remark is never replaced by the short note. The copy comes before the
    // expansion so that the long remark receives the uncut text: with the note "[ARUMJ]" and a
    // product remark of 50 characters, the long remark gets all 50 and the note the first 30.
    if (longNote.asString().isEmpty())
        longNote.setValue(note.asString());
    const QString placeholder = QStringLiteral("[ARUMJ]");
    if (!longNote.asString().contains(placeholder) && !note.asString().contains(placeholder))
        return;
    const QString remark =
        GetProductRemark(m_form.Tetelek->fieldByName(QStringLiteral("Arukod")).asInteger());
    longNote.setValue(longNote.asString().replace(placeholder, remark));
    note.setValue(note.asString().replace(placeholder, remark).left(30));
    m_form.MegjegyzesEdit->setText(note.asString());
}

// Returns true when a long remark exists and the key is not one that leaves the field; such keys
// lead to the long remark action instead. With an empty long remark it returns false for any key.
bool InvoiceEditorTexts::MegjegyzesEditKeyDown(int key) {
    if (!m_form.Tetelek->isActive() ||
        m_form.Tetelek->fieldByName(QStringLiteral("HosszuMegjegyzes")).asString().isEmpty())
        return false;
    // A key that moves on leaves the field as usual.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter ||
        key == Qt::Key_Escape)
        return false;
    // Shift alone does not start the action, so a shifted letter starts it with the letter. A
    // hidden or disabled action is skipped, yet the result is still true.
    if (key != Qt::Key_Shift && m_form.ActHosszuMegjegyzes->isVisible() &&
        m_form.ActHosszuMegjegyzes->isEnabled())
        m_form.ActHosszuMegjegyzesExecute();
    return true;
}

// Switches two country fields between their incoming meaning, country of origin and dispatching
// member state, and their outgoing one, destination outside and inside the EU. If either label is
// not found, captions and tooltips all stay as they are.
void InvoiceEditorTexts::SetIntrastatCaptions() {
    auto* nonEu = m_form.findChild<QLabel*>(QStringLiteral("lblIsNeuOrszag"));
    auto* eu = m_form.findChild<QLabel*>(QStringLiteral("lblIsOrszag"));
    if (!nonEu || !eu)
        return;
    const bool incoming = m_form.IsIncomingInvoice();
    const auto text = [this](const char* key, const char* hungarian) {
        return m_form.windowText(QLatin1String(key), QString::fromUtf8(hungarian));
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
    // Label and combo share one hint, so it appears over either of them. The casts give the list a
    // single element type, which the loop needs to deduce it.
    for (QWidget* w : {static_cast<QWidget*>(nonEu), static_cast<QWidget*>(m_form.wwDBLookupCombo5)})
        w->setToolTip(nonEuHint);
    for (QWidget* w : {static_cast<QWidget*>(eu), static_cast<QWidget*>(m_form.wwDBLookupCombo4)})
        w->setToolTip(euHint);
}

// Replaces the content of text rather than appending to it. Without an active header the customer
// number is 0, and the block is still built with that number.
void InvoiceEditorTexts::BuildBuyerDataBlock(QString& text) const {
    const int customer =
        m_form.Fejlec->isActive() ? m_form.Fejlec->fieldByName(QStringLiteral("UGYFELKOD")).asInteger() : 0;
    // The cv:: prefix is required: inside the class the member of the same name hides the free
    // function that takes the customer data and settings.
    text = cv::BuildBuyerDataBlock(CustomerData::Read(customer),
                                   CustomerBlockSettings::Read(m_form.invoiceLanguage()));
}

} // namespace cv
