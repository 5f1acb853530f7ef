// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/company/TSLogo.h"

#include "common/DataGrid.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"
#include "platform/TextFormat.h"
#include "settings/company/TSzallitoTorzsEditForm.h"
#include "settings/frame/SettingsChoices.h"
#include "settings/frame/SettingsModel.h"
#include "settings/frame/SettingsTexts.h"
#include "settings/frame/TBeallitform.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace cv {

namespace {

// Edits the invoice logo, the options that place it beside the supplier text, and the issuer
// profiles. A chosen or deleted picture lives only in memory until SavePage queues the database
// write, whereas new, modified and deleted profiles do not wait for SavePage. LoadPage resets the
// picture state and fills the default-profile combo; ShowPage then supplies the context and the
// connection that the profile grid needs, so the profile buttons do nothing before it. The logo
// and text boxes decide which other controls are visible or enabled. These two limits bound the
// pictures accepted and size the preview.
constexpr int kMaxLogoWidth = 322;
constexpr int kMaxLogoHeight = 265;

// Cancelling and an empty selection both return an empty string, which SzamlaLogoKepKivalBtnClick
// takes as nothing chosen.
QString chooseLogoFile(QWidget* parent) {
    QFileDialog dialog(parent, SettingsText(QStringLiteral("msgLogoKepValasztas")));
    dialog.setObjectName(QStringLiteral("LogoOpenDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(SettingsText(QStringLiteral("msgLogoFajlSzuro")));
    if (modalRunner().runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

TSLogo::TSLogo(QWidget* parent)
    : TSettingsPage(QStringLiteral("TSLogo"), SettingsSection::Company, parent) {
    // The default chooser can be replaced from outside after construction. It calls window() at
    // the time of the click, because the page may not yet sit in its final window while it is
    // being constructed.
    ChooseFile = [this] { return chooseLogoFile(window()); };
    QFormLayout* logo = AddGroup(QStringLiteral("gbLogo"), QStringLiteral("Számla logo"));
    SzamlaLogoPreview = new QLabel(this);
    SzamlaLogoPreview->setObjectName(QStringLiteral("SzamlaLogoPreview"));
    SzamlaLogoPreview->setFixedSize(kMaxLogoWidth, kMaxLogoHeight);
    SzamlaLogoPreview->setFrameShape(QFrame::Box);
    SzamlaLogoPreview->setAlignment(Qt::AlignCenter);
    // A QLabel has no clicked signal, so mouse presses on the preview are caught in eventFilter.
    SzamlaLogoPreview->installEventFilter(this);
    auto* buttons = new QVBoxLayout;
    SzamlaLogoKepKivalBtn =
        NewButton(QStringLiteral("SzamlaLogoKepKivalBtn"), QStringLiteral("&Kép kiválasztása..."));
    SzamlaLogoTorles = NewButton(QStringLiteral("SzamlaLogoTorles"), QStringLiteral("Kép &törlése"));
    buttons->addWidget(SzamlaLogoKepKivalBtn);
    buttons->addWidget(SzamlaLogoTorles);
    buttons->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(SzamlaLogoPreview);
    row->addLayout(buttons);
    logo->addRow(row);
    SzamlaLogo = AddCheck(logo, QStringLiteral("SzamlaLogo"), QStringLiteral("Logo megjelenítése"));
    Szamlaszoveg =
        AddCheck(logo, QStringLiteral("Szamlaszoveg"), QStringLiteral("Szöveg megjelenítése (max 7 sor)"));
    LogoElhelyezesCombo = AddCombo(logo, QStringLiteral("LogoElhelyezesCombo"),
                                   QStringLiteral("Logo elhelyezése a szöveghez képest:"));
    QFormLayout* profile = AddGroup(QStringLiteral("gbSzallitoiProfil"), QStringLiteral("Szállítói profil"));
    AlapSzallCombo = AddCombo(profile, QStringLiteral("AlapSzallCombo"),
                              QStringLiteral("Alapértelmezett szállítói profil:"));
    // The company's own profiles, whose texts stand in the supplier box of the documents.
    m_profiles = new SqlDataSet(QStringLiteral("SzallitoTorzs"), nullptr, this);
    SzallitoTorzsDs = new DataSource(QStringLiteral("SzallitoTorzsDs"), this);
    SzallitoTorzsDs->setDataSet(m_profiles);
    wwDBGrid3 = new DataGrid(QStringLiteral("wwDBGrid3"), this);
    wwDBGrid3->setDataSource(SzallitoTorzsDs);
    wwDBGrid3->setGridReadOnly(true);
    wwDBGrid3->setMinimumHeight(120);
    auto* profileButtons = new QHBoxLayout;
    BtnUjSzallito = NewButton(QStringLiteral("BtnUjSzallito"), QStringLiteral("Ú&j"));
    btnSzallitoModosit = NewButton(QStringLiteral("btnSzallitoModosit"), QStringLiteral("&Módosít"));
    BtnSzallitotorol = NewButton(QStringLiteral("BtnSzallitotorol"), QStringLiteral("&Töröl"));
    for (QPushButton* b : {BtnUjSzallito, btnSzallitoModosit, BtnSzallitotorol})
        profileButtons->addWidget(b);
    profileButtons->addStretch();
    auto* profileList = new QVBoxLayout;
    profileList->addWidget(wwDBGrid3);
    profileList->addLayout(profileButtons);
    profile->addRow(profileList);
    connect(BtnUjSzallito, &QPushButton::clicked, this, [this] { BtnUjSzallitoClick(); });
    connect(btnSzallitoModosit, &QPushButton::clicked, this, [this] { btnSzallitoModositClick(); });
    connect(BtnSzallitotorol, &QPushButton::clicked, this, [this] { BtnSzallitotorolClick(); });
    connect(wwDBGrid3, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_profiles->isEmpty())
            BtnUjSzallitoClick();
        else
            btnSzallitoModositClick();
    });
    m_body->addStretch();

    connect(SzamlaLogoKepKivalBtn, &QPushButton::clicked, this, [this] { SzamlaLogoKepKivalBtnClick(); });
    connect(SzamlaLogoTorles, &QPushButton::clicked, this, [this] { SzamlaLogoTorlesClick(); });
    // The clicked signal is not sent by setChecked, so loading the settings does not run these
    // handlers, and a handler that ticks a box again does not call itself.
    connect(SzamlaLogo, &QCheckBox::clicked, this, [this] { SzamlaLogoClick(); });
    connect(Szamlaszoveg, &QCheckBox::clicked, this, [this] { SzamlaszovegClick(); });
    // The activated signal comes only from a choice by the user, so loading a stored position
    // shows no warning.
    connect(LogoElhelyezesCombo, &QComboBox::activated, this, [this] { LogoElhelyezesComboChange(); });

    using E = SettingEncoding;
    // The default profile is not bound here: its combo carries profile numbers as item data, which
    // LoadPage and SavePage transfer themselves.
    Bindings = {
        CompanySetting(QStringLiteral("Szamla logo"), SzamlaLogo, QStringLiteral("0"), E::Flag),
        CompanySetting(QStringLiteral("Szamla logoreszben szoveg"), Szamlaszoveg, QStringLiteral("1"),
                       E::Flag),
        CompanyChoice(QStringLiteral("Szamla logo elhelyezes"), LogoElhelyezesCombo,
                      QStringLiteral("Bal oldalt"), choices::LogoPosition()),
    };
}

void TSLogo::LoadPage(SettingsContext& c) {
    // The base runs first because followBoxes, at the end of this method, depends on the state of
    // the bound check boxes.
    TSettingsPage::LoadPage(c);
    SqlDataSet& logo = c.dm.Logo;
    logo.close();
    logo.open();
    // A missing row and a NULL logo both end as an empty byte array, which the rest of the page
    // treats as no picture.
    m_picture =
        logo.isEmpty() ? QByteArray() : logo.fieldByName(QStringLiteral("LOGO")).value().toByteArray();
    logo.close();
    m_size = QImage::fromData(m_picture).size();
    // The picture in memory now matches the stored one, so SavePage leaves the logo table alone
    // until a picture is taken or deleted.
    m_changed = false;
    m_fileName.clear();
    showPicture();

    fillProfileCombo(c);
    m_storedProfile = c.model.Company(QStringLiteral("Alapprofil"), QStringLiteral("1")).trimmed().toInt();
    // findData gives -1 for a number that is not listed, which leaves the combo without a choice.
    // With 5 stored and only 1 and 2 listed, nothing is selected and SavePage writes 5 back from
    // m_storedProfile.
    AlapSzallCombo->setCurrentIndex(AlapSzallCombo->findData(m_storedProfile));
    followBoxes();
}

// Fills the combo with the profile names as text and their numbers as item data. Clearing loses
// the selection, so each caller has to set it again afterwards.
void TSLogo::fillProfileCombo(SettingsContext& c) {
    AlapSzallCombo->clear();
    // An empty name in the current language becomes NULL through nullif, and coalesce then falls
    // back to megnevezes. The placeholder is a column name, which cannot be passed as a bound
    // value.
    QSqlQuery q = c.dm.ADOConnection1.exec(
        QStringLiteral(
            "SELECT sorszam, coalesce(nullif(%1, ''), megnevezes) FROM szallitotorzs ORDER BY sorszam")
            .arg(CurrentLanguageColumn(QStringLiteral("MEGNEVEZES"))));
    // The profile every company starts with, still under its Hungarian name, reads in the language.
    while (q.next()) {
        const QString name = q.value(1).toString();
        AlapSzallCombo->addItem(
            name.trimmed() == Msg::rsAlapbeallitas.defaultText() ? Msg::rsAlapbeallitas.text() : name,
            q.value(0).toInt());
    }
}

void TSLogo::ShowPage(SettingsContext& c, const QString& pageKey) {
    TSettingsPage::ShowPage(c, pageKey);
    // Only the pointer is kept, so the context must outlive every later click on the profile
    // buttons.
    m_context = &c;
    m_profiles->setConnection(&c.dm.ADOConnection1);
    reopenProfiles(QVariant());
}

void TSLogo::TranslatePage() {
    // The columns are set only while the data set is open. reopenProfiles calls this method after
    // each opening, so a language change made earlier is picked up then.
    if (m_profiles->isActive())
        wwDBGrid3->setColumns(
            {{QStringLiteral("SORSZAM"), 8, Msg::rvSorszam.text()},
             {CurrentLanguageColumn(QStringLiteral("MEGNEVEZES")), 20, Msg::rvMegnevezes.text()}});
}

// Reads the profiles again and moves to the one numbered current; an invalid QVariant means that
// no particular row is sought.
void TSLogo::reopenProfiles(const QVariant& current) {
    m_profiles->close();
    m_profiles->setSql(QStringLiteral("SELECT * FROM szallitotorzs\nORDER BY sorszam"));
    m_profiles->open();
    TranslatePage();
    if (current.isValid())
        m_profiles->locate(QStringLiteral("SORSZAM"), {current});
}

// Runs the profile editor, either on an empty profile or on the selected one. The selected profile
// is read again from the database by its number rather than taken from the grid, whose row may be
// out of date.
void TSLogo::editProfile(bool isNew) {
    if (!m_context || !m_context->companyRight)
        return;
    SupplierProfile profile;
    if (!isNew) {
        std::optional<SupplierProfile> stored = ReadSupplierProfile(
            m_context->dm.ADOConnection1, m_profiles->fieldValue(QStringLiteral("SORSZAM")).toInt());
        // The row listed in the grid no longer exists in the database, so there is nothing to
        // edit.
        if (!stored) {
            ShowWarning(MessageText::keyedText(Msg::MSG_ADATOK_MAS2.key(), Msg::MSG_ADATOK_MAS2.text() +
                                                                               QStringLiteral("\n\r") +
                                                                               Msg::MSG_ADATOK_MAS3.text()));
            return;
        }
        profile = *stored;
    }
    SettingsContext& c = *m_context;
    TSzallitoTorzsEditForm editor(
        c.dm.ADOConnection1, profile, c.form.CurrentNodeText(),
        [&c](int id, const QString& document, const QString& remark) {
            // The log hook is optional, and calling an empty one would fail, so it is tested at
            // each call.
            if (c.form.LogDocumentEvent)
                c.form.LogDocumentEvent(id, document, remark);
        },
        this);
    if (editor.Run() != mrOk)
        return;
    reopenProfiles(profile.number);
    // The default-profile combo offers the profile too.
    const QVariant chosen = AlapSzallCombo->currentData();
    // Refilling clears the combo, which is why the chosen number was saved first. It is restored
    // by number and not by index, since a new profile can shift the positions.
    fillProfileCombo(c);
    AlapSzallCombo->setCurrentIndex(AlapSzallCombo->findData(chosen));
}

void TSLogo::BtnUjSzallitoClick() {
    editProfile(true);
}

void TSLogo::btnSzallitoModositClick() {
    // With no profile to modify, the button starts a new one instead.
    if (m_profiles->isEmpty())
        editProfile(true);
    else
        editProfile(false);
}

void TSLogo::BtnSzallitotorolClick() {
    if (!m_context || !m_context->companyRight || m_profiles->isEmpty())
        return;
    SettingsContext& c = *m_context;
    // The number is taken before the deletion, while the grid still stands on the row.
    const int number = m_profiles->fieldValue(QStringLiteral("SORSZAM")).toInt();
    if (DeleteSupplierProfile(c.dm.ADOConnection1, number,
                              [&c](int id, const QString& document, const QString& remark) {
                                  if (c.form.LogDocumentEvent)
                                      c.form.LogDocumentEvent(id, document, remark);
                              }))
        reopenProfiles(QVariant());
}

void TSLogo::SavePage(SettingsContext& c) {
    TSettingsPage::SavePage(c);
    // Without the company right neither the default profile nor the picture is handed to the
    // model.
    if (!c.companyRight)
        return;
    // A profile that is no longer listed keeps its stored number.
    c.model.SetCompany(QStringLiteral("Alapprofil"), AlapSzallCombo->currentIndex() < 0
                                                         ? QString::number(m_storedProfile)
                                                         : AlapSzallCombo->currentData().toString());
    if (!m_changed)
        return;
    // The queued work captures its own copy of the bytes, so it does not depend on the page or on
    // later changes to m_picture when it runs.
    const QByteArray picture = m_picture;
    c.model.AddCompanyWork([picture](DbConnection& db) {
        // A deleted logo is written as a null of byte-array type, so the row stays and its logo
        // column becomes NULL.
        const QVariant bytes =
            picture.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(picture);
        // The table holds the one logo of the company.
        if (db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM logo)")).toBool())
            db.exec(QStringLiteral("UPDATE logo SET logo = ?"), {bytes});
        else
            db.exec(QStringLiteral("INSERT INTO logo (logo, sorszam) VALUES (?, 1)"), {bytes});
    });
    // A changed picture that is not empty can only come from TakePicture, so m_fileName and m_size
    // belong to it. For a file logo.png of 300 by 200 pixels the remark names logo.png on its
    // first line and ends in 300x200 on the second.
    c.model.LogoEventRemark =
        m_picture.isEmpty()
            ? SettingsBaseText(QStringLiteral("msgLogoTorolve"))
            : SettingsText(QStringLiteral("msgForrasFajl")) + QLatin1Char(' ') + m_fileName +
                  QStringLiteral("\r\n") + SettingsText(QStringLiteral("msgKepMeret")) + QLatin1Char(' ') +
                  QString::number(m_size.width()) + QLatin1Char('x') + QString::number(m_size.height());
}

bool TSLogo::TakePicture(const QString& fileName) {
    QFile file(fileName);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    // A file that cannot be opened leaves bytes empty, so it ends in the same null image as a file
    // that is no picture; both return false without a message.
    const QImage image = QImage::fromData(bytes);
    if (image.isNull())
        return false;
    // Each side is tested by itself and nothing is scaled down: 322 x 265 is accepted, while 323 x
    // 100 is refused for its width alone.
    if (image.width() > kMaxLogoWidth || image.height() > kMaxLogoHeight) {
        ShowWarning(MessageText::keyedText(
            QStringLiteral("msgHibaLogoMeret"),
            FormatText(SettingsText(QStringLiteral("msgHibaLogoMeret")),
                       {QString::number(image.width()), QString::number(image.height())})));
        // The refused picture changes nothing: the logo shown before stays.
        return false;
    }
    // The bytes of the file are kept as they are, not the decoded image, so saving does not encode
    // the picture again. The state changes only here, after all the checks have passed.
    m_picture = bytes;
    m_size = image.size();
    m_fileName = QFileInfo(fileName).fileName();
    m_changed = true;
    showPicture();
    return true;
}

void TSLogo::SzamlaLogoKepKivalBtnClick() {
    // An unset ChooseFile counts as a cancelled dialog.
    const QString fileName = ChooseFile ? ChooseFile() : QString();
    if (!fileName.isEmpty())
        TakePicture(fileName);
}

void TSLogo::SzamlaLogoTorlesClick() {
    m_picture.clear();
    m_size = QSize();
    // This makes SavePage write the empty picture; until then the stored logo is untouched.
    m_changed = true;
    // Without a picture no logo is shown; the text then stays on.
    SzamlaLogo->setChecked(false);
    // setChecked does not run SzamlaLogoClick, so the rule that one of the two boxes stays ticked
    // has to be kept here as well.
    if (!Szamlaszoveg->isChecked())
        Szamlaszoveg->setChecked(true);
    followBoxes();
    showPicture();
}

void TSLogo::SzamlaLogoClick() {
    // One of the two stays ticked: clearing the last one ticks it again.
    if (!SzamlaLogo->isChecked() && !Szamlaszoveg->isChecked())
        SzamlaLogo->setChecked(true);
    followBoxes();
}

void TSLogo::SzamlaszovegClick() {
    // If only the text box was ticked and the user clears it, both are off at this point, and the
    // box just clicked is ticked again.
    if (!SzamlaLogo->isChecked() && !Szamlaszoveg->isChecked())
        Szamlaszoveg->setChecked(true);
    followBoxes();
}

void TSLogo::LogoElhelyezesComboChange() {
    // The combo shows translated texts, so the shown text is first turned into its stored
    // Hungarian form; the comparison then works in any language. The warning does not undo the
    // choice.
    if (GetPicturePositionStoredText(LogoElhelyezesCombo->currentText()) == QLatin1String("Háttérben"))
        ShowWarning(SettingsMessage(QStringLiteral("msgLogoHatterbenFigyelmeztetes")));
}

void TSLogo::Image1Click() {
    // The click switches the preview between the picture's own size and filling the whole label,
    // which ignores its proportions. It affects the display only, not the bytes that are saved.
    m_stretched = !m_stretched;
    showPicture();
}

void TSLogo::SetDefaultProfile(int sorszam) {
    const int index = AlapSzallCombo->findData(sorszam);
    // A number that is not listed leaves the present choice as it is.
    if (index >= 0)
        AlapSzallCombo->setCurrentIndex(index);
}

void TSLogo::followBoxes() {
    // The position of the logo relative to the text has a meaning only when both are printed, so
    // the combo and its label are hidden otherwise.
    const bool both = SzamlaLogo->isChecked() && Szamlaszoveg->isChecked();
    LogoElhelyezesCombo->setVisible(both);
    if (QLabel* label = LabelOf(LogoElhelyezesCombo))
        label->setVisible(both);
    // A picture can be chosen only while the logo box is ticked. Deleting the picture clears that
    // box, so it has to be ticked again before a new one is picked.
    EnableIf(SzamlaLogoKepKivalBtn, SzamlaLogo->isChecked());
    EnableIf(SzamlaLogoTorles, !m_picture.isEmpty());
}

void TSLogo::showPicture() {
    QImage image = QImage::fromData(m_picture);
    if (image.isNull()) {
        // Bytes that cannot be decoded are shown like no picture at all, and any earlier pixmap is
        // removed.
        SzamlaLogoPreview->clear();
    } else {
        SzamlaLogoPreview->setScaledContents(m_stretched);
        SzamlaLogoPreview->setPixmap(QPixmap::fromImage(image));
    }
    // This depends on the bytes and not on the decoded image, so a stored logo that cannot be
    // displayed can still be deleted. TakePicture relies on this line too, since it does not call
    // followBoxes.
    EnableIf(SzamlaLogoTorles, !m_picture.isEmpty());
}

bool TSLogo::eventFilter(QObject* watched, QEvent* event) {
    // A press of any mouse button counts, and returning true keeps it from reaching the label; all
    // other events go on to the base page.
    if (watched == SzamlaLogoPreview && event->type() == QEvent::MouseButtonPress) {
        Image1Click();
        return true;
    }
    return TSettingsPage::eventFilter(watched, event);
}

} // namespace cv
