// SPDX-License-Identifier: LicenseRef-Corvantis
// "Licenszlekérdezés": the register of the programs the customers use, with the support fee of every
// row, the club card of the customer when asked, and the total of the fees. The action opens the
// filter first; a cancelled filter opens nothing.
#pragma once

#include "customers/programs/LicenseQuery.h"

#include <QDialog>

class QAction;
class QLabel;
class QMenuBar;

namespace cv {

class DataGrid;
class DataSet;
class DataSource;
class SqlDataSet;
class Tlicenszlekerdszuresform;

class TLicenszlekerdform : public QDialog {
    Q_OBJECT
public:
    explicit TLicenszlekerdform(QWidget* parent = nullptr);

    // The action: the filter, then the register (modally) unless the filter was cancelled.
    void Execute();
    void SzuresExecute(bool opening);
    void BuildQuery(const QString& orderBy);
    void SumSupportFees();
    void ResetFilter();
    void NyomtatasExecute();

    LicenseFilter Filter;
    QString OrderBy = QStringLiteral("KOD");
    bool ShowClubCard = false;
    double SupportFeeTotal = 0;
    QStringList FilterDescription;

    SqlDataSet* Licenszq;
    DataSource* dsLicensz;
    DataGrid* wwDBGrid1;
    QLabel* lblOsszesen;
    QMenuBar* MainMenu;
    QAction *Szures, *TeljesLista, *Kereses, *UgyfelModositas, *Klubkartya, *Nyomtatas, *Bezaras;
    Tlicenszlekerdszuresform* SzuresForm;

private:
    void calcFields(DataSet& ds);
};

} // namespace cv
