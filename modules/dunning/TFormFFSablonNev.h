// SPDX-License-Identifier: LicenseRef-Corvantis
// The template-names dialog: the name in the current language with the letter's language
// ("Megnevezés:", "Nyelv:"), and on its second page the names in the languages 1 to 3. A name left
// empty elsewhere takes the typed one; OK refuses an empty name ("A megnevezés megadása kötelező!").
#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace dunning {

class TFormFFSablonNev : public QDialog {
    Q_OBJECT
public:
    explicit TFormFFSablonNev(QWidget* parent = nullptr);

    // New-template mode: the current language's name edit stands for its own language.
    void Setup(bool newTemplate, const QStringList& names, int language);
    // The six names (languages 1 to 6) and the letter's language (1 to 3).
    QStringList Names() const;
    int Language() const;

    void MegnevezesExit();
    void BtnOKClick();

    QTabWidget* PageControl1;
    QLineEdit* Megnevezes;
    QComboBox* GUILangCombo;
    QList<QLineEdit*> MegnevezesN; // Megnevezes1 .. Megnevezes6
    QPushButton* BtnOK;
    QPushButton* BtnCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int currentLanguageIndex() const;
    QStringList m_extra; // the names of languages 4 to 6, kept as they were
};

} // namespace dunning
