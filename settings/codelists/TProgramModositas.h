// SPDX-License-Identifier: LicenseRef-Corvantis
// The editor of one entry of the program register (PROGRAMOK): the product name, its version (shown
// only for a program) and whether it is a program or a support service. "O&K" refuses a missing name
// or version and writes the entry at once; the entry's other columns stay. The programs register window
// opens it for its records.
#pragma once

#include <QDialog>
#include <QVariant>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace cv {

class DbConnection;

struct ProgramRecord {
    QVariant key; // PRGKOD; null for a new entry
    QString name;
    QString version;
    bool support = false;
};

// Reads an entry; false when it is no longer there.
bool ReadProgramRecord(DbConnection& db, const QVariant& key, ProgramRecord& record);
// Writes a new entry (its key is set) or the three columns of a stored one.
void WriteProgramRecord(DbConnection& db, ProgramRecord& record);

class TProgramModositas : public QDialog {
    Q_OBJECT
public:
    TProgramModositas(DbConnection& db, ProgramRecord& record, QWidget* parent = nullptr);

    int Run();
    void OKBtnClick();

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QWidget* paVerzio;
    QRadioButton* rbSup1;
    QRadioButton* rbSup2;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

private:
    DbConnection& m_db;
    ProgramRecord& m_record;
};

} // namespace cv
