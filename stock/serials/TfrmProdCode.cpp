// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/serials/TfrmProdCode.h"

#include "common/DataModule.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/SqlDataSet.h"
#include "common/TTallozForm.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"
#include "common/WindowHelpers.h"
#include "platform/MessageService.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace cv {

namespace {

// Builds and runs the dialog that takes one serial number for each unit of an item. Each of the
// four entry methods sets the mode, and for stock the warehouse, then hands over to PrepareEntry,
// which checks the parameters, loads the product, creates the rows and fills them. Run shows the
// dialog only when that succeeded. The row edits are found by object name, which carries the mode
// and the row number, so whatever reads a row goes through RowEdit. CloseResult carries the
// outcome from the buttons and close handlers back to Run, after which the caller collects the
// numbers.
constexpr int kSerialLength = 20;

QLabel* captionLabel(QWidget* parent, const char* name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    DeclareTextKind(l, TextKind::Caption);
    return l;
}

} // namespace

TfrmProdCode::TfrmProdCode(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmProdCode"));
    setWindowTitle(QStringLiteral("Gyári számok megadása"));
    DeclareTextKind(this, TextKind::Caption);
    auto* layout = new QGridLayout(this);
    lblProductTitle = captionLabel(this, "lblProductTitle", QStringLiteral("Termék:"));
    lblProduct = new QLabel(this);
    lblProduct->setObjectName(QStringLiteral("lblProduct"));
    lblProduct->setMinimumWidth(260);
    lblCountTitle = captionLabel(this, "lblCountTitle", QStringLiteral("Mennyiség:"));
    lblCount = new QLabel(this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    lblProductionCode = captionLabel(this, "lblProductionCode", QStringLiteral("Gyári számok:"));
    sbxMain = new QScrollArea(this);
    sbxMain->setObjectName(QStringLiteral("sbxMain"));
    // The scroll area resizes the rows widget as its layout grows, so the rows CreateRows adds
    // later get room and can be scrolled to.
    sbxMain->setWidgetResizable(true);
    m_rows = new QWidget(sbxMain);
    auto* rows = new QGridLayout(m_rows);
    rows->setVerticalSpacing(3);
    // Packs a few rows at the top; otherwise the grid would spread them over the whole height of
    // the scroll area.
    rows->setAlignment(Qt::AlignTop);
    sbxMain->setWidget(m_rows);
    sbxMain->setMinimumSize(280, 200);
    chkCheck = new QCheckBox(QStringLiteral("Ellenőrzés"), this);
    chkCheck->setObjectName(QStringLiteral("chkCheck"));
    chkCheck->setChecked(true);
    DeclareTextKind(chkCheck, TextKind::Caption);
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    DeclareTextKind(btnOK, TextKind::Caption);
    btnCancel = new QPushButton(QStringLiteral("Mégse"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    DeclareTextKind(btnCancel, TextKind::Caption);
    layout->addWidget(lblProductTitle, 0, 0);
    layout->addWidget(lblProduct, 0, 1, 1, 2);
    layout->addWidget(lblCountTitle, 1, 0);
    layout->addWidget(lblCount, 1, 1, 1, 2);
    layout->addWidget(lblProductionCode, 2, 0, 1, 3);
    layout->addWidget(sbxMain, 3, 0, 1, 3);
    layout->addWidget(chkCheck, 4, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons, 4, 1, 1, 2);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });

    qryMain = new SqlDataSet(QStringLiteral("qryMain"), &DataModule().CompanyConnection(), this);
    // The code is bound as text and cast to int by the server, which is why LoadProduct tests that
    // it is a number before it opens the query.
    qryMain->setSql(
        QStringLiteral("SELECT a3.megnevezes, a2.mee FROM aru3 a3 JOIN aru2 a2 ON a2.kod = a3.kod "
                       "WHERE a3.kod = CAST(:kod AS int)"));
    qryGyariszamTalloz =
        new SqlDataSet(QStringLiteral("qryGyariszamTalloz"), &DataModule().CompanyConnection(), this);
    // Lists the serial numbers with a quantity above 0 for one product in one warehouse, services
    // excluded. The nine columns come in the same order as the fields declared below.
    qryGyariszamTalloz->sql = {
        QStringLiteral(
            "SELECT a1.kod, a1.arukod, a3.megnevezes, g.gyariszam, g.mennyiseg, a2.mee, a3.cikkszam, "
            "a2.afakod, a2.vtsz"),
        QStringLiteral("FROM aru3 a3 JOIN aru2 a2 ON a2.kod = a3.kod JOIN aru1 a1 ON a1.kod = a3.kod "
                       "JOIN gyariszam g ON g.arukod = a1.kod"),
        QStringLiteral("WHERE a2.szolgaltatas = 0 AND g.raktarkod = CAST(:paramraktarkod AS int) "
                       "AND g.arukod = CAST(:paramarukod AS int) AND g.mennyiseg > 0"),
        QStringLiteral("ORDER BY a3.megnevezes, g.gyariszam")};
    struct Column {
        const char* name;
        const char* caption;
        bool visible;
    };
    // KOD becomes an integer field, MENNYISEG a float and the others strings. The last three are
    // fetched but hidden.
    for (const Column& c : {Column{"KOD", "Kód", true}, Column{"ARUKOD", "Termékkód", true},
                            Column{"MEGNEVEZES", "Megnevezés", true}, Column{"GYARISZAM", "Gyáriszám", true},
                            Column{"MENNYISEG", "Mennyiség", true}, Column{"MEE", "Mee", true},
                            Column{"CIKKSZAM", "Cikkszám", false}, Column{"AFAKOD", "Áfakód", false},
                            Column{"VTSZ", "VTSZ", false}}) {
        Field& f = qryGyariszamTalloz->addField(
            QString::fromLatin1(c.name), QLatin1String(c.name) == QLatin1String("MENNYISEG")
                                             ? FieldType::Float
                                         : QLatin1String(c.name) == QLatin1String("KOD") ? FieldType::Integer
                                                                                         : FieldType::String);
        // The captions contain accented letters and are decoded as UTF-8; the field names are
        // plain ASCII, so Latin-1 is enough for them.
        f.displayLabel = QString::fromUtf8(c.caption);
        f.visible = c.visible;
    }
    // Row 1 exists from the start in both forms; only the one of the mode is shown.
    makeRow(1, false);
    // Finds the counter label that the call before it made, so row 1 has one label and two edits
    // in the same grid cell.
    makeRow(1, true);
    setMinimumSize(380, 380);
}

// Adds the edit of row n in the form asked for and names it by that form and n, for example
// "cbxManufCode3" with a button or "edtManufCode3" without. RowEdit depends on exactly these
// names. Rows count from 1 and grid lines from 0, hence n - 1.
QLineEdit* TfrmProdCode::makeRow(int n, bool button) {
    auto* grid = static_cast<QGridLayout*>(m_rows->layout());
    QLabel* counter = m_rows->findChild<QLabel*>(QStringLiteral("lblManufCodeCounter%1").arg(n));
    if (!counter) {
        counter = new QLabel(QStringLiteral("%1.").arg(n), m_rows);
        counter->setObjectName(QStringLiteral("lblManufCodeCounter%1").arg(n));
        counter->setAlignment(Qt::AlignCenter);
        counter->setMinimumWidth(36);
        grid->addWidget(counter, n - 1, 0);
    }
    auto* edit = new QLineEdit(m_rows);
    edit->setObjectName(QStringLiteral("%1%2")
                            .arg(button ? QStringLiteral("cbxManufCode") : QStringLiteral("edtManufCode"))
                            .arg(n));
    // The limit also holds for setText, so a number filled in from a list or from the browser is
    // cut to its first 20 characters.
    edit->setMaxLength(kSerialLength);
    if (button) {
        QAction* browse = edit->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                          QLineEdit::TrailingPosition);
        browse->setObjectName(QStringLiteral("%1Button").arg(edit->objectName()));
        // The lambda keeps the edit itself, so the chosen number goes to the row whose button was
        // pressed.
        connect(browse, &QAction::triggered, this, [this, edit] { cbxManufCode1ButtonClick(edit); });
    }
    grid->addWidget(edit, n - 1, 1);
    return edit;
}

