// SPDX-License-Identifier: LicenseRef-Corvantis
// A cash register in memory: it takes every command, numbers its receipts from 1 and keeps what it was
// told, so that a test reads the lines it printed and the closing lines. `failNext` makes the next
// command fail with the reason given, as a register out of paper would.
#pragma once

#include "receipts/register/CashRegisterDevice.h"

#include <QList>

namespace cv {

class SimulatedCashRegister : public ICashRegisterDevice {
public:
    QString name() const override { return QStringLiteral("simulated"); }
    bool isOpen() const override { return m_open; }
    bool open(QString& error) override;
    void close(const QStringList& closingLines) override;
    bool beginReceipt(QString& error) override;
    bool sellLine(const CashRegisterLine& line, QString& error) override;
    bool finishReceipt(double paid, int paymentCode, QString& deviceId, QString& error) override;
    void cancelReceipt() override;

    void failNext(const QString& reason) { m_failure = reason; }
    // What was printed: one entry per finished receipt, its lines.
    QList<QList<CashRegisterLine>> printed;
    QList<double> paidAmounts;
    QStringList closingLinesWritten;
    int cancelled = 0;

private:
    bool fail(QString& error);
    bool m_open = false;
    bool m_inReceipt = false;
    int m_lastNumber = 0;
    QString m_failure;
    QList<CashRegisterLine> m_lines;
};

} // namespace cv
