// SPDX-License-Identifier: LicenseRef-Corvantis
#include "receipts/editor/Tpblokkkeszitesform.h"

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/DocumentNumbering.h"
#include "common/Language.h"
#include "common/ListWindowHelpers.h"
#include "common/Lookups.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/NetworkFailure.h"
#include "common/NotificationHub.h"
#include "common/NumberEntry.h"
#include "common/SessionState.h"
#include "common/Translation.h"
#include "common/WindowFit.h"
#include "platform/DbConnection.h"
#include "platform/Errors.h"
#include "platform/MessageService.h"
#include "receipts/ReceiptWindowTexts.h"
#include "receipts/editor/ReceiptLines.h"
#include "receipts/editor/TpblokkesziteskonfirmForm.h"
#include "receipts/register/TPgepER420MForm.h"
#include "receipts/save/ReceiptSave.h"
#include "stock/StockWindowHelpers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace cv {

namespace {

// Runs the receipt editor, from entering products to printing on the cash register and storing the
// document. The member Lines is the receipt itself; the Tetelek data set is only its picture for
// the grid, rebuilt by showLines after each change. showLines also updates the total, the buttons
// and the sale open on the register link. Saving checks the document, asks for the payment, prints
// if a register is connected, stores, and only then empties the editor, so a save that stops
// earlier leaves the lines on the screen.
DbConnection& company() {
    return DataModule().CompanyConnection();
}

// Refills a combo from a query whose first column is an integer id and whose second is the text.
// The choice is kept by its id, not by its position, so rows added or removed in between do not
// shift it.
void fill(QComboBox* combo, const QString& sql, bool emptyFirst) {
    const QVariant kept = combo->currentData();
    combo->clear();
    // The empty entry carries 0, the same value chosen() returns when nothing is selected, so both
    // mean "none".
    if (emptyFirst)
        combo->addItem(QString(), 0);
    QSqlQuery q = company().exec(sql);
    while (q.next())
        combo->addItem(q.value(1).toString(), q.value(0).toInt());
    // Before the first fill there is no current data, and an id that has gone is not found; both
    // cases select the first entry, and an empty combo gets -1.
    const int index = kept.isValid() ? combo->findData(kept) : -1;
    combo->setCurrentIndex(index >= 0 ? index : (combo->count() > 0 ? 0 : -1));
}

QComboBox* newCombo(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

} // namespace

Tpblokkkeszitesform::Tpblokkkeszitesform(QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("pblokkkeszitesform"));
    setWindowTitle(QStringLiteral("Pénztárgépes nyugta"));
    DeclareTextKind(this, TextKind::Caption);
    lblVevo = ListLabel(this, "lblVevo", QStringLiteral("&Vevő:"));
    VevoCombo = newCombo(this, "VevoCombo");
    lblRaktar = ListLabel(this, "lblRaktar", QStringLiteral("&Raktár:"));
    RaktarCombo = newCombo(this, "RaktarCombo");
    lblFizmod = ListLabel(this, "lblFizmod", QStringLiteral("&Fizetési mód:"));
    FizmodCombo = newCombo(this, "FizmodCombo");
    lblKassza = ListLabel(this, "lblKassza", QStringLiteral("&Kassza:"));
    KasszaCombo = newCombo(this, "KasszaCombo");
    lblPenztaros = ListLabel(this, "lblPenztaros", QStringLiteral("&Pénztáros:"));
    PenztarosCombo = newCombo(this, "PenztarosCombo");
    lblMegjegyzes = ListLabel(this, "lblMegjegyzes", QStringLiteral("Me&gjegyzés:"));
    edtMegjegyzes = new QLineEdit(this);
    edtMegjegyzes->setObjectName(QStringLiteral("edtMegjegyzes"));
    edtMegjegyzes->setMaxLength(100);
    lblKod = ListLabel(this, "lblKod", QStringLiteral("&Termékkód:"));
    edtKod = new QLineEdit(this);
    edtKod->setObjectName(QStringLiteral("edtKod"));
    edtKod->setMaxLength(14); // ARU1.ARUKOD
    lblMennyiseg = ListLabel(this, "lblMennyiseg", QStringLiteral("Me&nnyiség:"));
    edtMennyiseg = AmountEdit(this, "edtMennyiseg");
    btnHozzaad = ListButton(this, "btnHozzaad", QStringLiteral("&Hozzáad"));
    btnTorles = ListButton(this, "btnTorles", QStringLiteral("Tétel &törlése"));
    const QList<QPair<QLabel*, QWidget*>> buddies{
        {lblVevo, VevoCombo},     {lblRaktar, RaktarCombo},       {lblFizmod, FizmodCombo},
        {lblKassza, KasszaCombo}, {lblPenztaros, PenztarosCombo}, {lblMegjegyzes, edtMegjegyzes},
        {lblKod, edtKod},         {lblMennyiseg, edtMennyiseg}};
    // Gives each label's & shortcut a control to move the focus to.
    for (const auto& [label, control] : buddies)
        label->setBuddy(control);
    // Filled only by showLines, in the order of Lines. btnTorlesClick relies on this when it turns
    // a record number into an index.
    Tetelek = new MemDataSet(QStringLiteral("Tetelek"), this);
    Tetelek->addField(QStringLiteral("ARUKOD"), FieldType::String, 14);
    Tetelek->addField(QStringLiteral("MEGNEVEZES"), FieldType::String, 140);
    Tetelek->addField(QStringLiteral("MENNYISEG"), FieldType::Float);
    Tetelek->addField(QStringLiteral("MEE"), FieldType::String, 5);
    Tetelek->addField(QStringLiteral("EGYSEGAR"), FieldType::Float);
    Tetelek->addField(QStringLiteral("NETTO"), FieldType::Float);
    Tetelek->addField(QStringLiteral("AFAKOD"), FieldType::String, 3);
    Tetelek->addField(QStringLiteral("BRUTTO"), FieldType::Float);
    Tetelekds = new DataSource(QStringLiteral("Tetelekds"), this);
    Tetelekds->setDataSet(Tetelek);
    dbgTetelek = new DataGrid(QStringLiteral("dbgTetelek"), this);
    dbgTetelek->setDataSource(Tetelekds);
    // The rows are copies, so an edit made in the grid would not reach Lines.
    dbgTetelek->setGridReadOnly(true);
    dbgTetelek->setUseFields(false);
    dbgTetelek->setColumns({{QStringLiteral("ARUKOD"), 10, QStringLiteral("Kód")},
                            {QStringLiteral("MEGNEVEZES"), 26, QStringLiteral("Megnevezés")},
                            {QStringLiteral("MENNYISEG"), 10, QStringLiteral("Mennyiség")},
                            {QStringLiteral("MEE"), 6, QStringLiteral("Me.e.")},
                            {QStringLiteral("EGYSEGAR"), 10, QStringLiteral("Egységár")},
                            {QStringLiteral("NETTO"), 10, QStringLiteral("Nettó")},
                            {QStringLiteral("AFAKOD"), 6, QStringLiteral("Áfa")},
                            {QStringLiteral("BRUTTO"), 10, QStringLiteral("Bruttó")}});
    lblOsszesen = ListLabel(this, "lblOsszesen", QStringLiteral("Fizetendő:"));
    OsszesenErtek = new QLabel(this);
    OsszesenErtek->setObjectName(QStringLiteral("OsszesenErtek"));
    chkSzamla = new QCheckBox(QStringLiteral("Szá&mla a nyugtáról"), this);
    chkSzamla->setObjectName(QStringLiteral("chkSzamla"));
    DeclareTextKind(chkSzamla, TextKind::Caption);
    RendbenBtn = ListButton(this, "RendbenBtn", QStringLiteral("&Rendben"));
    MegsemBtn = ListButton(this, "MegsemBtn", QStringLiteral("Mé&gsem"));

