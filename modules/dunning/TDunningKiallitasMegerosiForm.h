// SPDX-License-Identifier: LicenseRef-Corvantis
// The confirmation of an issue ("Kiállítás"): the template change for customers reminded before,
// printing at once and the number of copies (1 to 99, only while printing at once is ticked). It
// keeps its choices for the life of the issue window.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace dunning {

class TDunningKiallitasMegerosiForm : public QDialog {
    Q_OBJECT
public:
    explicit TDunningKiallitasMegerosiForm(QWidget* parent = nullptr);

    QCheckBox* cbSablonValtas;
    QCheckBox* cbAzonnaliNyomtatas;
    QSpinBox* sePeldanyszam;
    QLabel* lblPeldanyban;
    QPushButton* btnOK;
    QPushButton* btnMegse;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace dunning
