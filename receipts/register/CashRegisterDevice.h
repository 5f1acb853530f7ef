// SPDX-License-Identifier: LicenseRef-Corvantis
// The cash register as the link window speaks to it: connect and disconnect, one receipt at a time
// (begin, its sale lines, finish with the amount paid), and the closing lines written when the link
// closes. The device's own command protocol is not part of this program: the serial device opens the
// port and writes the closing lines, but refuses the receipt commands; the simulated register does
// everything in memory and is what the tests and the "simulated" setting use.
#pragma once

#include <QString>
#include <QStringList>

namespace cv {

struct CashRegisterLine {
    int productId = 0;
    QString name;
    double quantity = 0;
    double unitGross = 0; // gross unit price in the base currency
    QString vatCode;
};

class ICashRegisterDevice {
public:
    virtual ~ICashRegisterDevice() = default;
    // The port or the simulation's name, for the log.
    virtual QString name() const = 0;
    virtual bool isOpen() const = 0;
    // False with the reason in `error`.
    virtual bool open(QString& error) = 0;
    virtual void close(const QStringList& closingLines) = 0;
    virtual bool beginReceipt(QString& error) = 0;
    virtual bool sellLine(const CashRegisterLine& line, QString& error) = 0;
    // The register's own number of the receipt it printed comes back in `deviceId`.
    virtual bool finishReceipt(double paid, int paymentCode, QString& deviceId, QString& error) = 0;
    virtual void cancelReceipt() = 0;
};

} // namespace cv
