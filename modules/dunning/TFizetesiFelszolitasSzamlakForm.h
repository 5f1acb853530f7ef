// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoices of one customer of an issue ("Számlák"): Del, a double click or the button skips the
// current invoice or puts it back; skipped invoices show light red. A title click sorts by its
// column (the invoice number in issue order), a second one turns the direction.
#pragma once

#include "modules/dunning/TFizetesiFelszolitasokKiallitDm.h"

#include <QDialog>

class QAction;
class QToolButton;

namespace cv {
class DataGrid;
class DataSource;
class MemDataSet;
class TGyorskeresesForm;
} // namespace cv

namespace dunning {

class TFizetesiFelszolitasSzamlakForm : public QDialog {
    Q_OBJECT
public:
    TFizetesiFelszolitasSzamlakForm(TFizetesiFelszolitasokKiallitDm& engine, QWidget* parent = nullptr);

    // The customer whose invoices the window shows.
    void Setup(const QVariant& customerCode, const QString& customerName);
    void actSzamlaKihagyExecute();
    void Reload();
    int CurrentRow() const;
    // The list's sort; the current invoice stays current.
    void SortInvoices(const QString& field, bool ascending);
    QString SortField() const { return m_sortField; }
    bool SortAscending() const { return m_ascending; }

    QAction* actSzamlaKihagy;
    QToolButton* tbKihagy;
    cv::MemDataSet* addSzamlak;
    cv::DataSource* dsSzamlak;
    cv::DataGrid* grdSzamlak;
    cv::TGyorskeresesForm* GyorskeresesForm;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void updateCaption();
    void applySort();

    TFizetesiFelszolitasokKiallitDm& m_engine;
    QVariant m_code;
    QString m_name;
    QString m_sortField = QStringLiteral("SZAMLASZAM");
    bool m_ascending = true;
};

} // namespace dunning
