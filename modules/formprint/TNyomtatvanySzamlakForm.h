// SPDX-License-Identifier: LicenseRef-Corvantis
// The documents of one customer of a form run ("Bizonylatok"): Del, a double click or Enter leaves
// the current document out or puts it back; left-out documents show light red. A title click sorts by
// its column (again: the other direction); a typed character sorts by the current column and opens
// the quick search on it.
#pragma once

#include "modules/formprint/TNyomtatvanyDm.h"

#include <QDialog>

class QAction;
class QToolButton;

namespace cv {
class DataGrid;
class DataSource;
class MemDataSet;
class TGyorskeresesForm;
} // namespace cv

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
    // The list's sort; the current document stays current.
    void SortDocuments(const QString& field, bool ascending);
    QString SortField() const { return m_sortField; }
    bool SortAscending() const { return m_ascending; }

    QAction* actKihagy;
    QAction* actBezar;
    QToolButton* tbKihagy;
    cv::MemDataSet* addSzamlak;
    cv::DataSource* dsSzamlak;
    cv::DataGrid* wwDBGrid1;
    cv::TGyorskeresesForm* GyorskeresesForm;

protected:
    void showEvent(QShowEvent* event) override;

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