// Looks the edit up by the current mode, so ChooseFromStock must not change between creating the
// rows and reading them. Returns null when there is no such row, which the callers test for.
QLineEdit* TfrmProdCode::RowEdit(int n) const {
    return m_rows->findChild<QLineEdit*>(
        QStringLiteral("%1%2")
            .arg(ChooseFromStock ? QStringLiteral("cbxManufCode") : QStringLiteral("edtManufCode"))
            .arg(n));
}

QString TfrmProdCode::text(const char* key, const QString& hungarian) const {
    return GetComponentFormTextOr(QString::fromLatin1(key), this, hungarian);
}

void TfrmProdCode::EnterSerialNumbers(const QString& productCode, int quantity) {
    ChooseFromStock = false;
    PrepareEntry(productCode, quantity, {});
}

void TfrmProdCode::EnterSerialNumbersFree(const QString& productCode, int quantity, const QStringList& list) {
    ChooseFromStock = false;
    PrepareEntry(productCode, quantity, list);
}

// The mode and the warehouse are stored before PrepareEntry, because CreateRows picks the form of
// the rows by the mode. The warehouse is used later, when a row's button opens the browser.
void TfrmProdCode::SelectSerialNumbers(const QString& productCode, const QString& warehouseCode,
                                       int quantity) {
    ChooseFromStock = true;
    WarehouseCode = warehouseCode;
    PrepareEntry(productCode, quantity, {});
}

