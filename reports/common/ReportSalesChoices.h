// SPDX-License-Identifier: LicenseRef-Corvantis
// What the two sales filters (per product and per customer) share beyond the report parts: the
// settlement choice (all, settled, outstanding, settled late, overdue, paid late, for the settlement
// kinds 1 to 6, its texts following the direction), the issuing kinds of outgoing invoices (machine,
// manual and advance invoices and receipts without invoice, one always ticked), their reading and
// writing of the filter record, and the code lists they offer (payment modes, invoice groups). Each
// filter keeps its own component names.
#pragma once

#include <QString>
#include <array>

class QCheckBox;
class QGroupBox;
class QRadioButton;
class QWidget;

namespace cv {

struct ReportSalesChoices {
    QGroupBox* settlementGroup = nullptr;
    std::array<QRadioButton*, 6> settlement{};
    QGroupBox* issuingGroup = nullptr;
    std::array<QCheckBox*, 4> issuing{};

    // The groups with their components named as given (settlement kinds 1 to 6; machine, manual,
    // advance, receipt).
    static ReportSalesChoices Make(QWidget* parent, const char* settlementGroupName,
                                   const std::array<const char*, 6>& settlementNames,
                                   const char* issuingGroupName,
                                   const std::array<const char*, 4>& issuingNames);
    // The outstanding texts of the direction (debts of incoming invoices); the issuing kinds are
    // outgoing only.
    void setIncoming(bool incoming) const;

    template <class Filter> void write(const Filter& f) const {
        setKind(f.Kiegyenlites);
        setTicks({f.GepiSzamla, f.KeziSzamla, f.ElolegSzamla, f.Nyugta});
    }
    template <class Filter> void read(Filter& f) const {
        f.Kiegyenlites = kind();
        const std::array<bool, 4> t = ticks();
        f.GepiSzamla = t[0];
        f.KeziSzamla = t[1];
        f.ElolegSzamla = t[2];
        f.Nyugta = t[3];
    }

    // The payment modes and the invoice groups of the direction as (code, name) in the language.
    static QString PaymentModesSql();
    static QString InvoiceGroupsSql(bool incoming);

private:
    quint8 kind() const;
    void setKind(quint8 kind) const;
    std::array<bool, 4> ticks() const;
    void setTicks(const std::array<bool, 4>& ticks) const;
};

} // namespace cv
