// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/sources/SourceLoading.h"

#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/MainWindowServices.h"
#include "common/SharedListReading.h"
#include "common/SqlDataSet.h"
#include "core/datamodule/TCegesDM.h"
#include "invoicing/editor/InvoiceHeaderRules.h"
#include "invoicing/editor/InvoiceLine.h"
#include "invoicing/editor/InvoiceStockCache.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "platform/DbConnection.h"

#include <QApplication>
#include <QTextCursor>
#include <QTextEdit>

namespace cv {

// Fills an invoice window from other documents, step by step, on the window's own state: its
// flags, its line dataset Tetelek and its stock object. A window is created only when none is
// open; a loader then holds a SourceLoadingScope while it runs the static steps and ends with
// Finish. ClearLines raises Clearing and leaves it up, so it has to run inside such a scope, whose
// destructor lowers it.
SourceLoadingScope::SourceLoadingScope(TSzamlaKeszitesForm& form)
    : m_form(form) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_form.Loading = true;
}

SourceLoadingScope::~SourceLoadingScope() {
    // Both flags and the cursor are reset here, so a loader that leaves by an exception does not
    // keep the window in its loading state. Qt stacks override cursors, so each one set needs
    // exactly one restore.
    m_form.Loading = false;
    m_form.Clearing = false;
    QApplication::restoreOverrideCursor();
}

void AppendSourceNote(QTextEdit& editor, const QString& text) {
    QTextCursor cursor(editor.document());
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // A new block keeps the centring to this note; the paragraphs before it hold their own
    // alignment.
    cursor.insertBlock(centred);
    QTextCharFormat bold;
    bold.setFontFamilies({QStringLiteral("Tahoma")});
    bold.setFontWeight(QFont::Bold);
    bold.setFontPointSize(10);
    cursor.insertText(text, bold);
    // The local cursor does not move the widget's own, so it is handed back and the editor stands
    // at the end of the note.
    editor.setTextCursor(cursor);
}

TSzamlaKeszitesForm* NewSourceInvoiceWindow(std::function<void()> closed) {
    if (TSzamlaKeszitesForm* open = TSzamlaKeszitesForm::Existing()) {
        open->raise();
        return nullptr;
    }
    IMainWindowServices* main = MainWindowServices();
    auto* editor = new TSzamlaKeszitesForm(TCegesDM::Instance(), main ? main->MainWindow() : nullptr);
    // Calling an empty std::function throws, so only a set one is connected. The lambda holds its
    // own copy because the window goes long after this function has returned.
    if (closed)
        QObject::connect(editor, &QObject::destroyed, [closed] { closed(); });
    return editor;
}

namespace {

QDateTime midnight(const QDate& day) {
    return QDateTime(day.isValid() ? day : QDate::currentDate(), QTime(0, 0));
}

} // namespace

void SourceDocumentLoad::CountSourceQuantities(TSzamlaKeszitesForm& form,
                                               const QHash<QPair<int, int>, double>& takenOut) {
    // The map is captured by value since the rule outlives the caller's argument. A pair that is
    // not in it gives 0.
    form.m_stock->rules.sourceQuantity = [takenOut](int warehouse, int product) {
        return takenOut.value({warehouse, product});
    };
}

void SourceDocumentLoad::WriteDates(TSzamlaKeszitesForm& form, const QDate& performance, const QDate& due) {
    const QDate today = QDate::currentDate();
    form.writeHeaderField("TELJESITES", midnight(performance));
    form.writeHeaderField("KELT", midnight(today));
    form.writeHeaderField("KIFIZETES", midnight(today));
    form.writeHeaderField("ESEDEKESSEG", midnight(due));
}

bool SourceDocumentLoad::ChooseCustomer(TSzamlaKeszitesForm& form, int customer) {
    // The choice event below is given no customer code, so the customer has to be located in the
    // browse first.
    if (customer <= 0 || !LocateInSharedList(form.m_dm.TallozUgyfel, QStringLiteral("kod"), {customer}))
        return false;
    form.VevoKivalasztEsemeny(true);
    const QVariant ratio = DataModule().CompanyConnection().scalar(
        QStringLiteral("SELECT arszazalek FROM ugyfel2 WHERE kod = ?"), {customer});
    // A null ratio counts as 100, which means no discount; a ratio of 90 gives 10.
    form.LineDiscountDefault = DiscountFromPriceRatio(ratio.isNull() ? 100 : ratio.toDouble());
    return true;
}

void SourceDocumentLoad::ClearLines(TSzamlaKeszitesForm& form) {
    form.Clearing = true;
    if (form.Tetelek->isEditing())
        form.Tetelek->cancel();
    form.Tetelek->emptyTable();
}

void SourceDocumentLoad::BookLineStock(TSzamlaKeszitesForm& form, const InvoiceLine& l) {
    // Lines without a product and services have no stock to book.
    if (l.Arukod <= 0 || l.Szolgaltatas)
        return;
    form.m_stock->CheckComponentStock(l.Raktar, l.Arukod);
    form.m_stock->CheckStockAvailable(l.Raktar, l.Arukod, false, -l.Mennyiseg,
                                      {l.Mennyiseg, l.Szolgaltatas, l.OrderItemID});
}

void SourceDocumentLoad::Finish(TSzamlaKeszitesForm& form) {
    form.SumItemTotals(true);
    form.RecalculateTotals();
    // A line still in edit after the totals is posted, not cancelled as in ClearLines, so its
    // values stay when first() moves away.
    if (form.Tetelek->isEditing())
        form.Tetelek->post();
    form.Tetelek->first();
    form.refreshHeaderControls();
    form.refreshItemControls();
}

} // namespace cv
