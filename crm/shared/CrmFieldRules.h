// SPDX-License-Identifier: LicenseRef-Corvantis
// The rules of the CRM data module's calculated fields: the name of an address kind and the remark
// of a row of the customer data sheet's documents page.
#pragma once

#include "common/DocumentActions.h"

#include <QString>
#include <QVariantMap>

namespace cv {

class CrmFormTexts;

// CIMKOD 1 "Számlázási cím", 2 "Szállítási cím", 3 "Postázási cím"; a null text for any other.
QString AddressKindName(int addressKind);

// The remark of a document row (columns by upper-case name: RONTOTT, STORNO, STORNOSZAM, HELYESBITO,
// HELYESBITOSZAM, TIPUS, KIFIZETES, MEGRENDELES, SZLA, BIZSZAM), at most 60 characters: for an
// invoice its states joined by ", " (the first with a capital), " számla" after a storno, voided or
// cancelled invoice and its being outstanding last; for an offer that it was voided or ordered; for a
// confirmation that it was voided and the invoice and delivery note made from it. A null text for any
// other kind. `texts` are the data module's own texts.
QString CalcMegjegyzes(DocumentKind kind, const QVariantMap& row, const CrmFormTexts& texts);

} // namespace cv
