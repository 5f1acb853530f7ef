// SPDX-License-Identifier: LicenseRef-Corvantis
// The part of the main window's state that the shared business routines read and write: the
// decimals of the document being computed, the base currency, the open company's year,
// and the few services of the shell that the routines call (event log, right check). The shell
// fills it; there is one instance per program.
#pragma once

#include "platform/MessageText.h"

#include <QString>
#include <functional>

namespace cv {

struct SessionState {
    // Decimals of the current document, written only by LoadDecimalPlaces and LoadRoundingPrecisions.
    quint8 UnitPriceDecimals = 0;
    quint8 NetDecimals = 0;
    quint8 VatDecimals = 0;
    quint8 GrossDecimals = 0;
    quint8 GrandTotalDecimals = 0;
    quint8 WeightDecimals = 0;
    quint8 QuantityDecimals = 0;
    quint8 BaseUnitPriceDecimals = 0;
    quint8 BaseNetDecimals = 0;
    quint8 BaseVatDecimals = 0;
    quint8 BaseGrossDecimals = 0;
    quint8 BaseGrandTotalDecimals = 0;

    // VALUTA code of the company's default currency (1 until the company settings are read) and its
    // short name (at most three characters).
    int BaseCurrencyCode = 1;
    QString BaseCurrencyName = QStringLiteral("Ft");
    // The unit of measure a new product gets.
    QString DefaultUnitOfMeasure;

    // The open company's business year.
    qint16 CompanyYear = 0;
    // The Hungarian name of the home country; a partner whose country is empty or this is domestic.
    QString HomeCountryName = QStringLiteral("Magyarország");

    // The shell's event log (TMainForm.LogEvent): event identifier, type, remark, document number.
    // Without a log nothing is recorded.
    std::function<void(int eventId, int type, const QString& remark, const QString& documentNumber)> LogEvent;
    // The right check of the logged-in user (VanEngedely) on the company connection; without a checker
    // no right is granted.
    std::function<bool(const QString& rightName)> HasRight;
    // The logged-in user's identifier (FELHASZNALOK.id, a GUID text with braces), which CRM rows
    // record as their UID; empty before the login.
    std::function<QString()> SessionIdentifier;
};

// The program's one session state.
SessionState& Session();

} // namespace cv
