// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoices of one customer of an issue ("Számlák"): Del, a double click or the button skips the
// current invoice or puts it back; skipped invoices show light red.
#pragma once

#include "modules/dunning/TFizetesiFelszolitasokKiallitDm.h"

#include <QDialog>

class QAction;
class QTableWidget;
class QToolButton;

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

    QAction* actSzamlaKihagy;
    QToolButton* tbKihagy;
    QTableWidget* grdSzamlak;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void updateCaption();

    TFizetesiFelszolitasokKiallitDm& m_engine;
    QVariant m_code;
    QString m_name;
    QList<InputInvoice> m_invoices;
};

} // namespace dunning
