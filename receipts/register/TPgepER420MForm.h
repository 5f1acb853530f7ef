// SPDX-License-Identifier: LicenseRef-Corvantis
// The cash-register link window ("Pénztárgép beállítása"): one instance, created on demand with the
// main window as owner. It keeps the workstation's port settings (Beállítások\Pénztárgép: "Port",
// "Sebesség", "Pénztárgép szimulál"), connects on request, carries the sale open on the register
// (which the product editor and the customer data sheet ask about: SendProducts,
// GetCustomerProductCode), and closes the connection with its closing lines and log. Every step is
// written to the log (the window's memo and the data folder's "Log/penztargep.log").
#pragma once

#include "receipts/register/CashRegisterDevice.h"

#include <QDialog>
#include <QFile>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace cv {

class TPgepER420MForm : public QDialog {
    Q_OBJECT
public:
    explicit TPgepER420MForm(QWidget* parent = nullptr);
    ~TPgepER420MForm() override;

    // The window of the session, null until it is created.
    static TPgepER420MForm* Existing();
    // The device the next connection uses (tests give the simulated register); without one the
    // settings decide: the simulated register or the serial port.
    static std::function<std::unique_ptr<ICashRegisterDevice>()>& DeviceFactory();

    bool IsConnected() const;
    // Connects when not connected yet; a failure is logged and shown, false.
    bool Connect();
    // Writes the closing lines, closes the device and the log (a receipt left open is cancelled).
    void CloseConnection();
    ICashRegisterDevice* Device() const { return m_device.get(); }

    // The sale on the register: begun by the receipt editor, one call per line, then finished (the
    // register's number of the receipt comes back) or cancelled. False with the reason.
    bool BeginSale(int customerCode, QString& error);
    bool AddSaleLine(const CashRegisterLine& line, QString& error);
    bool FinishSale(double paid, int paymentCode, QString& deviceId, QString& error);
    void CancelSale();
    // The receipt being put together in the editor: its customer and products. The sale counts as
    // open from its first line; it goes to the register when the editor confirms it.
    void NoteSale(int customerCode, const QList<int>& products);

    // Whether a receipt is being issued.
    bool ReceiptInProgress() const { return m_saleOpen; }
    // The product ids of the open sale's lines, one entry each.
    void SendProducts(QStringList& list) const;
    // The customer code (UGYFEL1.KOD) of the open sale, 0 without one.
    int GetCustomerProductCode() const { return m_saleOpen ? m_saleCustomer : 0; }

    QStringList ClosingLines() const;
    QStringList LogLines() const { return m_logLines; }

    QLabel* lblPort;
    QComboBox* cbPort;
    QLabel* lblSebesseg;
    QComboBox* cbSebesseg;
    QCheckBox* cbSzimulal;
    QLabel* lblAllapot;
    QPlainTextEdit* memoNaplo;
    QPushButton* btnKapcsolodas;
    QPushButton* btnBontas;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    void FormShow();
    void btnKapcsolodasClick();
    void btnBontasClick();
    void OKBtnClick();

signals:
    void connectionChanged(bool connected);
    // A command is being sent to the register (true) or has finished (false).
    void portActivity(bool busy);
    void saleChanged(bool open);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void log(const QString& line);
    void saveSettings();
    QList<int> saleProducts() const;
    void showState();
    std::unique_ptr<ICashRegisterDevice> makeDevice() const;

    std::unique_ptr<ICashRegisterDevice> m_device;
    QFile m_logFile;
    QStringList m_logLines;
    bool m_saleOpen = false;
    int m_saleCustomer = 0;
    QList<int> m_saleProducts;
    QList<int> m_notedProducts;
};

} // namespace cv
