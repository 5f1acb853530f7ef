// SPDX-License-Identifier: LicenseRef-Corvantis
#include "reports/common/ReportSalesChoices.h"

#include "common/Language.h"
#include "common/ListWindowHelpers.h"
#include "common/Messages.h"
#include "reports/common/ReportWindowParts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace cv {

// Builds the settlement and issuing groups of a sales filter and converts between them and the
// filter record. A radio button's place in the array is its settlement kind less one, and the four
// check boxes stand in the order in which the record's flags are read and written. The direction
// changes two texts and the visibility of the issuing group. Two static methods supply the queries
// of the code lists.
ReportSalesChoices ReportSalesChoices::Make(QWidget* parent, const char* settlementGroupName,
                                            const std::array<const char*, 6>& settlementNames,
                                            const char* issuingGroupName,
                                            const std::array<const char*, 4>& issuingNames) {
    ReportSalesChoices c;
    c.settlementGroup = ReportGroup(parent, settlementGroupName, QStringLiteral("K&iegyenlítés szerint"));
    auto* settlement = new QVBoxLayout(c.settlementGroup);
    const QString captions[6] = {
        QStringLiteral("Összes számla"),      QStringLiteral("Kiegyenlített"),
        QStringLiteral("Kintlevőség"),        QStringLiteral("Késedelmes kintlevőség"),
        QStringLiteral("Késedelmes fizetés"), QStringLiteral("Késedelmes teljesítés")};
    for (size_t i = 0; i < 6; ++i)
        c.settlement[i] = ReportRadio(c.settlementGroup, settlementNames[i], captions[i]);
    // Only the order on screen differs: the kinds appear as 1, 2, 3, 6, 4, 5, while the array
    // index still gives the stored number. Reordering the array instead would change the meaning
    // of the saved kinds.
    for (size_t i : {0, 1, 2, 5, 3, 4})
        settlement->addWidget(c.settlement[i]);
    c.issuingGroup = ReportGroup(parent, issuingGroupName, QStringLiteral("Kiállítás &módja"));
    auto* issuing = new QVBoxLayout(c.issuingGroup);
    const QString kinds[4] = {QStringLiteral("Gépi számla"), QStringLiteral("Kézi számla"),
                              QStringLiteral("Előlegszámla"), QStringLiteral("Nyugta (számla nélkül)")};
    for (size_t i = 0; i < 4; ++i) {
        c.issuing[i] = ListCheckBox(c.issuingGroup, issuingNames[i], kinds[i]);
        issuing->addWidget(c.issuing[i]);
    }
    KeepOneTicked({c.issuing[0], c.issuing[1], c.issuing[2], c.issuing[3]});
    return c;
}

void ReportSalesChoices::setIncoming(bool incoming) const {
    settlement[2]->setText(incoming ? Msg::rsTartozas.text() : Msg::rsKintlevoseg.text());
    settlement[3]->setText(incoming ? Msg::rsKesedelmesTartozas.text() : Msg::rsKesedelmesKintlevoseg.text());
    // Hiding the group leaves its boxes as they are, so reading the filter still copies their
    // ticks.
    issuingGroup->setVisible(!incoming);
}

// With no button checked the result is 1, all invoices, so the record always gets a kind from 1 to
// 6.
quint8 ReportSalesChoices::kind() const {
    for (size_t i = 0; i < 6; ++i)
        if (settlement[i]->isChecked())
            return quint8(i + 1);
    return 1;
}

void ReportSalesChoices::setKind(quint8 kind) const {
    // A record that was never filled may hold 0, which selects kind 1; a value above 6 selects
    // kind 6. The clamp keeps the index within 0 to 5.
    settlement[size_t(std::clamp(int(kind), 1, 6) - 1)]->setChecked(true);
}

std::array<bool, 4> ReportSalesChoices::ticks() const {
    return {issuing[0]->isChecked(), issuing[1]->isChecked(), issuing[2]->isChecked(),
            issuing[3]->isChecked()};
}

void ReportSalesChoices::setTicks(const std::array<bool, 4>& ticks) const {
    for (size_t i = 0; i < 4; ++i)
        issuing[i]->setChecked(ticks[i]);
}

QString ReportSalesChoices::PaymentModesSql() {
    const int n = CurrentLanguageNumber();
    // Languages 2 to 6 have their own column, and a text without a translation falls back to
    // szoveg1. Language 3 reads szoveg3 first; language 1 or a number above 6 reads szoveg1 alone.
    const QString payment = n > 1 && n <= 6 ? QStringLiteral("coalesce(nullif(szoveg%1, ''), szoveg1)").arg(n)
                                            : QStringLiteral("szoveg1");
    return QStringLiteral("SELECT kod, %1 FROM fizmod ORDER BY kod").arg(payment);
}

QString ReportSalesChoices::InvoiceGroupsSql(bool incoming) {
    // Both values go into one arg call, so a percent sign within the name expression is not taken
    // for a placeholder.
    return QStringLiteral("SELECT kod, %1 FROM %2 ORDER BY kod")
        .arg(ReportNameColumn(QStringLiteral("megnevezes")),
             incoming ? QStringLiteral("bszcsop") : QStringLiteral("kszcsop"));
}

} // namespace cv
