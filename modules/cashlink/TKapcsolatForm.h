// SPDX-License-Identifier: LicenseRef-Corvantis
// The recording of the petty-cash link: one cash-book row (PENZTAR) in the petty-cash program's
// company-year schema for one cash payment of an invoice, with the program's own numbering, running
// balance, cash rounding, exchange rate, the invoice's VAT breakdown, the partner name and the
// cash-flow title; and the connection to that schema.
//
// A recording is one transaction on the petty-cash connection: the titles, names, exchange rate,
// settings and the row are all written or none. The serial, the balance and the entry number are
// taken under a transaction lock of the cash desk and currency, so that workstations recording at
// the same time get consecutive serials and a running balance that adds up.
#pragma once

#include "modules/cashlink/CashlinkRoutines.h"
#include "platform/DbConnection.h"

#include <QDate>
#include <QPair>
#include <QString>

namespace cashlink {

// The arguments of one recording.
struct CashItem {
    QString Nev;             // partner name
    QString Szamlaszam;      // invoice number, the items' document number in the petty cash
    QString Szoveg;          // item text
    QString ValutaAzonosito; // the host's currency code ("HUF", "Ft", "EUR", ...)
    QString Mozgaskod;       // the invoice items' movement codes: "'K','E'"
    QString Bizonylatszam;   // the document number of the invoice's items in the host (KONYV)
    int FizmodKod = 0;       // the host's payment mode
    QDate Datum;
    double Osszeg = 0;
    double Arfolyam = 1;
    bool Beveteli = true;      // money in
    bool BejovoSzamla = false; // an incoming (supplier) invoice
    int RKapcsolat = 0;
    QString ReszlegszamNev;
    QString MunkaszamNev;
    double GarancialisOsszeg = 0; // retention held back from the invoice
};

class TKapcsolatForm {
public:
    TKapcsolatForm();

    // True when the row was written; false when the link is off, the payment mode is not marked,
    // the amount is not above 0 (no text), or a refusal left HaziDatabaseError or showed a warning.
    bool RecordCashItem(const CashItem& item);

    // 1 connected, 0 not connected after three attempts, -1 without a database name.
    int ConnectPettyCashDatabase(const QString& database);
    // Reads the link settings of the host (server, database, cash desk, local flag).
    void ReadLinkSettings();

    // The host's setting through SettingKey (the key as stored by the link window when that has none).
    QString ReadHostSetting(const QString& key, const QString& defaultValue, bool strip = true);
    // The petty-cash setting of the cash desk (BEALLITASOK).
    QString ReadPettyCashSetting(const QString& key, const QString& defaultValue);
    void WritePettyCashSetting(const QString& key, const QString& value);
    bool TableExists(const QString& name);
    bool ColumnExists(const QString& table, const QString& column);
    // The server the petty-cash schemas are on: the host's with the local flag.
    QString DataSource() const;

    cv::DbConnection HaziConnection{QStringLiteral("HaziConnection")};
    cv::DbConnection HaziRendszerConnection{QStringLiteral("HaziRendszerConnection")};

    // The working state the last recording left.
    QString Penztarkod = QStringLiteral("1");
    QString SzerverNev;
    QString AdatbazisNev;
    bool Helyi = true;

private:
    struct Currency {
        int kod = 0;
        QString azonosito;
        QString elotag;
        QString megnevezes;
        int decimals = 0;
        bool kerekitheto = false;
    };
    struct Numbering {
        bool separate = true;
        qint64 receiptStart = 1;
        qint64 paymentStart = 1;
        QString prefix;
    };
    enum class Outcome { Written, Refused };

    Outcome record(const CashItem& item, double amount, QDate date);
    int desk() const;
    void ensureDefaultTitles();
    void ensurePartnerName(const QString& name);
    bool findCurrency(const QString& code, Currency& currency);
    QString baseCurrency();
    Numbering loadNumberingSettings(const Currency& currency);
    double lastCashBalance(int currencyKey, bool withOpening);
    QList<VatGroup> vatGroups(const CashItem& item);
    QString mapVatCode(const QString& hostCode);
    int findNameKey(const QString& name);
    QPair<QString, int> findTitle(bool incoming, bool receipt);
    int findTextKey(const QString& text);
    int findOrAddDepartmentOrWorkNumber(const QString& name, const QString& table);
    void lockCodeLists();
};

// The module's one recording form, made on first use.
TKapcsolatForm& KapcsolatForm();

} // namespace cashlink
