// SPDX-License-Identifier: LicenseRef-Corvantis
// The list of the printer schemes of one program with "Új", "Módosít" and "Töröl". The settings
// window embeds one on its printing page and TPrinterSemaDialogForm holds another; the list is
// editable only while EnabledSemaLista is set (the caller decides by the user's right).
#pragma once

#include "printing/schemes/PrinterSchemes.h"

#include <QFrame>

class QLabel;
class QPushButton;

namespace cv {

class DataSource;
class MemDataSet;
class TPrinterSchemeEdit;
class TPrinterSemaDBGrid;

enum class TPrinterSchemeProgramStyle { psSzamlazo, psHazipenztar };

class TPrinterSemaCV : public QFrame {
    Q_OBJECT
public:
    explicit TPrinterSemaCV(QWidget* parent = nullptr);
    ~TPrinterSemaCV() override;

    TPrinterSchemeProgramStyle ProgramStilus() const { return m_style; }
    void SetProgramStilus(TPrinterSchemeProgramStyle style);
    QString MainCaption() const;
    void SetMainCaption(const QString& caption);
    const QString& ProgramAzonosit() const { return m_programId; }
    void SetProgramAzonosit(const QString& programId);
    TLapmeretOptions EngedelyezettLaptipusok = TLapmeretOptions::All();
    bool FrissitesIkonVisible = false;
    bool EnabledSemaLista() const { return m_enabled; }
    void SetEnabledSemaLista(bool enabled);

    void RefreshSchemes();
    void NewScheme();
    void EditCurrentScheme();
    // Asks and deletes; nothing while the list is not editable.
    void DeleteSelectedScheme();
    // The same without looking at EnabledSemaLista.
    void DeleteCurrentScheme();

    QLabel* CaptionLabel;
    QPushButton* UjButton;
    QPushButton* ModositButton;
    QPushButton* TorolButton;
    MemDataSet* SemaMemData;
    DataSource* SemaDataSource;
    TPrinterSemaDBGrid* SemaGrid;
    TPrinterSchemeEdit* SchemeEdit;
    bool Busy() const { return m_busy; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh(const QString& focusKey, bool useFocusKey);
    void deleteScheme();
    bool handleKey(int key);
    void layoutChildren();
    void fitColumns();
    void loadTexts();

    TPrinterSchemeProgramStyle m_style = TPrinterSchemeProgramStyle::psSzamlazo;
    QString m_programId;
    bool m_enabled = false;
    bool m_busy = false;
    int m_gridTop = 56;
    int m_gridExtra = 0;
    QString msgGrafikus;
    QString msgSzoveges;
    QString msgNyomtSemaTorles;
};

} // namespace cv
