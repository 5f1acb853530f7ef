// SPDX-License-Identifier: LicenseRef-Corvantis
// "Szállítólevél megtekintése": the current note of the delivery-note list (TCegesDM.SzallitoLekQuery)
// shown modally: its header (identifier, customer, dates, prices, state, invoice) and its items as
// stored. Showing it writes event 13006.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace cv {

class TSzallitolevelkivetitform : public QDialog {
    Q_OBJECT
public:
    explicit TSzallitolevelkivetitform(QWidget* parent = nullptr);

    // Shows the note of that key; false when it is not there.
    bool ShowNote(int serial);
    // Shows the list's current note modally.
    void Run();

    QLabel* AzonositoLabel;
    QLabel* UgyfelLabel;
    QLabel* DatumLabel;
    QLabel* AtvetLabel;
    QLabel* AllapotLabel;
    QLabel* SzamlaLabel;
    QLabel* OsszegLabel;
    QLabel* MegjegyzesLabel;
    QTableWidget* TetelekGrid;
    QPushButton* BezarBtn;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace cv
