// SPDX-License-Identifier: LicenseRef-Corvantis
// The code-list editor: one row of a small code list (postal codes, warehouses, groups, departments,
// job numbers, price lists, delivery-note base texts, payment modes). The list's row of CodeListDefs
// decides the controls; "O&K" runs the list's checks and saves (CodeListEditor), a refusal focuses
// its field and keeps the window open; "Mégse" writes nothing.
#pragma once

#include "settings/codelists/CodeListEditor.h"

#include <QDialog>
#include <QHash>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace cv {

class TIrszamEditForm : public QDialog {
    Q_OBJECT
public:
    TIrszamEditForm(CodeListEdit& edit, CodeListContext& context, const QString& nodeText,
                    QWidget* parent = nullptr);

    int Run();
    void btnOKClick();
    // The edit of a column (key, names, further fields); nullptr when the list has none.
    QWidget* EditOf(const QString& column) const { return m_edits.value(column); }

    QLineEdit* edtKod;
    QLineEdit* edtMegnevezes;
    QCheckBox* cbAktiv = nullptr;
    QPlainTextEdit* MegjegyzesMemo = nullptr;
    QComboBox* ValutaLookup = nullptr;
    QLineEdit* edtEsed = nullptr;
    QGroupBox* tsFelhasznaloiFelulet = nullptr;
    QPushButton* btnOK;
    QPushButton* btnMegse;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void readControls();

    CodeListEdit& m_edit;
    CodeListContext& m_context;
    QHash<QString, QWidget*> m_edits;
    int m_priceListCurrency = 0;
    QString m_openedUnit; // the nomenclature unit shown at opening
};

} // namespace cv
