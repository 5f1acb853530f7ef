// SPDX-License-Identifier: LicenseRef-Corvantis
#include "receipts/register/SerialCashRegister.h"

#include "common/Messages.h"

namespace cv {

// Holds a serial port from open to close and writes only the closing lines to it, while the three
// receipt calls that can fail share one refusal that sends nothing.
SerialCashRegister::SerialCashRegister(QString portName, qint32 baudRate)
    : m_portName(std::move(portName))
    , m_baudRate(baudRate) {}

bool SerialCashRegister::open(QString& error) {
    // A second open succeeds at once and leaves the running port's settings alone.
    if (m_port.isOpen())
        return true;
    m_port.setPortName(m_portName);
    m_port.setBaudRate(m_baudRate);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setStopBits(QSerialPort::OneStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (!m_port.open(QIODevice::ReadWrite)) {
        error = m_port.errorString();
        return false;
    }
    return true;
}

void SerialCashRegister::close(const QStringList& closingLines) {
    if (!m_port.isOpen())
        return;
    for (const QString& line : closingLines)
        m_port.write(line.toUtf8() + "\r\n");
    m_port.flush();
    // Writes are buffered and the port closes on the next line, so this gives pending bytes up to
    // 1000 ms to leave. The result is not checked: the port closes either way.
    m_port.waitForBytesWritten(1000);
    m_port.close();
}

bool SerialCashRegister::unsupported(QString& error) const {
    error = Msg::MSG_PGEP_PARANCS_NEM_TAMOGATOTT.text();
    return false;
}

bool SerialCashRegister::beginReceipt(QString& error) {
    return unsupported(error);
}

bool SerialCashRegister::sellLine(const CashRegisterLine&, QString& error) {
    return unsupported(error);
}

bool SerialCashRegister::finishReceipt(double, int, QString&, QString& error) {
    return unsupported(error);
}

} // namespace cv
