// SPDX-License-Identifier: LicenseRef-Corvantis
// Page "Logo": the invoice logo (a picture of at most 322 x 265 pixels, kept as the file's bytes in
// the LOGO table), whether the logo and the text of the supplier box are printed and where the logo
// stands, and the default issuer profile.
#pragma once

#include "settings/frame/TSettingsPage.h"

#include <QByteArray>
#include <QSize>
#include <functional>

namespace cv {

class DataGrid;
class DataSource;
class SqlDataSet;

class TSLogo : public TSettingsPage {
    Q_OBJECT
public:
    explicit TSLogo(QWidget* parent = nullptr);

    void LoadPage(SettingsContext& c) override;
    void SavePage(SettingsContext& c) override;
    void ShowPage(SettingsContext& c, const QString& pageKey) override;
    void TranslatePage() override;

    // The supplier profiles: New, Modify (also a double click) and Delete write at once.
    void BtnUjSzallitoClick();
    void btnSzallitoModositClick();
    void BtnSzallitotorolClick();
    SqlDataSet& Profiles() { return *m_profiles; }

    void SzamlaLogoKepKivalBtnClick();
    void SzamlaLogoTorlesClick();
    void SzamlaLogoClick();
    void SzamlaszovegClick();
    void LogoElhelyezesComboChange();
    void Image1Click();
    // Takes a picture file: refused (with the warning naming its size) when larger than 322 x 265.
    bool TakePicture(const QString& fileName);
    // The issuer profile shown by the combo box (the data module's profile list reports a saved one).
    void SetDefaultProfile(int sorszam);

    // The file dialog of "Kép kiválasztása..."; by default a file dialog run through the modal runner.
    std::function<QString()> ChooseFile;

    QLabel* SzamlaLogoPreview;
    QCheckBox* SzamlaLogo;
    QCheckBox* Szamlaszoveg;
    QComboBox* LogoElhelyezesCombo;
    QPushButton* SzamlaLogoKepKivalBtn;
    QPushButton* SzamlaLogoTorles;
    QComboBox* AlapSzallCombo;
    DataGrid* wwDBGrid3;
    DataSource* SzallitoTorzsDs;
    QPushButton* BtnUjSzallito;
    QPushButton* btnSzallitoModosit;
    QPushButton* BtnSzallitotorol;

    bool LogoChanged() const { return m_changed; }
    const QByteArray& Picture() const { return m_picture; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPicture();
    void followBoxes();
    void reopenProfiles(const QVariant& current);
    void fillProfileCombo(SettingsContext& c);
    void editProfile(bool isNew);

    SqlDataSet* m_profiles;
    SettingsContext* m_context = nullptr;

    QByteArray m_picture;
    QSize m_size;
    QString m_fileName;
    bool m_changed = false;
    bool m_stretched = false;
    int m_storedProfile = 1;
};

} // namespace cv