void TfrmProdCode::SelectSerialNumbersInto(const QString& productCode, const QString& warehouseCode,
                                           const QStringList& list, int quantity) {
    ChooseFromStock = true;
    WarehouseCode = warehouseCode;
    PrepareEntry(productCode, quantity, list);
}

// Needs a product code that is not blank and a quantity above 0, and names what is wrong in the
// message. The initial SerialCount of -1 with an empty code therefore reports "Termékkód,
// Mennyiség", which is what a dialog run without set-up shows.
bool TfrmProdCode::CheckParameters() {
    const bool code = !ProductCode.trimmed().isEmpty();
    const bool quantity = SerialCount > 0;
    if (code && quantity)
        return true;
    const QString which = !code && !quantity ? QStringLiteral("Termékkód, Mennyiség")
                          : !code            ? QStringLiteral("Termékkód")
                                             : QStringLiteral("Mennyiség");
    ShowError(MessageText::keyedText(
        QStringLiteral("ERR_ParameterIsWrong"),
        text("ERR_ParameterIsWrong", QStringLiteral("A megadott paraméter hibás! [%s]"))
            .replace(QStringLiteral("%s"), which)));
    return false;
}

// Shortens the name from the right until it fits with "..." after it, and then keeps the full name
// as tooltip. "ABCDE" is tried whole, then as "ABCD...", "ABC..." and so on down to one letter; if
// even that is too wide, the label stays empty and the tooltip alone shows the name.
void TfrmProdCode::FitProductName(const QString& name) {
    const QFontMetrics metrics(lblProduct->font());
    // A label with no width yet is measured by its minimum width.
    const int width = lblProduct->width() > 0 ? lblProduct->width() : lblProduct->minimumWidth();
    if (metrics.horizontalAdvance(name) <= width) {
        lblProduct->setText(name);
        return;
    }
    for (int k = int(name.size()) - 1; k >= 1; --k) {
        const QString candidate = name.left(k) + QStringLiteral("...");
        if (metrics.horizontalAdvance(candidate) <= width) {
            lblProduct->setText(candidate);
            lblProduct->setToolTip(name);
            return;
        }
    }
    lblProduct->clear();
    lblProduct->setToolTip(name);
}

// Checks that the code belongs to exactly one product and fills the two labels at the top. The
// query is closed on both ways out, so nothing stays open while the dialog is shown.
bool TfrmProdCode::LoadProduct() {
    qryMain->close();
    qryMain->setParam(QStringLiteral("kod"), ProductCode.trimmed());
    bool ok = false;
    ProductCode.trimmed().toInt(&ok);
    // Text that is not an integer would make the cast in the statement fail, so the query is not
    // opened for it and the user gets the message about a wrong product code instead.
    if (ok)
        qryMain->open();
    if (!ok || qryMain->recordCount() != 1) {
        qryMain->close();
        ShowError(MessageText::keyedText(
            QStringLiteral("ERR_ProductCodeIsWrong"),
            text("ERR_ProductCodeIsWrong", QStringLiteral("A megadott termékkód hibás!"))));
        return false;
    }
    FitProductName(qryMain->fieldValue(QStringLiteral("megnevezes")).toString());
    // The sign is for display; SerialCount itself stays positive. With NegativeQuantity set, 3
    // units of "db" show as "-3 db". The caller has to set NegativeQuantity before the entry
    // method, since the label is written here once.
    lblCount->setText((NegativeQuantity ? QStringLiteral("-") : QString()) + QString::number(SerialCount) +
                      QLatin1Char(' ') + qryMain->fieldValue(QStringLiteral("mee")).toString());
    qryMain->close();
    return true;
}