    auto* header = new QGridLayout;
    header->addWidget(lblVevo, 0, 0);
    header->addWidget(VevoCombo, 0, 1, 1, 3);
    header->addWidget(lblRaktar, 1, 0);
    header->addWidget(RaktarCombo, 1, 1);
    header->addWidget(lblFizmod, 1, 2);
    header->addWidget(FizmodCombo, 1, 3);
    header->addWidget(lblKassza, 2, 0);
    header->addWidget(KasszaCombo, 2, 1);
    header->addWidget(lblPenztaros, 2, 2);
    header->addWidget(PenztarosCombo, 2, 3);
    header->addWidget(lblMegjegyzes, 3, 0);
    header->addWidget(edtMegjegyzes, 3, 1, 1, 3);
    auto* entry = new QHBoxLayout;
    entry->addWidget(lblKod);
    entry->addWidget(edtKod, 2);
    entry->addWidget(lblMennyiseg);
    entry->addWidget(edtMennyiseg, 1);
    entry->addWidget(btnHozzaad);
    entry->addWidget(btnTorles);
    auto* footer = new QHBoxLayout;
    footer->addWidget(lblOsszesen);
    footer->addWidget(OsszesenErtek);
    footer->addStretch();
    footer->addWidget(chkSzamla);
    footer->addWidget(RendbenBtn);
    footer->addWidget(MegsemBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(entry);
    layout->addWidget(dbgTetelek, 1);
    layout->addLayout(footer);
    connect(btnHozzaad, &QPushButton::clicked, this, [this] { btnHozzaadClick(); });
    // Enter in the code or the quantity field adds the line just as the button does, so products
    // can be entered without the mouse.
    connect(edtKod, &QLineEdit::returnPressed, this, [this] { btnHozzaadClick(); });
    connect(edtMennyiseg, &QLineEdit::returnPressed, this, [this] { btnHozzaadClick(); });
    connect(btnTorles, &QPushButton::clicked, this, [this] { btnTorlesClick(); });
    connect(RendbenBtn, &QPushButton::clicked, this, [this] { RendbenBtnClick(); });
    connect(MegsemBtn, &QPushButton::clicked, this, [this] { MegsemBtnClick(); });
    // One dialog, owned by the editor, serves all its receipts; its show event resets the entry
    // each time.
    Konfirm = new TpblokkesziteskonfirmForm(this);
    resize(780, 560);
    GrowToScreenShare(this);
}

Tpblokkkeszitesform::~Tpblokkkeszitesform() = default;

std::function<void(const QList<int>&)>& Tpblokkkeszitesform::InvoiceFromReceipts() {
    // One handler shared by all editor windows. It stays empty until something is assigned to it,
    // so it has to be tested before it is called.
    static std::function<void(const QList<int>&)> entry;
    return entry;
}

int Tpblokkkeszitesform::chosen(const QComboBox* combo) const {
    return combo->currentIndex() >= 0 ? combo->currentData().toInt() : 0;
}

void Tpblokkkeszitesform::fillCombos() {
    const QString name = CurrentLanguageColumn(QStringLiteral("megnevezes"));
    // The number becomes part of a column name, szoveg1 to szoveg3, so it is kept in that range: 0
    // would use szoveg1 and 5 would use szoveg3.
    const int language = qBound(1, CurrentLanguageNumber(), 3);
    // Only the customer list gets an empty entry, so a receipt can go without a customer, while
    // the other combos preselect their first row.
    fill(VevoCombo,
         QStringLiteral("SELECT kod, nev FROM ugyfel1 WHERE coalesce(torolt, 0) = 0 ORDER BY nev, kod"),
         true);
    fill(RaktarCombo,
         QStringLiteral(
             "SELECT kod, coalesce(nullif(%1, ''), megnevezes) FROM raktar WHERE aktiv = 0 ORDER BY kod")
             .arg(name),
         false);
    fill(FizmodCombo,
         QStringLiteral("SELECT kod, coalesce(nullif(szoveg%1, ''), szoveg1) FROM fizmod ORDER BY kod")
             .arg(language),
         false);
    fill(KasszaCombo,
         QStringLiteral("SELECT id, coalesce(nullif(%1, ''), megnevezes) FROM penztargep_kassza WHERE "
                        "lezarva = 0 ORDER BY id")
             .arg(CurrentLanguageColumn(QStringLiteral("megnevezes"))),
         false);
    fill(PenztarosCombo,
         QStringLiteral("SELECT id, nev FROM penztargep_penztaros WHERE lathato = 1 ORDER BY nev"), false);
    // Changes the shown text only; the id in the item data, which chosen() returns, stays as it
    // is.
    for (int i = 0; i < PenztarosCombo->count(); ++i)
        PenztarosCombo->setItemText(i, CashierName(PenztarosCombo->itemText(i)));
}

// Empties the receipt but leaves the warehouse, payment mode, till and cashier for the next one.
// The customer goes back to the first entry, which is the empty one once the combo is filled.
// showLines comes last, because it is what clears the grid and cancels the sale on the register.
void Tpblokkkeszitesform::ResetReceipt() {
    Lines.clear();
    edtMegjegyzes->clear();
    edtKod->clear();
    edtMennyiseg->setText(QStringLiteral("1"));
    VevoCombo->setCurrentIndex(VevoCombo->count() > 0 ? 0 : -1);
    showLines();
}

void Tpblokkkeszitesform::FormShow() {
    TranslateComponent(this);
    TitleReceiptColumns(dbgTetelek, this,
                        {{QStringLiteral("ARUKOD"), QStringLiteral("Kód")},
                         {QStringLiteral("MEGNEVEZES"), QStringLiteral("Megnevezés")},
                         {QStringLiteral("MENNYISEG"), QStringLiteral("Mennyiség")},
                         {QStringLiteral("MEE"), QStringLiteral("Me.e.")},
                         {QStringLiteral("EGYSEGAR"), QStringLiteral("Egységár")},
                         {QStringLiteral("NETTO"), QStringLiteral("Nettó")},
                         {QStringLiteral("AFAKOD"), QStringLiteral("Áfa")},
                         {QStringLiteral("BRUTTO"), QStringLiteral("Bruttó")}});
    // Comes after the titles are set, as the column widths and the window width are derived from
    // them.
    FitReceiptGrid(dbgTetelek, this);
    // Queried again at each show, so tills closed or cashiers hidden in the meantime drop out of
    // the lists; fill keeps the choices that still exist.
    fillCombos();
    if (!InvoiceFromReceipts())
        MarkUnavailable(chkSzamla, QStringLiteral("TSzamlaKeszitesForm"));
    // Only an empty quantity is replaced, so one already typed survives another show.
    if (edtMennyiseg->text().isEmpty())
        edtMennyiseg->setText(QStringLiteral("1"));
    showLines();
    edtKod->setFocus();
}

void Tpblokkkeszitesform::showLines() {
    // Keeps the grid from following each append while the rows are rebuilt; it has to be paired
    // with the enableControls below.
    Tetelek->disableControls();
    if (!Tetelek->isActive())
        Tetelek->open();
    Tetelek->emptyTable();
    for (const InvoiceLine& l : Lines) {
        Tetelek->append();
        Tetelek->fieldByName(QStringLiteral("ARUKOD")).setValue(l.AruArukod);
        Tetelek->fieldByName(QStringLiteral("MEGNEVEZES")).setValue(l.AruMegnevezes);
        Tetelek->fieldByName(QStringLiteral("MENNYISEG")).setValue(l.Mennyiseg);
        Tetelek->fieldByName(QStringLiteral("MEE")).setValue(l.Mee);
        Tetelek->fieldByName(QStringLiteral("EGYSEGAR")).setValue(l.EgysegAr);
        Tetelek->fieldByName(QStringLiteral("NETTO")).setValue(l.Netto);
        Tetelek->fieldByName(QStringLiteral("AFAKOD")).setValue(l.Afakod);
        Tetelek->fieldByName(QStringLiteral("BRUTTO")).setValue(l.Brutto);
        Tetelek->post();
    }
    Tetelek->enableControls();
    // Makes the newest line the current one, so the delete button removes the line entered last
    // unless another row is selected.
    Tetelek->last();
    // The total is taken from Lines, not from the grid's rows, and is rounded only for display.
    OsszesenErtek->setText(FormatAmount(Session().GrossDecimals, ReceiptLines::Gross(Lines)) +
                           QLatin1Char(' ') + Session().BaseCurrencyName);
    btnTorles->setEnabled(!Lines.isEmpty());
    RendbenBtn->setEnabled(!Lines.isEmpty());
    updateSale();
}

// The register's sale is open while the editor holds lines, with their products and customer.
void Tpblokkkeszitesform::updateSale() {
    TPgepER420MForm* link = TPgepER420MForm::Existing();
    // A link that lost its connection in the middle of a receipt is still served, so that the open
    // sale can be cancelled. Without a connection or a receipt in progress there is nothing to
    // update.
    if (!link || (!link->IsConnected() && !link->ReceiptInProgress()))
        return;
    // Reached after the last line is deleted as well as after a reset.
    if (Lines.isEmpty()) {
        link->CancelSale();
        return;
    }
    QList<int> products;
    // Each product is passed once, in order of entry: lines with products 12, 7 and 12 give 12 and
    // 7. Lines without a product id are left out.
    for (const InvoiceLine& l : Lines)
        if (l.Arukod > 0 && !products.contains(l.Arukod))
            products << l.Arukod;
    link->NoteSale(chosen(VevoCombo), products);
}

void Tpblokkkeszitesform::btnHozzaadClick() {
    // Enter in the quantity field also lands here, so a blank code is ignored without a message.
    if (edtKod->text().trimmed().isEmpty())
        return;
    double quantity = 0;
    if (!TakeTypedNumber(edtMennyiseg, quantity))
        return;
    // Zero and negative quantities are refused here, before the product lookup and the stock
    // check.
    if (quantity <= 0) {
        // The message names the field by its translated label without the shortcut mark and the
        // colon: "Me&nnyiség:" becomes "Mennyiség".
        ShowWarning(Msg::MSG_HIANYZO_MEZO.arg(
            lblMennyiseg->text().remove(QLatin1Char('&')).remove(QLatin1Char(':'))));
        edtMennyiseg->setFocus();
        return;
    }
    MessageText error;
    std::optional<InvoiceLine> line =
        ReceiptLines::ForProductCode(company(), edtKod->text(), quantity, chosen(RaktarCombo), error);
    if (!line) {
        ShowWarning(error);
        edtKod->setFocus();
        // Selected so that the next code typed replaces the wrong one.
        edtKod->selectAll();
        return;
    }
    // The stock is checked as the line is entered, with the lines already on the receipt.
    if (const std::optional<MessageText> refusal = ReceiptLines::StockRefusal(Lines, *line)) {
        ShowWarning(*refusal);
        // The code stays in its field, so the user can lower the quantity and try again.
        edtMennyiseg->setFocus();
        return;
    }
    Lines << *line;
    showLines();
    // Ready for the next product: an empty code, a quantity of 1 and the focus on the code. A
    // refused line returns earlier and keeps what was typed.
    edtKod->clear();
    edtMennyiseg->setText(QStringLiteral("1"));
    edtKod->setFocus();
}

void Tpblokkkeszitesform::btnTorlesClick() {
    // Record numbers start at 1 and list indexes at 0, so the third row is Lines[2]. A record
    // number of 0 gives -1, which the range check below catches.
    const int row = Tetelek->recNo() - 1;
    if (row < 0 || row >= Lines.size())
        return;
    Lines.removeAt(row);
    showLines();
}

void Tpblokkkeszitesform::RendbenBtnClick() {
    // A lost connection anywhere on the way goes through the program's network-failure handling; the
    // document stays on the screen and can be saved again.
    SaveKeepingTheDocument(*this, [this] { saveClicked(); },
                           {QStringLiteral("penztargep_blokk"), QStringLiteral("sorszam")});
}

// The order matters: the document is checked before money is asked for, the payment is known
// before the register prints, and the editor is emptied only after the receipt is stored. Each
// early return leaves Lines untouched, so the user can correct something and press the button
// again.
void Tpblokkkeszitesform::saveClicked() {
    ReceiptDocument doc;
    // Taken once, at the start, so the time the payment dialog stays open does not move the time
    // of issue.
    doc.issued = QDateTime::currentDateTime();
    doc.customer = chosen(VevoCombo);
    doc.warehouse = chosen(RaktarCombo);
    doc.paymentMode = chosen(FizmodCombo);
    doc.till = chosen(KasszaCombo);
    doc.cashier = chosen(PenztarosCombo);
    doc.remark = edtMegjegyzes->text();
    // Each line is copied, so Lines itself keeps its values. The copy gets the warehouse chosen
    // now, as the line may have been entered while another one was selected.
    for (InvoiceLine l : Lines) {
        l.Raktar = doc.warehouse;
        doc.lines << l;
    }
    // Done before the payment dialog and the register, so a refused document is neither paid nor
    // printed.
    if (const auto refused = ReceiptSave::CheckBeforeSave(doc)) {
        ShowWarning(*ReceiptSaveFailureMessage(*refused));
        return;
    }
    // Anything but OK returns with nothing printed or stored.
    if (Konfirm->Run(ReceiptSave::Payable(doc, ReceiptLines::Gross(doc.lines)), Session().GrossDecimals) !=
        mrOk)
        return;
    doc.paid = Konfirm->Paid;
    // Only a proposal: Save reports the number actually stored, and the user is told below when it
    // differs.
    doc.proposedNumber = NextReceiptNumber();
    // The receipt is printed on the cash register first; a register that fails is asked about.
    TPgepER420MForm* link = TPgepER420MForm::Existing();
    // Without a connected register the printing is skipped and the receipt is just stored.
    if (link && link->IsConnected()) {
        QString error;
        // A receipt already in progress on the register is continued; BeginSale is called only
        // when there is none.
        bool printed = link->ReceiptInProgress() || link->BeginSale(doc.customer, error);
        // If the sale could not be started, the loop runs over an empty list and no line is sent.
        for (const InvoiceLine& l : printed ? doc.lines : QList<InvoiceLine>()) {
            // The register gets a gross unit price worked back from the line: a gross of 2540 for
            // 2 pieces gives 1270. A quantity of 0 gives a price of 0 instead of a division by
            // zero.
            CashRegisterLine r{l.Arukod, l.AruMegnevezes, l.Mennyiseg,
                               l.Mennyiseg != 0 ? l.Brutto / l.Mennyiseg : 0, l.Afakod};
            if (!link->AddSaleLine(r, error)) {
                // The first line that fails ends the sending and also keeps FinishSale from being
                // called.
                printed = false;
                break;
            }
        }
        if (printed)
            printed = link->FinishSale(doc.paid, doc.paymentMode, doc.deviceId, error);
        // `error` comes from the step that failed. Yes stores the receipt although the register
        // did not finish it; any other answer returns to the editor with the lines kept.
        if (!printed && AskQuestion(Msg::MSG_PBLOKK_PGEP_HIBA.arg(error)) != mrYes)
            return;
    }
    try {
        // A failure leaves through the catch below, so the number, the notification and the reset
        // are reached only for a stored receipt.
        const ReceiptSaveResult saved = ReceiptSave::Save(doc);
        LastSavedNumber = saved.number;
        if (link)
            link->CancelSale();
        if (saved.numberChanged)
            ShowInformation(Msg::MSG_PBLOKK_UJ_AZONOSITO.arg(doc.proposedNumber, saved.number));
        // Sent after storing and with the stored number, not the proposed one.
        Notifications().publish(note::DocumentSaved{QStringLiteral("P"), QString::number(saved.number)});
        // Empties Lines, but the invoice step below needs only the number held in `saved`.
        ResetReceipt();
        // The invoice asked for takes the receipt just stored.
        if (chkSzamla->isChecked() && InvoiceFromReceipts()) {
            // Unchecked before the call, so the wish holds for this one receipt and does not carry
            // over to the next.
            chkSzamla->setChecked(false);
            InvoiceFromReceipts()({saved.number});
        }
    } catch (const std::exception& e) {
        // A lost connection goes through the program's network-failure handling; the receipt stays.
        if (HandleLostConnection(e))
            return;
        // A failure that has a message of its own is shown and ends here. Any other exception is
        // thrown on unchanged to the wrapper in RendbenBtnClick.
        if (const auto message = ReceiptSaveFailureMessage(e))
            ShowWarning(*message);
        else
            throw;
    }
}

void Tpblokkkeszitesform::MegsemBtnClick() {
    // Goes through closeEvent, so the button, Escape and the window's own close control do the
    // same clean-up.
    close();
}

void Tpblokkkeszitesform::keyPressEvent(QKeyEvent* event) {
    // The editor is a plain QWidget, which does not close on Escape by itself as a QDialog does.
    // Escape with a modifier is passed on.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        MegsemBtnClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Tpblokkkeszitesform::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Runs at every show event, which is why FormShow refreshes texts and lists but leaves the
    // lines alone; emptying is the job of ResetReceipt.
    FormShow();
}

void Tpblokkkeszitesform::closeEvent(QCloseEvent* event) {
    // The lines are dropped without asking and without showLines, so the sale has to be cancelled
    // directly below. The grid keeps its old rows until showLines runs again at the next show.
    Lines.clear();
    if (TPgepER420MForm* link = TPgepER420MForm::Existing())
        link->CancelSale();
    if (IMainWindowServices* services = MainWindowServices())
        services->SetBusy(false);
    // The base class gets the event last, after the sale has been cancelled and the busy state
    // cleared.
    QWidget::closeEvent(event);
}

} // namespace cv
