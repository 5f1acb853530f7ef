// SPDX-License-Identifier: LicenseRef-Corvantis
// The generic record editor of the small code tables. The caller hands it an open dataset standing
// on the record to add or change (in insert or edit state); the editor builds a label and an entry
// for every editable column, the name columns of the other languages on a second page, checks the
// record by the table's rules, posts it and refreshes the caller's dataset. One instance serves the
// whole program; every use starts from the default inputs.
#pragma once

#include <QDialog>
#include <QHash>
#include <array>
#include <functional>

#include "platform/MessageText.h"

class QColorDialog;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;

namespace cv {
class DataSet;
class DataSource;
class Field;
} // namespace cv

namespace cv::products {

class TTorzsSzerkForm : public QDialog {
    Q_OBJECT
public:
    explicit TTorzsSzerkForm(QWidget* parent = nullptr);

    // Inputs, reset by ResetInputs after every use.
    DataSource* Source = nullptr;
    QString TableName;
    bool ModifyFlag = false;
    QWidget* CallingWindow = nullptr;
    int DuplicateNameMode = 0; // 0 no check, 1 warn and ask, 2 refuse
    bool CrmSettings = false;
    QString FirstTabCaption;
    // The CRM settings window reloads its list after a save.
    std::function<void()> ReloadCallerList;
    // The saved record's key, as an integer.
    int Tag = 0;

    // Where a lookup field takes its list from; the CRM data module adds its own when it exists.
    struct LookupSource {
        DataSet* dataSet = nullptr;
        QString keyColumn;
        QString listColumn;
    };
    using LookupResolver = std::function<LookupSource(const QString& tableName)>;
    static void RegisterLookupSource(const QString& fieldName, LookupResolver resolver);

    void ResetInputs();
    void LoadEditor();
    int Run();
    void FormShow();
    void OKBtnClick();
    void BrowseProduct();
    void PickColour(const QString& fieldName);
    void BuildMonogram();

    // The key and name columns of a table by its rules, the name in the current language.
    static QString KeyColumnOf(const QString& tableName);
    static QString NameColumnOf(const QString& tableName);
    static bool IsLanguageColumn(const QString& fieldName);
    static int LanguageNumberOf(const QString& fieldName);
    static int CurrentLanguageNumberPlusOne();
    // The Hungarian initials of the words (CS, DZ, DZS, GY, LY, NY, SZ, TY, ZS are one letter).
    static QString Monogram(const QString& name);

    QTabWidget* PageControl1;
    QWidget* tsAlap;
    QWidget* tsIdegenNyelvu;
    std::array<QWidget*, 6> pnlLAN;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QMenu* PopupMenu1;
    // The generated entries by field name, and their labels.
    QHash<QString, QWidget*> Controls;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DataSet* dataSet() const;
    QString controlText(const QString& fieldName) const;
    void writeControlsToFields();
    bool checkKey(bool& ok);
    bool refuse(const MessageText& message, const QString& fieldName);
    void freeControls();
    QString languageName(int languageNumber) const;
    QString m_shownCode;
    QHash<QString, QColor> m_colours;
    // The text and memo entries of the first tab stretch to its width less their left and 8.
    int m_entryLeft = 110;
    QList<QWidget*> m_stretched;
    void stretchEntries();
};

// The program's one generic record editor.
TTorzsSzerkForm& MasterDataEditor();

} // namespace cv::products
