// SPDX-License-Identifier: LicenseRef-Corvantis
// The posted-items viewer's filter dialog ("Feladott tételek"): the postings' dates, the kinds of
// invoices and a part of an invoice's number. "OK" takes the filter, "Teljes lista" every posting
// (mrAll), "Mégse" shows nothing.
#pragma once

#include "modules/ledgerpost/TdmCegadat.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace ledgerpost {

class TftSzuroFrm : public QDialog {
    Q_OBJECT
public:
    explicit TftSzuroFrm(QWidget* parent = nullptr);

    // The choice as the fields hold it; every kind checked counts as no narrowing by kind.
    PostedItemsFilter Filter() const;
    void SetFilter(const PostedItemsFilter& filter);

    QDateEdit* dtNyito;
    QDateEdit* dtZaro;
    QCheckBox* cbGepi;
    QCheckBox* cbKezi;
    QCheckBox* cbBejovo;
    QLineEdit* edSzam;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* TeljesBtn;

protected:
    // OK with no kind checked is refused ("Nem választott ki egy bizonylattípust sem.").
    void accept() override;
};

} // namespace ledgerpost
