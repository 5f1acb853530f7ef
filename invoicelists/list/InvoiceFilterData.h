// SPDX-License-Identifier: LicenseRef-Corvantis
// The criteria of the invoice lists: the record the filter window fills and the list copies whole
// when it saves and restores its state. Dates are null when open; the group lists hold the items
// of the filter window's check lists, ticked or not (Kod: the currency's VALUTAKOD, the payment
// mode's, group's or invoice group's KOD).
#pragma once

#include "common/ListFilters.h"

#include <QDate>
#include <QString>

namespace cv {

// Settlement states of the filter (Kiegyenlites).
enum InvoiceSettlement : quint8 {
    SettlementAll = 1,
    SettlementSettled = 2,
    SettlementOutstanding = 3,
    SettlementOverdue = 4,
    SettlementPaidLate = 5,
    SettlementFulfilledLate = 6,
    SettlementPartly = 7,
    SettlementOverpaid = 8,
};

struct TSzamlaSzuroAdatok {
    qint32 Reszlegszam = 0;
    qint32 Munkaszam = 0;
    QString ReszlegNev;
    QString MunkaszamNev;
    QDate KeltTol, KeltIg;
    QDate EsedekessegTol, EsedekessegIg;
    QDate TeljesitesTol, TeljesitesIg;
    QDate IktatasTol, IktatasIg;
    QString SzamlaszamTol, SzamlaszamIg;
    // Outgoing: the invoice years; incoming: the registration numbers (BEJOVO.KOD).
    QString SzamlaEvTol, SzamlaEvIg;
    QDate KifizetesTol, KifizetesIg;
    TSzuresCsoportList Valutanemek;
    TSzuresCsoportList FizetesiModok;
    TSzuresCsoportList SzamlaCsoportok;
    TSzuresCsoportList BejovoCsoportok;
    QString Gyariszam;
    QString Megjegyzes;
    bool Nyomtatott = true;
    bool NemNyomtatott = true;
    QString Vevo;
    qint32 VevoKod = 0;
    bool Normal = true;
    bool Rontott = true;
    bool Storno = true;
    bool Stornirozott = true;
    TSzuresCsoportArray VevoCsoportok;
    quint8 Kiegyenlites = SettlementAll;
    bool VevoValasztott = false;
    bool Gepi = true;
    bool Kezi = true;
    bool Eloleg = true;
    bool ElolegUres = true;
    bool ElolegNemUres = true;
    bool ElolegTeli = true;
    TSzuresCsoportArray TermekCsoportok;
    qint32 ValutaDb = 0;
    QString Valutanem;
    bool BejovoSzamlak = false;
    bool NemFeladott = true;
    bool Feladott = true;

    // Everything listed again (the list's ResetFilter): the lists keep their items, unticked; the
    // incoming groups of the extra box are left as they are.
    void Reset();
    // The number and the single name of the ticked currencies.
    void CountCurrencies();
};

} // namespace cv
