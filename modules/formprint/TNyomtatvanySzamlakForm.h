// SPDX-License-Identifier: LicenseRef-Corvantis
// The documents of one customer of a form run ("Bizonylatok"): Del, a double click or Enter leaves
// the current document out or puts it back; left-out documents show light red.
#pragma once

#include "modules/formprint/TNyomtatvanyDm.h"

#include <QDialog>

class QAction;
class QTableWidget;
class QToolButton;

namespace formprint {

class TNyomtatvanySzamlakForm : public QDialog {
    Q_OBJECT
public:
    TNyomtatvanySzamlakForm(TNyomtatvanyDm& dm, const QString& callerModule, QWidget* parent = nullptr);

    void Setup(int customerCode, const QString& customerName);
    void actKihagyExecute();
    void Reload();
    // The grid's column fields, in order.
    const QStringList& Columns() const { return m_columns; }
    const QList<FormDocument>& Documents() const { return m_documents; }

    QAction* actKihagy;
    QAction* actBezar;
    QToolButton* tbKihagy;
    QTableWidget* wwDBGrid1;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void updateCaption();

    TNyomtatvanyDm& m_dm;
    QString m_caller;
    int m_code = 0;
    QString m_name;
    QString m_sortField = QStringLiteral("SZAMLASZAM");
    bool m_ascending = true;
    QStringList m_columns;
    QList<FormDocument> m_documents;
};

} // namespace formprint
