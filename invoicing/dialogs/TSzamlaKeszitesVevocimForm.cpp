// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/dialogs/TSzamlaKeszitesVevocimForm.h"

#include "common/CustomerInvoices.h"
#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "common/TTallozForm.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "invoicing/dialogs/CustomerAddressChoice.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "platform/MessageService.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

namespace cv {

namespace {

// Both the picker's query, which takes its address in the constructor, and the direct lookups in
// FormShow go through this one company connection.
DbConnection& company() {
    return DataModule().CompanyConnection();
}

} // namespace

// Builds the widgets and connections once and loads nothing of a customer. The data arrives in
// FormShow, which showEvent calls at each showing, so one instance can serve several documents:
// SetCaller first, then Run. The header is written only when O&K is pressed, apart from the
// caller's own reset callback.
TSzamlaKeszitesVevocimForm::TSzamlaKeszitesVevocimForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("SzamlaKeszitesVevocimForm"));
    setWindowTitle(QStringLiteral("Vevő adatai"));
    DeclareTextKind(this, TextKind::Caption);
    CimCombo = new QLineEdit(this);
    CimCombo->setObjectName(QStringLiteral("CimCombo"));
    CimCombo->setReadOnly(true);
    // The field is read-only, so Backspace edits nothing by itself; the filter catches it and
    // turns it into the buyer reset.
    CimCombo->installEventFilter(this);
    CimComboButton = NewToolButton(QStringLiteral("CimComboButton"), QStringLiteral("..."), this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    tsVevoAdatok = new QWidget(PageControl1);
    tsVevoAdatok->setObjectName(QStringLiteral("tsVevoAdatok"));
    memVevoAdatok = new QPlainTextEdit(tsVevoAdatok);
    memVevoAdatok->setObjectName(QStringLiteral("memVevoAdatok"));
    // Without wrapping, a line on the screen is a line of the block, so what the user counts is
    // what memVevoAdatokChange counts.
    memVevoAdatok->setLineWrapMode(QPlainTextEdit::NoWrap);
    memVevoAdatok->installEventFilter(this);
    (new QVBoxLayout(tsVevoAdatok))->addWidget(memVevoAdatok);
    tsTorzsMegj = new QWidget(PageControl1);
    tsTorzsMegj->setObjectName(QStringLiteral("tsTorzsMegj"));
    MegjegyzesMemo = new QPlainTextEdit(tsTorzsMegj);
    MegjegyzesMemo->setObjectName(QStringLiteral("MegjegyzesMemo"));
    MegjegyzesMemo->setReadOnly(true);
    (new QVBoxLayout(tsTorzsMegj))->addWidget(MegjegyzesMemo);
    DeclareTextKind(tsVevoAdatok, TextKind::Caption);
    DeclareTextKind(tsTorzsMegj, TextKind::Caption);
    PageControl1->addTab(tsVevoAdatok, QStringLiteral("Vevő adatai"));
    PageControl1->addTab(tsTorzsMegj, QStringLiteral("Törzsadat megjegyzés"));
    BtnSzamlak = NewCaptionButton(QStringLiteral("BtnSzamlak"), QStringLiteral("Számlák"), this);
    // The invoices of the customer come with the statistics' invoice drill-down.
    if (!HasCustomerInvoicesViewer())
        DisableForLater(BtnSzamlak, QStringLiteral("TTermekenkentSzamlakForm"));
    OKBtn = NewCaptionButton(QStringLiteral("OKBtn"), QStringLiteral("O&K"), this);
    // Enter presses this button from elsewhere in the dialog, but in the memo it still starts a
    // new line, because the text edit takes the key itself.
    OKBtn->setDefault(true);
    CancelBtn = NewCaptionButton(QStringLiteral("CancelBtn"), Msg::rsMegse.text(), this);
    // Created without a statement: the SQL depends on Tag, which may differ at each showing, so
    // FormShow sets it.
    CimKodQuery = new SqlDataSet(QStringLiteral("CimKodQuery"), &company(), this);

    auto* layout = new QVBoxLayout(this);
    auto* address = new QHBoxLayout;
    address->addWidget(CimCombo, 1);
    address->addWidget(CimComboButton);
    layout->addLayout(address);
    layout->addWidget(PageControl1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnSzamlak);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    resize(440, 330);

    connect(CimComboButton, &QToolButton::clicked, this, [this] { CimComboButtonClick(); });
    connect(BtnSzamlak, &QPushButton::clicked, this, [this] { BtnSzamlakClick(); });
    // textChanged comes from setPlainText as well as from typing, which is why the code that fills
    // the memo has to consider m_limiting.
    connect(memVevoAdatok, &QPlainTextEdit::textChanged, this, [this] { memVevoAdatokChange(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            [this] { FormHelp(); });
}

// Takes a copy of the structure, but the header and the customer field in it stay the caller's
// objects. They, and whatever resetBuyerAddress captures, must live until Run has returned. Call
// it before Run, since FormShow reads both the mode and these parts.
void TSzamlaKeszitesVevocimForm::SetCaller(int mode, const AddressChoiceCaller& caller) {
    Tag = mode;
    m_caller = caller;
}

// FormShow runs inside runModal through showEvent; FormClose runs here after it, however the
// dialog was ended. OKBtnClick has by then updated KeptLines, so the restoring in FormClose undoes
// only an abandoned edit.
int TSzamlaKeszitesVevocimForm::Run() {
    const int result = modalRunner().runModal(*this);
    FormClose();
    return result;
}

// The incoming flag counts in mode 1 alone; modes 2 and 3 get the neutral partner caption even
// when it is set. FormShow uses the text for both the window title and the first tab.
QString TSzamlaKeszitesVevocimForm::caption() const {
    if (Tag == 1 && m_caller.incomingInvoice)
        return GetComponentFormTextOr(QStringLiteral("msgCapSzallitoAdati"), this,
                                      QStringLiteral("Szállító adatai"));
    if (Tag == 1)
        return GetComponentFormTextOr(QStringLiteral("msgCapVevoAdati"), this, QStringLiteral("Vevő adatai"));
    return GetComponentFormTextOr(QStringLiteral("msgCapUgyfelAdati"), this, QStringLiteral("Ügyfél adatai"));
}

// Loads the whole state of one showing from the caller's header. The captions are set after
// TranslateComponent so that the text chosen by mode is the one that stays.
void TSzamlaKeszitesVevocimForm::FormShow() {
    TranslateComponent(this);
    // The tab widget remembers the page of the previous showing, so the address page is selected
    // again.
    PageControl1->setCurrentWidget(tsVevoAdatok);
    setWindowTitle(caption());
    PageControl1->setTabText(PageControl1->indexOf(tsVevoAdatok), caption());
    DataSet* header = m_caller.header;
    // Without a header the customer is 0; the lookups below still run with that number and the
    // memo stays empty.
    const int customer = header ? header->fieldValue(QStringLiteral("UGYFELKOD")).toInt() : 0;
    BtnSzamlak->setVisible(Tag == 1 && !m_caller.incomingInvoice);
    // Without a viewer the button is left as the constructor's DisableForLater set it; enabling it
    // here would offer a list that cannot be opened.
    if (HasCustomerInvoicesViewer())
        BtnSzamlak->setEnabled(customer > 0);

    // The statement and its parameters are only prepared here. The rows are fetched in
    // CimComboButtonClick, so a user who never opens the picker causes no address list query.
    CimKodQuery->close();
    CimKodQuery->setSql(AddressChoiceSql(Tag));
    CimKodQuery->setParam(QStringLiteral("kod"), customer);
    if (Tag == 1)
        CimKodQuery->setParam(QStringLiteral("ParamCimkod"), m_caller.addressKind);

    // Keeps memVevoAdatokChange out while the stored block is loaded, so that showing a document
    // does not by itself shorten its text.
    m_limiting = true;
    memVevoAdatok->setPlainText(
        header ? AddressLinesOf(header->fieldValue(QStringLiteral("EGYEDICIM")).toString())
                     .join(QLatin1Char('\n'))
               : QString());
    m_limiting = false;
    // Read back from the memo rather than from the field, so that it is exactly the text FormClose
    // has to restore.
    KeptLines = memVevoAdatok->toPlainText();
    ChosenAddress = header ? header->fieldValue(QStringLiteral("UGYFELCIMKOD")).toInt() : 0;
    CimCombo->clear();
    // Both the address number and the customer must match. If no such row exists, the field stays
    // empty while ChosenAddress keeps the number from the header.
    if (ChosenAddress > 0) {
        QSqlQuery q = company().exec(
            QStringLiteral("SELECT irszam, varos, utca FROM ugyfel3 WHERE sorszam = ? AND kod = ?"),
            {ChosenAddress, customer});
        if (q.next())
            CimCombo->setText(QStringLiteral("%1, %2, %3")
                                  .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString()));
    }
    MegjegyzesMemo->setPlainText(
        company()
            .scalar(QStringLiteral("SELECT megjegyzes FROM ugyfel2 WHERE kod = ?"), {customer})
            .toString());
    // The cursor goes to the end so that typing continues the block instead of pushing its first
    // line.
    memVevoAdatok->setFocus();
    memVevoAdatok->moveCursor(QTextCursor::End);
}

// Repeats the checks behind the button's state, because that state is set only in FormShow. A
// positive customer also proves that header is not null, which the name lookup below relies on.
void TSzamlaKeszitesVevocimForm::BtnSzamlakClick() {
    DataSet* header = m_caller.header;
    const int customer = header ? header->fieldValue(QStringLiteral("UGYFELKOD")).toInt() : 0;
    if (customer <= 0 || !HasCustomerInvoicesViewer())
        return;
    // HasRight is a callback that may be unset: the first test keeps an empty one from being
    // called, and the list then opens without the question.
    if (Session().HasRight && !Session().HasRight(QStringLiteral("SZAMLA_LISTABELEPES"))) {
        ShowNoRightMessage();
        return;
    }
    // The partner's name is the first line of the block. Cutting at CR here and at LF in the call
    // below handles either line ending: "ABC\r\nStreet 1" and "ABC\nStreet 1" both give "ABC".
    const QString name =
        header->fieldValue(QStringLiteral("EGYEDICIM")).toString().section(QLatin1Char('\r'), 0, 0);
    ShowCustomerInvoices(customer, name.section(QLatin1Char('\n'), 0, 0),
                         CustomerInvoicesCaller::InvoiceCustomer, this);
}

// Lets the user pick a stored address and builds the block from it. Only the dialog's own state
// changes (CimCombo, ChosenAddress and the memo); the header gets the result in OKBtnClick.
void TSzamlaKeszitesVevocimForm::CimComboButtonClick() {
    DataSet* header = m_caller.header;
    if (!header)
        return;
    const int customer = header->fieldValue(QStringLiteral("UGYFELKOD")).toInt();
    // Closing first makes each click fetch the rows anew, with the parameters bound in FormShow.
    CimKodQuery->close();
    CimKodQuery->open();
    TTallozForm& browser = TallozForm();
    browser.wwDataSource1->setDataSet(CimKodQuery);
    browser.BrowseKey = QStringLiteral("CímkódTallóz");
    browser.IncomingDocument = Tag == 1 && m_caller.incomingInvoice;
    // Accepting the picker on an empty list counts as no choice, because there would be no current
    // row to read the address from.
    const bool chosen = browser.Run() == 1 && !CimKodQuery->isEmpty();
    // The browser is not owned here and may be used again elsewhere, so it must let go of this
    // dialog's query on the chosen and the cancelled path alike.
    browser.wwDataSource1->setDataSet(nullptr);
    if (!chosen)
        return;
    auto text = [this](const char* field) {
        return CimKodQuery->fieldValue(QLatin1String(field)).toString();
    };
    // The values are assigned by position, so their order has to follow the member order of
    // CustomerAddress. They come from the row the browser left current, hence the query is still
    // open.
    const CustomerAddress address{text("nev1"), text("nev2"),   text("irszam"),   text("varos"),
                                  text("utca"), text("orszag"), text("ugyintezo")};
    CimCombo->setText(QStringLiteral("%1, %2, %3").arg(address.IRSZAM, address.VAROS, address.UTCA));
    ChosenAddress = CimKodQuery->fieldValue(QStringLiteral("sorszam")).toInt();
    CustomerBlockSettings settings = CustomerBlockSettings::Read(m_caller.invoiceLanguage);
    const QStringList lines = AddressBlockLines(Tag, address, CustomerData::Read(customer), settings);
    // m_limiting is not set here, unlike in FormShow: the change handler is meant to run and cut a
    // block that comes out too long.
    memVevoAdatok->setPlainText(lines.join(QLatin1Char('\n')));
}

// Enforces the line limit on typed, pasted and generated text. With eleven lines allowed, a
// twelve-line text comes back from LimitAddressLines as eleven and replaces the memo; with eleven
// or fewer the counts agree and the memo, its cursor and its undo history are left alone.
void TSzamlaKeszitesVevocimForm::memVevoAdatokChange() {
    if (m_limiting)
        return;
    const QStringList lines = AddressLinesOf(memVevoAdatok->toPlainText());
    const QStringList limited = LimitAddressLines(lines);
    if (limited.size() == lines.size())
        return;
    // The cursor stays on its line where that line is still there.
    const int line = memVevoAdatok->textCursor().blockNumber();
    // setPlainText emits textChanged before it returns, so without the flag this method would be
    // entered again from within itself.
    m_limiting = true;
    memVevoAdatok->setPlainText(limited.join(QLatin1Char('\n')));
    m_limiting = false;
    // Replacing the text sends the cursor to the start, so it is placed again. Block numbers begin
    // at 0: from the twelfth line, number 11, with eleven left, qMin gives 10, the last line.
    QTextCursor cursor(memVevoAdatok->document()->findBlockByNumber(qMin(line, int(limited.size()) - 1)));
    cursor.movePosition(QTextCursor::EndOfBlock);
    memVevoAdatok->setTextCursor(cursor);
}

// Stores the block and the address number in the header, then the hint, and ends the dialog.
void TSzamlaKeszitesVevocimForm::OKBtnClick() {
    const QStringList lines = AddressLinesOf(memVevoAdatok->toPlainText());
    const QString block = StoredAddressBlock(lines);
    if (DataSet* header = m_caller.header) {
        // Remembers who opened the edit. If the caller was already editing, the record is left
        // unposted, so saving or dropping it stays the caller's decision; otherwise the edit begun
        // here is also posted here.
        const bool editing = header->isEditing();
        if (header->isEmpty())
            header->append();
        else if (!editing)
            header->edit();
        header->fieldByName(QStringLiteral("UGYFELCIMKOD")).setValue(ChosenAddress);
        header->fieldByName(QStringLiteral("EGYEDICIM")).setValue(block);
        if (!editing)
            header->post();
    }
    // The hint is made from the stored form of the block, not from the raw memo text, so it shows
    // what the header received. It is set even when there is no header.
    if (m_caller.customerField)
        m_caller.customerField->setToolTip(AddressBlockHint(AddressLinesOf(block)));
    // Has to happen before Run reaches FormClose, which would otherwise put the text from before
    // the edit back into the memo.
    KeptLines = memVevoAdatok->toPlainText();
    done(mrOk);
}

// Returns the memo to KeptLines: after Cancel that drops the typing, after O&K it is the accepted
// text. The flag keeps the line limit from changing what is restored.
void TSzamlaKeszitesVevocimForm::FormClose() {
    m_limiting = true;
    memVevoAdatok->setPlainText(KeptLines);
    m_limiting = false;
    CimKodQuery->close();
}

void TSzamlaKeszitesVevocimForm::FormHelp() {
    if (!m_caller.helpPage.isEmpty())
        ShowHelpPage(m_caller.helpPage);
}

void TSzamlaKeszitesVevocimForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Returning true consumes the key; everything not handled goes on to QDialog.
bool TSzamlaKeszitesVevocimForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Ends with the same result as the Cancel button, instead of leaving the key to the
        // dialog's own Esc handling.
        if (watched == memVevoAdatok && key == Qt::Key_Escape) {
            done(mrCancel);
            return true;
        }
        if (watched == CimCombo && key == Qt::Key_Backspace && Tag == 1 && m_caller.resetBuyerAddress) {
            // The buyer is the customer's main address again; the block shows what the reset wrote.
            m_caller.resetBuyerAddress();
            // Zero means no chosen address, matching the "> 0" test in FormShow; a following O&K
            // writes it into UGYFELCIMKOD.
            ChosenAddress = 0;
            CimCombo->clear();
            if (DataSet* header = m_caller.header) {
                // The block written by the reset is shown as it is, without passing through the
                // line limit.
                m_limiting = true;
                memVevoAdatok->setPlainText(
                    AddressLinesOf(header->fieldValue(QStringLiteral("EGYEDICIM")).toString())
                        .join(QLatin1Char('\n')));
                m_limiting = false;
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace cv
