// SPDX-License-Identifier: LicenseRef-Corvantis
// What a user does in the invoice window, as the window tests script it: typing into an amount edit,
// choosing a row in the lookup browser, a customer and a line, and OK in the confirmation.
#pragma once

#include "common/DataSet.h"
#include "common/TTallozForm.h"
#include "invoicing/confirm/TSzamlaKeszitesConfirmForm.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "support/ScriptedDialogs.h"

#include <QPushButton>
#include <QTest>

namespace cv::test {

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

} // namespace cv::test
