// SPDX-License-Identifier: LicenseRef-Corvantis
// The register this workstation works with: the program's own machine setting "Pénztárgép
// kapcsolat" under `Beállítások\Pénztárgép`, chosen in the settings window: none, the simulated
// register that takes every command, or a register on a serial port. With a link chosen the main
// window shows the receipt actions.
#pragma once

#include <QString>

namespace cv {

enum class CashRegisterLinkKind { None, Simulated, Serial };
CashRegisterLinkKind ReadCashRegisterLinkKind();
// Stores the choice with the settings that follow it: "Active" ("1" with a register attached) and
// "Pénztárgép szimulál".
void WriteCashRegisterLinkKind(CashRegisterLinkKind kind);
// The stored word of a kind ("Nincs", "Szimulált", "Soros port").
QString CashRegisterLinkKindText(CashRegisterLinkKind kind);

} // namespace cv
