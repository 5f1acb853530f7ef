// SPDX-License-Identifier: LicenseRef-Corvantis
// "Összesítő ív": a new summary of closed count sheets, or a stored one opened again; the remark,
// department, job number and the item remarks can change, "OK" stores it (CountSheetSummary);
// "Nyomtatási előkép" shows it as it would print.
#pragma once

#include "stock/inventory/CountSheetSummary.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace cv {

class TLeltarmodul_OsszesitoivForm : public QDialog {
    Q_OBJECT
public:
    explicit TLeltarmodul_OsszesitoivForm(QWidget* parent = nullptr);

    CountSheetSummaryHeader Header;
    QList<CountSheetSummaryItem> Items;
    QList<QPair<int, int>> Sheets;

    QLabel* lblSorszam;
    QLabel* edFordulonap;
    QPlainTextEdit* memMegjegyzes;
    QComboBox* cbReszlegszam;
    QComboBox* cbMunkaszam;
    QTableWidget* Grid;
    QPushButton* btnElokep;
    QPushButton* btnOK;
    QPushButton* btnMegse;

    // A new summary of the sheets; false (the reason shown) when they cannot be summed.
    bool BuildFromSheets(const QList<QPair<int, int>>& sheets);
    void LoadSummary(int number, int year);
    void RogzitExecute();
    // "Nyomtatási előkép" (F9): the chooser, then the working copy in the preview, without printing.
    void ElokepExecute();
    QString formText(const char* key, const QString& hungarian) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showSummary();
    QString m_proposed;
};

} // namespace cv
