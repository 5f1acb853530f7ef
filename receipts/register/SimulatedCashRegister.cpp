// SPDX-License-Identifier: LicenseRef-Corvantis
#include "receipts/register/SimulatedCashRegister.h"

namespace cv {

// Plays a register in memory: the commands that can fail first ask this method, which hands over
// an armed reason once and clears it, and only then change state, so lines gather in m_lines until
// the receipt is finished or cancelled.
bool SimulatedCashRegister::fail(QString& error) {
    if (m_failure.isEmpty())
        return false;
    error = m_failure;
    m_failure.clear();
    return true;
}

bool SimulatedCashRegister::open(QString& error) {
    if (fail(error))
        return false;
    m_open = true;
    return true;
}

void SimulatedCashRegister::close(const QStringList& closingLines) {
    if (!m_open)
        return;
    // A receipt still open is counted in cancelled and its lines are dropped. An armed failure is
    // not used up here.
    if (m_inReceipt)
        cancelReceipt();
    closingLinesWritten += closingLines;
    m_open = false;
}

bool SimulatedCashRegister::beginReceipt(QString& error) {
    if (fail(error))
        return false;
    m_inReceipt = true;
    m_lines.clear();
    return true;
}

bool SimulatedCashRegister::sellLine(const CashRegisterLine& line, QString& error) {
    if (fail(error))
        return false;
    m_lines << line;
    return true;
}

bool SimulatedCashRegister::finishReceipt(double paid, int, QString& deviceId, QString& error) {
    // A failure leaves the collected lines and the last number as they were, so the same receipt
    // can be finished by a second call, and the first success still returns "1".
    if (fail(error))
        return false;
    printed << m_lines;
    paidAmounts << paid;
    m_lines.clear();
    m_inReceipt = false;
    deviceId = QString::number(++m_lastNumber);
    return true;
}

void SimulatedCashRegister::cancelReceipt() {
    if (m_inReceipt)
        ++cancelled;
    m_inReceipt = false;
    m_lines.clear();
}

} // namespace cv
