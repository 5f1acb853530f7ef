// SPDX-License-Identifier: LicenseRef-Corvantis
// The cash register on a serial port (Qt Serial Port): the port is opened with the workstation's
// settings (port name, speed, 8 data bits, no parity, one stop bit), the closing lines are written
// as text lines ending in CR LF when the link closes. The register's own receipt commands are not
// known to this program, so the receipt commands fail with "not supported"; the link window then
// offers to record the receipt without the register.
#pragma once

#include "receipts/register/CashRegisterDevice.h"

#include <QSerialPort>

namespace cv {

class SerialCashRegister : public ICashRegisterDevice {
public:
    SerialCashRegister(QString portName, qint32 baudRate);
    QString name() const override { return m_portName; }
    bool isOpen() const override { return m_port.isOpen(); }
    bool open(QString& error) override;
    void close(const QStringList& closingLines) override;
    bool beginReceipt(QString& error) override;
    bool sellLine(const CashRegisterLine& line, QString& error) override;
    bool finishReceipt(double paid, int paymentCode, QString& deviceId, QString& error) override;
    void cancelReceipt() override {}

private:
    bool unsupported(QString& error) const;
    QString m_portName;
    qint32 m_baudRate;
    QSerialPort m_port;
};

} // namespace cv
