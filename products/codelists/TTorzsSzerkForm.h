// SPDX-License-Identifier: LicenseRef-Corvantis
// The generic record editor of the small code tables. The caller hands it an open dataset standing
// on the record to add or change (in insert or edit state); the editor builds a label and an entry
// for every editable column, the name columns of the other languages on a second page, checks the
// record by the table's rules, posts it and refreshes the caller's dataset. One instance serves the
// whole program; every use starts from the default inputs.
#pragma once

#include <QDialog>
#include <QHash>
#include <QVariantMap>
#include <array>
#include <functional>

#include "platform/MessageText.h"

class QColorDialog;
class QComboBox;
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

    // Where a lookup field takes its list from; the CRM registers its lists when its window opens
    // the editor. The list column may name the current language's column of a list that has only
    // the one name column: the list's own column is shown then.
    struct LookupSource {
        DataSet* dataSet = nullptr;
        QString keyColumn;
        QString listColumn;
        QString sort; // the list's order after it opened, when its query does not give one
        // The list depends on the record (the lists bound to the CRM rights of the record's login and
        // position): it is read again when the login or the position changes.
        bool followsRecord = false;
        // The values the record takes from the chosen row (a position's department and job).
        std::function<QVariantMap(const QVariant& key)> carried;
    };
    // What the record holds now: the entry's value of a field, else the field's own.
    using RecordValue = std::function<QVariant(const QString& fieldName)>;
    using LookupResolver = std::function<LookupSource(const QString& tableName, const RecordValue& record)>;
    static void RegisterLookupSource(const QString& fieldName, LookupResolver resolver);

    void ResetInputs();
    void LoadEditor();
    int Run();
    void FormShow();
    void OKBtnClick();
    void BrowseProduct();
    // The lists bound to the record's login and position are read again; each box keeps its choice
    // where the new list offers it.
    void RefreshRightsLookups();
    // The user chose a row of a lookup box (or emptied it): the values the row carries go into the
    // record, and a new login or position reads the lists bound to them again.
    void LookupChosen(const QString& fieldName);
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
    void keyPressEvent(QKeyEvent* event) override;

private:
    DataSet* dataSet() const;
    QString controlText(const QString& fieldName) const;
    QVariant recordValue(const QString& fieldName) const;
    // Fills a lookup box from its list, choosing the value.
    void fillLookup(QComboBox* combo, const QString& fieldName, const QVariant& value);
    static void chooseLookupValue(QComboBox* combo, const QVariant& value);
    // The value of a lookup box: the chosen row's key, or the stored value the list does not offer
    // while the user has not touched the box.
    static QVariant lookupValue(const QComboBox* combo);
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