// Shows the form of row 1 that fits the mode and creates the remaining rows in that form only. For
// a count of 4 it makes rows 2, 3 and 4; for a count of 1 it makes none.
bool TfrmProdCode::CreateRows() {
    m_rows->findChild<QLineEdit*>(QStringLiteral("edtManufCode1"))->setVisible(!ChooseFromStock);
    m_rows->findChild<QLineEdit*>(QStringLiteral("cbxManufCode1"))->setVisible(ChooseFromStock);
    try {
        for (int n = 2; n <= SerialCount; ++n)
            makeRow(n, ChooseFromStock);
    } catch (const std::exception& e) {
        // An exception while the rows are created becomes a message with its text in place of %s,
        // and the false result marks the set-up as failed.
        ShowError(MessageText::keyedText(
            QStringLiteral("ERR_ErrorCreateComp"),
            text("ERR_ErrorCreateComp",
                 QStringLiteral("Hiba történt a komponensek készítése közben!\r\nEredeti hibaüzenet:\r\n%s"))
                .replace(QStringLiteral("%s"), QString::fromUtf8(e.what()))));
        return false;
    }
    return true;
}

// Fills from row 1 on. Entries beyond SerialCount are dropped, and with a shorter list the last
// rows stay as they are: 2 numbers for 5 units fill rows 1 and 2.
void TfrmProdCode::FillFromList(const QStringList& list) {
    for (int i = 0; i < list.size() && i < SerialCount; ++i)
        if (QLineEdit* edit = RowEdit(i + 1))
            edit->setText(list[i]);
}

// Stores the count and the code first, because the steps after it read them from the members. The
// steps stop at the first failure, so the user sees one message, and SetupFailed keeps that for
// Run.
void TfrmProdCode::PrepareEntry(const QString& productCode, int quantity, const QStringList& list) {
    WaitCursor wait;
    SerialCount = quantity;
    ProductCode = productCode;
    bool ok = CheckParameters() && LoadProduct() && CreateRows();
    if (ok && !list.isEmpty())
        FillFromList(list);
    SetupFailed = !ok;
}

// SetupFailed is tested first, so a failure already reported during set-up does not bring up a
// second message from CheckParameters.
int TfrmProdCode::Run() {
    // A failed set-up closes the dialog as soon as it would be shown, with Cancel; so does a dialog
    // shown without any set-up.
    if (SetupFailed || !CheckParameters())
        return CloseResult = 2;
    // Cancel is the result until btnOKClick accepts the numbers, so a dialog that ends in another
    // way reports 2.
    CloseResult = 2;
    modalRunner().runModal(*this);
    return CloseResult;
}

// Runs on every show event: translates the texts and puts the cursor in row 1 of the current mode.
void TfrmProdCode::FormShow() {
    TranslateComponent(this);
    if (QLineEdit* first = RowEdit(1))
        first->setFocus();
}

void TfrmProdCode::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Compares each row with those below it, trimmed and in upper case. With "AB1", "X" and "ab1 " row
// 1 equals row 3, so the result is 3. Two blank rows are equal as well and count as a pair.
int TfrmProdCode::CheckDuplicates() const {
    for (int i = 1; i <= SerialCount; ++i) {
        const QString a = RowEdit(i) ? RowEdit(i)->text().trimmed().toUpper() : QString();
        for (int j = i + 1; j <= SerialCount; ++j)
            if (RowEdit(j) && RowEdit(j)->text().trimmed().toUpper() == a)
                return j;
    }
    return 0;
}

int TfrmProdCode::CheckBlanks() const {
    for (int n = 1; n <= SerialCount; ++n)
        if (RowEdit(n) && RowEdit(n)->text().trimmed().isEmpty())
            return n;
    return 0;
}

