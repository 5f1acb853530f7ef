// SPDX-License-Identifier: LicenseRef-Corvantis
// "Figyelem" - "Áfakulcs változás történt": the invoice's fulfilment date lies after a change of VAT
// rate while the source document (an order confirmation or a delivery note) holds items at the old
// rate. The user chooses how the offered values change: not at all, keeping the nets, or keeping the
// grosses. The window closes only through one of the three buttons.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace cv {

class TAfaValtas : public QDialog {
    Q_OBJECT
public:
    explicit TAfaValtas(QWidget* parent = nullptr);

    // The source is an order confirmation / a delivery note: the matching question is shown.
    void SetMode(bool orderConfirmation);
    void SetDeliveryNoteMode(bool deliveryNote);
    int Run();

    // Exactly one is set after the dialog closed.
    bool NoChange = false;
    bool KeepNet = false;
    bool KeepGross = false;
    bool OrderConfirmationMode = false;
    bool DeliveryNoteMode = false;

    QLabel* lblCim;
    QLabel* lblMagyarazat;
    QLabel* lblKerdes;
    QPushButton* btnNemKerek;
    QPushButton* btnNetto;
    QPushButton* btnBrutto;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void answer(bool none, bool net, bool gross);
    bool m_answered = false;
};

} // namespace cv
