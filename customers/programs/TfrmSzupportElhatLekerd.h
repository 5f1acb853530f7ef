// SPDX-License-Identifier: LicenseRef-Corvantis
// "Szupport elhatárolás lekérdezés": the support-fee accrual list over the data module's
// qrySupportElhat, with the totals of the amount columns; the action shows the filter first.
#pragma once

#include "customers/programs/SupportAccrual.h"

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QMenuBar;

namespace cv {

class DataGrid;
class DataSource;
class TfrmSzupportElhatSzures;

class TfrmSzupportElhatLekerd : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSzupportElhatLekerd(QWidget* parent = nullptr);

    // The action: InitList, the invoice dates from yesterday to today, the filter, then the list.
    void Execute();
    void InitList();
    void ResetFilter();
    void SetFiltered(bool filtered) { Filter.Filtered = filtered; }
    void RunQuery();
    void SetOrder(const QString& field);
    void UpdateFooterSums();

    AccrualFilter Filter;
    QString OrderField = QStringLiteral("kelt");
    QStringList FilterDescription;
    double Totals[4] = {0, 0, 0, 0}; // napi, netto, idoszak1, idoszak2

    DataSource* dsSupport;
    DataGrid* wwDBGrid1;
    QLabel* lblOsszesen;
    QComboBox* cbRendezes;
    QMenuBar* MainMenu;
    QAction *Nyomtatas, *Frissites, *Kereses, *Szures, *TeljesLista, *Bezaras;
    TfrmSzupportElhatSzures* SzuresForm;

private:
    void applyColumns();
};

} // namespace cv
