// SPDX-License-Identifier: LicenseRef-Corvantis
// The print data module of the petty-cash link: the voucher of one cash-book row ("Bevételi
// pénztárbizonylat" or "Kiadási pénztárbizonylat", then "Nyugta" for further copies), on a graphic
// printer through the report engine or as plain text on a dot-matrix printer, by the printer scheme
// of the petty-cash documents that the petty-cash program keeps in its own settings. It connects to
// the petty-cash schema from the link settings itself, so a print does not depend on what a recording
// left behind.
#pragma once

#include "printing/schemes/PrinterSchemes.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <memory>

namespace cv {
class Report;
}

namespace cashlink {

// One voucher as printed: the row's values and the texts of its copy.
struct CashVoucher {
    QString serialNumber; // PENZTARBIZONYLAT
    QDate date;
    double total = 0; // BEVETEL + KIADAS
    double paid = 0;  // BEVETEL when above 0, else KIADAS
    QString name;
    int attachments = 0;
    bool voided = false;
    bool receipt = true;
    struct Item {
        QString title, documentNumber, text, contra, vatContra;
        double amount = 0;
        double converted = 0;
    } items[3];
    double convertedTotal = 0;
    int copy = 1; // 1, 2, ...
};

// What a print needs besides the row: the currency, the cash desk and the company block.
struct VoucherContext {
    QString language = QStringLiteral("LAN1");
    int decimals = 0;
    QString currencyCode;
    QString currencyName;
    QString cashDeskName;
    QString ledgerAccount;
    bool companyBlock = true;
    QString companyName, companyPhone, companyTaxNumber;
    int perPage = 1;
    bool showConverted = false;
    int baseDecimals = 0;
    QString baseCode;
};

class TDMHaziBizonylat {
public:
    // True when printed or when the link does not print at once; false when the currency is not one
    // of the cash desk's, the row cannot be read (HaziDatabaseError holds why) or no printer is there
    // (HaziDatabaseError holds MSG_NINCS_NYOMTATO's sentence).
    bool PrintCashDocument(int kod, const QString& valutaAzon, bool bevetel, const QString& nyelv);

    // The text voucher of the copies, as the dot-matrix printer receives it: false when the printer
    // failed (the line printer showed why).
    bool PrintTextVouchers(const QList<CashVoucher>& vouchers, const VoucherContext& context,
                           const cv::TNyomtatoSema& scheme, int copies);
    // The graphic report of the copies.
    std::unique_ptr<cv::Report> BuildReport(const QList<CashVoucher>& vouchers, const VoucherContext& context,
                                            const cv::TNyomtatoSema& scheme);

    // The currency label after the amount in words: "forintot" in Hungarian, the name otherwise.
    static QString CurrencyLabel(const QString& language, const QString& currencyName);
    // The printed texts in the print language.
    static QString PrintText(const QString& key, const QString& language, const QStringList& args = {});
};

// The module's one print data module, made on first use.
TDMHaziBizonylat& DMHaziBizonylat();

} // namespace cashlink