// Selects the text so that typing replaces it, and scrolls the row into view, as with many rows it
// may lie outside the visible part.
void TfrmProdCode::focusRow(int n) {
    if (QLineEdit* edit = RowEdit(n)) {
        edit->setFocus();
        edit->selectAll();
        sbxMain->ensureWidgetVisible(edit);
    }
}

// Accepts the rows at once when both checks return 0 or the check box is unticked. Otherwise it
// asks one question that names each problem found; Yes accepts the rows as they are, and any other
// answer leaves the dialog open.
void TfrmProdCode::btnOKClick() {
    // Not decided yet: while the question is open the result is neither accepted nor cancelled. If
    // the user goes back and closes the dialog later, reject or closeEvent turns the 0 into 2.
    CloseResult = 0;
    int duplicate = 0, blank = 0;
    if (chkCheck->isChecked()) {
        // The braces end the wait cursor before the question is shown.
        WaitCursor wait;
        duplicate = CheckDuplicates();
        blank = CheckBlanks();
    }
    if (duplicate == 0 && blank == 0) {
        CloseResult = 1;
        done(1);
        return;
    }
    QString question;
    if (duplicate != 0)
        question += text("MSG_SimilarCodes", QStringLiteral("A listában vannak azonos gyári számok!\r\n"));
    if (blank != 0)
        question += text("MSG_CodeMiss", QStringLiteral("A listában van üresen hagyott gyári szám!\r\n"));
    question += text("MSG_DoYouWantToContinue", QStringLiteral("Biztosan folytatja?"));
    if (AskQuestion(MessageText::keyedText(QStringLiteral("MSG_DoYouWantToContinue"), question)) == mrYes) {
        CloseResult = 1;
        done(1);
        return;
    }
    // A blank row goes before a duplicate. With row 2 blank and row 5 a duplicate, the cursor goes
    // to row 2.
    focusRow(blank != 0 ? blank : duplicate);
}

void TfrmProdCode::btnCancelClick() {
    CloseResult = 2;
    done(2);
}

// Escape arrives here without passing btnCancelClick, so the result is set here too. A 1 that
// btnOKClick has stored is left alone.
void TfrmProdCode::reject() {
    if (CloseResult != 1)
        CloseResult = 2;
    QDialog::reject();
}

// The same rule for closing by the window frame: an accepted result survives, anything else
// becomes 2.
void TfrmProdCode::closeEvent(QCloseEvent* event) {
    if (CloseResult != 1)
        CloseResult = 2;
    QDialog::closeEvent(event);
}

// Replaces what the list held. The result may be shorter than SerialCount, since the user can
// accept blank rows; with "A1", blank and "B2" it is "A1", "B2". The letters keep their case,
// unlike in the comparison for duplicates.
void TfrmProdCode::CollectSerialNumbers(QStringList& list) const {
    list.clear();
    for (int n = 1; n <= SerialCount; ++n)
        if (QLineEdit* edit = RowEdit(n)) {
            const QString number = edit->text().trimmed();
            if (!number.isEmpty())
                list << number;
        }
}

// Opens the stock query for the current warehouse and product, lets the user pick in the shared
// browser and copies the number of the current record to the row. A cancelled choice or an empty
// list leaves the row as it was.
void TfrmProdCode::cbxManufCode1ButtonClick(QLineEdit* row) {
    // Closed first so that the new parameters take effect with the open below.
    qryGyariszamTalloz->close();
    qryGyariszamTalloz->setParam(QStringLiteral("paramraktarkod"), WarehouseCode.trimmed());
    qryGyariszamTalloz->setParam(QStringLiteral("paramarukod"), ProductCode.trimmed());
    qryGyariszamTalloz->open();
    TTallozForm& browser = TallozForm();
    browser.wwDataSource1->setDataSet(qryGyariszamTalloz);
    browser.BrowseKey = QStringLiteral("GyáriszámTallóz");
    if (browser.Run() != 0 && !qryGyariszamTalloz->isEmpty())
        row->setText(qryGyariszamTalloz->fieldValue(QStringLiteral("GYARISZAM")).toString());
    // The number has been read by now; after the close there is no current record to read it from.
    browser.RestoreBrowseSql();
    qryGyariszamTalloz->close();
}

} // namespace cv
