// SPDX-License-Identifier: LicenseRef-Corvantis
// "Dymo Etikett nyomtatása": what the two label-printer windows share. The printer, orientation,
// paper size and margins in whole millimetres, the font size and the label's fields, read from the
// kind's settings file (section "Alap") each time the window is shown; "Alapértelmezettnek beállít"
// writes them back at the print. "&Nyomtat" prints every label of the run as one job on the chosen
// printer, a page per label, and closes the window.
#pragma once

#include "printing/labels/DymoLabels.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace cv {

class DymoLabelWindow : public QDialog {
    Q_OBJECT
public:
    DymoLabelWindow(QWidget* parent, DymoLabelKind kind, const QString& objectName);

    // The settings file of the current language (a caller may name another one).
    QString IniFile;
    DymoLabelSettings Settings;

    QComboBox* cbNyomtato;
    QRadioButton *rbAllo, *rbFekvo;
    QSpinBox *seSzelesseg, *seMagassag, *seFelso, *seBal, *seJobb, *seAlso, *seMasolatok, *seBetumeret;
    QGroupBox* gbMasolatok;
    QListWidget* lbMezok;
    QCheckBox* cbAlapertelmezett;
    QPushButton *RendbenBtn, *MegseBtn;

    void FormShow();
    // Reads the section into the settings and the controls; writes the controls into the section.
    void IniBeolvas(const QString& section = QStringLiteral("Alap"));
    void IniKiir(const QString& section = QStringLiteral("Alap"));
    // The settings as the controls show them.
    DymoLabelSettings ControlSettings() const;
    // Prints the run of the settings: false (the reason shown) when nothing could be printed.
    bool PrintLabels(const DymoLabelSettings& settings);
    void RendbenBtnClick();

protected:
    // The labels of the run, in print order.
    virtual QList<DymoLabel> Labels(const DymoLabelSettings& settings) = 0;
    void showEvent(QShowEvent* event) override;

private:
    QString iniFile() const;
    DymoLabelKind m_kind;
};

} // namespace cv
