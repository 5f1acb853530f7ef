// SPDX-License-Identifier: LicenseRef-Corvantis
// "Etikett nyomtatás": address labels of the customers the shared customer list holds, on sheets of
// a chosen size divided into columns of labels. The settings come from etikett.ini and are stored
// there when asked; the labels go to the report engine's label renderer.
#pragma once

#include "customers/labels/LabelPrinting.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace cv {

class TEtikettForm : public QDialog {
    Q_OBJECT
public:
    explicit TEtikettForm(QWidget* parent = nullptr);

    QString IniFileName;
    QString SortField;
    QString DocumentName;
    void SetDocumentName(const QString& name) { DocumentName = name; }

    int Run();
    void LoadSettings(const QString& section = QStringLiteral("Alap"));
    void SaveSettings(const QString& section = QStringLiteral("Alap"));
    LabelSettings ControlSettings() const;
    void UpdateStartPositionLimit();
    // The run of the listed customers; false (after the warning) when the list holds none.
    bool BuildJob(LabelJob& job);

    void FormShow();
    void RendbenBtnClick();
    void TajolasAlloClick();
    void TajolasfekvoClick();

    QComboBox *cbNyomtato, *cbHely;
    QRadioButton *TajolasAllo, *Tajolasfekvo;
    QSpinBox *XOszlop, *XHossz, *Xoszlopszam, *Xmagassag, *Xkezdo, *Xfelso, *XAlso, *Xbal, *XJobb, *XPeldany,
        *XBetumeret;
    QCheckBox *cbKozepre, *cbAlapertelmezett;
    QPushButton *RendbenBtn, *MegsenBtn;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_landscape = false;
    bool m_loading = false;
    QString m_fontName = QStringLiteral("Arial");
};

} // namespace cv
