// SPDX-License-Identifier: LicenseRef-Corvantis
// A CRM contract as the contract editor holds it: the header row of CRM_SZERZODES, the items of
// CRM_SZERZODESTETEL and the file links of CRM_SZERZODES_HIPERLINKEK, with the editor's state that the
// save needs (whether a stored contract is changed, the row version read at load).
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace cv {

struct ContractHeader {
    int kod = 0;       // the contract's code; for a new contract the proposed number
    QString azonosito; // "17/2024"
    int evszam = 0;    // the year of the number
    int ugyfelkod = 0; // 0: no customer
    int tipus = 0;     // CRM_SZERZODESTIPUS
    QDateTime kelt;    // conclusion
    QDateTime lejarat; // expiry, never before the conclusion
    double ertek = 0;  // the sum of the items' discounted nets
    int sablonkod = 0; // print template of kind 'C'; 0: none
    int alapszovegkod = 0;
    bool egyedicimNull = true; // the address text was never built
    QString egyedicim;         // name and address, lines separated by CR LF
    QString felsoszoveg;       // upper body, rich text
    QString alsoszoveg;        // lower body, rich text
    int ugyfelcimkod = 0;      // read, never written by the editor
};

struct ContractItem {
    int kod = 0; // the stored item's key; 0 for an item not stored yet
    int arukod = 0;
    QString termekkod; // the product's code (ARU1.ARUKOD)
    QString arumegnevezes;
    double mennyiseg = 0;
    QString mee;
    double egysegar = 0; // before the discount
    double netto = 0;    // quantity times unit price
    double engedmenyszazalek = 0;
    int afakod = 1;
    QString vtsz;
    QString megjegyzes;
    QString hosszumegjegyzes;
    // Computed from the above (ContractPricing::ComputeItems).
    double kedvezmenyesEgysegar = 0;
    double kedvezmenyesNetto = 0;
};

struct ContractLink {
    int kod = 0; // stored key; 0 for a new link
    QString hiperlink;
};

struct ContractData {
    ContractHeader header;
    QList<ContractItem> items;
    QList<ContractLink> links;
    bool modifyMode = false; // a stored contract is being changed
    int loadedBuildNo = 0;   // BUILDNO read at load, NULL as 0
};

} // namespace cv
