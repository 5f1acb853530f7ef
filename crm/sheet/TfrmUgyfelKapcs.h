// SPDX-License-Identifier: LicenseRef-Corvantis
// "Ügyfél kapcsolat": one relation of the customer being edited to another customer, with its kind
// and a remark, written into the caller's working relation list (the data sheet's memKapcsCegek); the
// database is written by the sheet's save. The related customer is chosen only from the browser,
// which never offers the customer being edited; a customer related already (also by a row marked for
// deletion) is refused.
#pragma once

#include "common/DataSet.h"
#include "crm/shared/CrmFormTexts.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace cv {

class DataSource;

class TfrmUgyfelKapcs : public QDialog {
    Q_OBJECT
public:
    explicit TfrmUgyfelKapcs(QWidget* parent = nullptr);

    // The caller's relation list.
    void SetDataSource(DataSource* source);
    // -1 for a new relation, else the KOD of the list's current row.
    int RelationCode = -1;
    int CustomerCode = 0;

    int Run();

    void FormShow();
    void edtKapcsUgyfelButtonClick();
    void cbxKapcsTipusChange();
    void btnOkClick();
    void btnCancelClick();
    bool CheckFilled();
    bool IsUnique();
    void WriteBack();

    MemDataSet memKapcs{QStringLiteral("memKapcs")};
    QLabel *lblKapcsolat, *lblKapcsTipus, *lblMegjegyzes;
    QLineEdit* edtKapcsUgyfel;
    QToolButton* btnKapcsUgyfel;
    QComboBox* cbxKapcsTipus;
    QLineEdit* edtMegjegyzes;
    QPushButton *btnOk, *btnCancel;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCustomer(const QString& name);
    DataSet* list() const;

    DataSource* m_source = nullptr;
    Bookmark m_row = 0;
    CrmFormTexts m_texts;
    bool m_failed = false;
    bool m_programChange = false;
};

} // namespace cv
