// SPDX-License-Identifier: LicenseRef-Corvantis
// One invoice line as the editor's companions work on it: the values of a Tetelek row. The line
// arithmetic, the totals and the save take lines; the window reads its current row into one and
// writes it back.
#pragma once

#include "platform/MessageText.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace cv {

class DataSet;

struct InvoiceLine {
    int Arukod = 0;
    int Raktar = 0;
    double Mennyiseg = 0;
    QString Mee;
    double Netto = 0;
    double Brutto = 0;
    QString Afakod;
    double Afakulcs = 0;
    double Afaertek = 0;
    double EgysegAr = 0;
    double EngedmenySzazalek = 0;
    double EgyebKoltseg = 0;
    double KedvezmenyesEgysegar = 0;
    double KedvezmenyesNetto = 0;
    double KedvezmenyesAfaErtek = 0;
    double KedvezmenyesBrutto = 0;
    double KedvezmenyesValBrutto = 0;
    double KedvEsCSKNetto = 0;
    double KedvEsCSKAfaErtek = 0;
    double KedvEsCSKBrutto = 0;
    double CSKTERTEK = 0;
    bool Szolgaltatas = false;
    QString AruMegnevezes;
    QString Megnevezes2;
    QString AruArukod;
    QString Vtsz;
    QString Gyariszam;
    QString Megjegyzes;
    QString HosszuMegjegyzes;
    QString MEE2;
    QString EBEVET;
    QString EKIVET;
    QString LRaktar;
    QString Afanev;
    double EgysegSuly = 0;
    double NettoSuly = 0;
    QVariant OrderItemID; // null when the line comes from no order
    int Elolegszam = 0;
    int Sablonszam = 0;
    int ssablonszam = 0;
    int Tetelsorszam = 0;
    double ARFOLYAM = 1;
    double AFAARFOLYAM = 1;
    int ValutaKod = 1;
    int KTID = -1;
    double TERMEKDIJ = 0;
    QString TERMEKDIJSZOVEGESEN;
    int EredetiKonyvSorszam = 0;
    int KSORSZAM = 0;
    int HasznalandoAr = 0;
    QDate Datumtol;
    QDate Datumig;

    // An advance-deduction line (it deducts an earlier advance invoice).
    bool isAdvanceDeduction() const { return Elolegszam != 0; }
};

// The current row (or the row being edited) of a Tetelek dataset.
InvoiceLine ReadInvoiceLine(const DataSet& items);
// The values into the row being edited; only the fields that differ are written, so that the change
// handlers of the others stay quiet.
void WriteInvoiceLine(DataSet& items, const InvoiceLine& line);
// Every row, without moving the cursor.
QList<InvoiceLine> ReadInvoiceLines(const DataSet& items);

// The limits of a line's figures and dates (common/DocumentChecks): finite amounts a column holds, the
// gross limit, a discount within 100 %; the sentence of the first one broken, or nothing. Every
// document made of such lines (invoices, delivery notes, offers and orders) checks them at OK and in
// its save.
std::optional<MessageText> InvoiceLineRefusal(const InvoiceLine& line);

} // namespace cv
