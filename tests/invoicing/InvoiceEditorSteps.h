// SPDX-License-Identifier: LicenseRef-Corvantis
// What a user does in the invoice window, as the window tests script it: the window opened on a
// company of whole forints, typing into an amount edit, choosing a row in the lookup browser, a
// customer and a line, and OK in the confirmation.
#pragma once

#include "common/DataGrid.h"
#include "common/DataSet.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/ShopFixture.h"
#include "common/TTallozForm.h"
#include "invoicing/confirm/TSzamlaKeszitesConfirmForm.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"

#include <QPushButton>
#include <QTest>
#include <memory>

namespace cv::test {

// The session of a company whose base currency is code 1, "Ft", every amount in whole units, every
// right granted, and no question when the window closes.
inline void wholeForintSession() {
    SessionState& s = Session();
    s.UnitPriceDecimals = s.QuantityDecimals = s.NetDecimals = s.VatDecimals = s.GrossDecimals = 0;
    s.BaseCurrencyCode = 1;
    s.BaseCurrencyName = QStringLiteral("Ft");
    s.HasRight = [](const QString&) { return true; };
    WriteRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Megerősítés számla kilépéskor"),
                        QStringLiteral("0"));
}

// The invoice window on the company (an incoming invoice when asked), shown; closing it keeps it for
// the test to read.
inline std::unique_ptr<TSzamlaKeszitesForm> OpenInvoiceWindow(TCegesDM& dm, bool incoming = false) {
    auto form = std::make_unique<TSzamlaKeszitesForm>(dm);
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    if (incoming)
        form->SetIncomingInvoice(true);
    form->show();
    return form;
}

// The invoice window an action of the main window opened, closed when the test function ends if it
// is still open, however the function ends. Declared after the host the window tells of its closing.
[[nodiscard]] inline auto ClosingTheOpenedInvoiceWindow() {
    return Finally([] {
        if (TSzamlaKeszitesForm* form = TSzamlaKeszitesForm::Existing()) {
            form->close();
            QVERIFY(QTest::qWaitFor([] { return !TSzamlaKeszitesForm::Existing(); }));
        }
    });
}

// Types into an amount edit as a user does: enter, the text, leave.
inline void type(AmountEdit* edit, const QString& text) {
    edit->Enter();
    edit->setText(text);
    edit->Leave();
}

// The lookup browser, when it opens next, chooses the row with the code.
inline void browse(ScriptedDialogs& dialogs, int kod) {
    dialogs.whenShown(QStringLiteral("TallozForm"), [kod](QDialog& d) {
        auto& browser = static_cast<TTallozForm&>(d);
        QVERIFY(browser.BrowseDataSet()->locate(QStringLiteral("kod"), {kod}));
        browser.RendbenBtn->click();
    });
}

inline void chooseCustomer(TSzamlaKeszitesForm& form, ScriptedDialogs& dialogs, int customer) {
    browse(dialogs, customer);
    form.VevoComboButtonClick();
}

// A line of the product with the quantity.
inline void addLine(TSzamlaKeszitesForm& form, ScriptedDialogs& dialogs, int product,
                    const QString& quantity) {
    browse(dialogs, product);
    form.TermekComboButtonClick();
    type(form.MennyisegEdit, quantity);
}

// The confirmation, when it opens next, is closed with OK.
inline void confirm(ScriptedDialogs& dialogs) {
    dialogs.whenShown(QStringLiteral("SzamlaKeszitesConfirmForm"),
                      [](QDialog& d) { static_cast<TSzamlaKeszitesConfirmForm&>(d).OKBtn->click(); });
}

// The box's paper component: 2 kg per unit at 1.5, code 30, discount 20 %, exemption 50 % (a fee of
// 12 on ten boxes).
inline void givePaperFee(ShopFixture& fx, int product) {
    const int paper = fx.productFeeComponent("4819", "11", "30", "01", QString::fromUtf8("Papír"));
    fx.insert("aru2_kt_osszetevo", {{"arukod", product},
                                    {"kt_osszetevokod", paper},
                                    {"kt_osszetevo_dijtetelkod", fx.productFeeRate(paper, 0, 1.5, 1, 20, 50)},
                                    {"mennyiseg", 2.0},
                                    {"dijtetel", 1.5},
                                    {"kedvezmenymertek", 20.0},
                                    {"mentessegmertek", 50.0}});
}

// Each line's name, product fee and net with fee.
inline QStringList feeLines(TSzamlaKeszitesForm& form) {
    QStringList lines;
    for (form.Tetelek->first(); !form.Tetelek->eof(); form.Tetelek->next())
        lines << QStringLiteral("%1 fee %2, net with fee %3")
                     .arg(form.Tetelek->fieldByName("AruMegnevezes").asString())
                     .arg(form.Tetelek->fieldByName("CSKTERTEK").asFloat())
                     .arg(form.Tetelek->fieldByName("KedvEsCSKNetto").asFloat());
    return lines;
}

// The lines as the grid shows them: each row's number and product name.
inline QStringList shownLines(TSzamlaKeszitesForm& form) {
    int number = -1, name = -1;
    const QList<GridColumn> columns = form.TetelekGrid->columns();
    for (int c = 0; c < columns.size(); ++c) {
        if (columns[c].fieldName == QLatin1String("Tetelsorszam"))
            number = c;
        if (columns[c].fieldName == QLatin1String("AruMegnevezes"))
            name = c;
    }
    const QAbstractItemModel& grid = *form.TetelekGrid->model();
    QStringList lines;
    for (int r = 0; r < grid.rowCount(); ++r)
        lines << grid.index(r, number).data().toString() + QLatin1Char(' ') +
                     grid.index(r, name).data().toString();
    return lines;
}

} // namespace cv::test
