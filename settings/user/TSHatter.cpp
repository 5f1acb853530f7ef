// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/user/TSHatter.h"

#include "common/Dialogs.h"
#include "common/WindowHelpers.h"
#include "platform/AppPaths.h"
#include "platform/MessageService.h"
#include "settings/frame/SettingsModel.h"
#include "settings/frame/SettingsTexts.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace cv {

namespace {

// Runs the settings page for list colours, where each colour lives on a sample widget until the
// page is saved. kColours ties a stored value to its sample and default; the constructor's
// bindings, the click handling and the reset all go through it. A click reaches eventFilter, which
// finds the sample and passes it to RontottPanelClick, and that asks ChooseColour and recolours
// the sample. The background picture and theme have no visible controls, but are still loaded, and
// the picture's name is written back by SavePage.
const QString kDefaultBackground = QStringLiteral("Hatter.bmp");

struct ColourRow {
    // Name of the stored setting; it may hold accented letters and is therefore read with
    // fromUtf8.
    const char* value;
    // Object name of the widget that carries the colour. It has to equal a name set in the
    // constructor, since findChild and eventFilter look it up by this text. The text colours name
    // the label, except for SzinPanel2, whose own colour is the value.
    const char* sample;
    // A Windows colour number; the binding takes it as decimal text, the reset as a number.
    qint64 defaultColour;
};

// The colour values in the order of the page, with their samples and default colours.
const ColourRow kColours[] = {
    {"RontottHáttérColor", "RontottPanel", 8421631},
    {"RontottFontColor", "RontottLabel", 0},
    {"StornoHáttérColor", "StornoPanel", 10329591},
    {"StornoFontColor", "StornoLabel", 179},
    {"KintlevoHáttérColor", "KintlevoPanel", 14331347},
    {"KintlevoFontColor", "KintlevoLabel", 5383763},
    {"ÁruTermékColor", "AruTermekPanel", 16777215},
    {"ÁruTermékFontColor", "AruTermekLabel", 0},
    {"ÁruSzolgColor", "AruSzolgPanel", 14351579},
    {"ÁruSzolgFontColor", "AruSzolgLabel", 32512},
    {"ÁruKésztermékColor", "AruKesztermekPanel", 11522046},
    {"ÁruKésztermékFontColor", "AruKesztermekLabel", 142425},
    {"GridFooterColor", "SzinPanel1", 16750336},
    {"GridFooterFontColor", "SzinPanel2", 16775664},
};

// Runs Qt's own colour dialog through the modal runner. A default QColor is invalid, which is how
// the caller tells a cancelled dialog from a chosen black.
QColor chooseColour(QWidget* parent, const QColor& initial) {
    QColorDialog dialog(initial, parent);
    dialog.setObjectName(QStringLiteral("ColorDialog1"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (modalRunner().runModal(dialog) != QDialog::Accepted)
        return QColor();
    return dialog.selectedColor();
}

} // namespace

TSHatter::TSHatter(QWidget* parent)
    : TSettingsPage(QStringLiteral("TSHatter"), SettingsSection::User, parent) {
    // window() is evaluated at each click, not here, so the dialog gets the window that holds the
    // page at that time. The member can be replaced by another function.
    ChooseColour = [this](const QColor& initial) { return chooseColour(window(), initial); };
    QGroupBox* colours = nullptr;
    AddGroup(QStringLiteral("gbSzinek"), QStringLiteral("Listák színei"), &colours);
    auto* grid = new QGridLayout;
    static_cast<QFormLayout*>(colours->layout())->addRow(grid);
    // Makes one sample and stores its panel and label in the members passed by reference. Both get
    // the event filter, because a press on the label arrives at the label first and may mean
    // another colour than one on the panel.
    auto sample = [this](const char* panelName, const char* labelName, const QString& caption, QFrame*& panel,
                         QLabel*& label) {
        panel = new QFrame(this);
        panel->setObjectName(QString::fromLatin1(panelName));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setMinimumSize(220, 28);
        panel->setCursor(Qt::PointingHandCursor);
        auto* inside = new QHBoxLayout(panel);
        inside->setContentsMargins(8, 2, 8, 2);
        label = NewCaptionLabel(QString::fromLatin1(labelName), caption, panel);
        label->setCursor(Qt::PointingHandCursor);
        inside->addWidget(label);
        inside->addStretch();
        panel->installEventFilter(this);
        label->installEventFilter(this);
    };
    sample("RontottPanel", "RontottLabel", QStringLiteral("Rontott:"), RontottPanel, RontottLabel);
    sample("StornoPanel", "StornoLabel", QStringLiteral("Stornó, stornírozott:"), StornoPanel, StornoLabel);
    sample("KintlevoPanel", "KintlevoLabel", QStringLiteral("Kintlévőség:"), KintlevoPanel, KintlevoLabel);
    sample("AruTermekPanel", "AruTermekLabel", QStringLiteral("Termék:"), AruTermekPanel, AruTermekLabel);
    sample("AruSzolgPanel", "AruSzolgLabel", QStringLiteral("Szolgáltatás:"), AruSzolgPanel, AruSzolgLabel);
    sample("AruKesztermekPanel", "AruKesztermekLabel", QStringLiteral("Késztermék:"), AruKesztermekPanel,
           AruKesztermekLabel);
    sample("SzinPanel1", "SzinLabel1", QStringLiteral("Összesen sorok:"), SzinPanel1, SzinLabel1);
    // The totals sample holds an inner panel showing an amount on its own background.
    SzinPanel2 = new QFrame(SzinPanel1);
    SzinPanel2->setObjectName(QStringLiteral("SzinPanel2"));
    SzinPanel2->setFrameShape(QFrame::Panel);
    SzinPanel2->setCursor(Qt::PointingHandCursor);
    auto* amount = new QHBoxLayout(SzinPanel2);
    amount->setContentsMargins(6, 0, 6, 0);
    SzinLabel2 = new QLabel(QStringLiteral("0,00 Ft"), SzinPanel2);
    SzinLabel2->setObjectName(QStringLiteral("SzinLabel2"));
    amount->addWidget(SzinLabel2);
    // Added after the stretch that sample() put in, so the amount stands at the right end of the
    // totals row.
    static_cast<QHBoxLayout*>(SzinPanel1->layout())->addWidget(SzinPanel2);
    SzinPanel2->installEventFilter(this);
    SzinLabel2->installEventFilter(this);
    const QList<QFrame*> panels = {RontottPanel,  StornoPanel,        KintlevoPanel, AruTermekPanel,
                                   AruSzolgPanel, AruKesztermekPanel, SzinPanel1};
    // Two samples to a row: index 3 goes to row 1, column 1, and the seventh, index 6, to row 3,
    // column 0. SzinPanel2 is not in the list because it lies inside SzinPanel1.
    for (int i = 0; i < panels.size(); ++i)
        grid->addWidget(panels[i], i / 2, i % 2);
    fcShapeBtn13 = NewButton(QStringLiteral("fcShapeBtn13"), QStringLiteral("Alapértelmezés"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(fcShapeBtn13);
    m_body->addLayout(buttons);
    connect(fcShapeBtn13, &QPushButton::clicked, this, [this] { fcShapeBtn13Click(); });

    // The background picture and the themes are kept but not shown.
    QFormLayout* background =
        AddGroup(QStringLiteral("gbHatterkep"), QStringLiteral("Háttérkép"), &gbHatterkep);
    Q_UNUSED(background);
    gbHatterkep->hide();
    QFormLayout* themes = AddGroup(QStringLiteral("gbTemak"), QStringLiteral("Témák"), &gbTemak);
    ThemesCombo = AddCombo(themes, QStringLiteral("ThemesCombo"), QStringLiteral("Téma:"));
    gbTemak->hide();
    connect(ThemesCombo, &QComboBox::currentIndexChanged, this, [this] { ThemesComboChange(); });
    m_body->addStretch();

    const QString settings = QStringLiteral("Beállítások");
    // Has to follow the creation of the samples: findChild finds only children that already exist
    // and have their names.
    for (const ColourRow& row : kColours)
        Bindings.append(UserSetting(settings, QString::fromUtf8(row.value),
                                    findChild<QWidget*>(QString::fromLatin1(row.sample)),
                                    QString::number(row.defaultColour), SettingEncoding::Colour));
}

void TSHatter::LoadPage(SettingsContext& c) {
    TSettingsPage::LoadPage(c);
    const QString stored =
        c.model.User(QStringLiteral("Beállítások"), QStringLiteral("Háttérnév"), kDefaultBackground);
    // Decided by the stored name before the file is looked for. If "Hatter.bmp" is not on disk,
    // BackgroundFile becomes empty but the flag stays true, and SavePage writes the default name
    // again.
    DefaultBackground = stored == kDefaultBackground;
    // A picture that is not in the data folder's "Hatter" is forgotten.
    BackgroundFile =
        QFileInfo::exists(AppPaths::dataFolder() + QStringLiteral("/Hatter/") + stored) ? stored : QString();
    ThemesComboFeltolt();
    const QString theme =
        c.model.User(QStringLiteral("Theme"), QStringLiteral("Téma"), QStringLiteral("Alapértelmezett"));
    const int index = ThemesCombo->findText(theme);
    // The fill left the index at -1, so this is a change and runs ThemesComboChange. A theme that
    // names a picture thus replaces the BackgroundFile set above; entry 0 has no file and changes
    // nothing.
    ThemesCombo->setCurrentIndex(index < 0 ? 0 : index);
}

void TSHatter::ThemesComboFeltolt() {
    // Adding the first entry to an empty box selects it; without the block ThemesComboChange would
    // run while the two lists are still being filled.
    ThemesCombo->blockSignals(true);
    ThemesCombo->clear();
    m_themeFiles.clear();
    ThemesCombo->addItem(QStringLiteral("Alapértelmezett"));
    // The empty path keeps m_themeFiles in step with the box and marks the entry as one without a
    // theme file.
    m_themeFiles.append(QString());
    const QDir folder(AppPaths::dataFolder() + QStringLiteral("/Temak"));
    for (const QFileInfo& file : folder.entryInfoList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name)) {
        QSettings theme(file.absoluteFilePath(), QSettings::IniFormat);
        const QString name = theme.value(QStringLiteral("Theme/Megnevezes")).toString();
        // Skipped before either list grows, so box index and file index still agree.
        if (name.isEmpty())
            continue;
        ThemesCombo->addItem(name);
        m_themeFiles.append(file.absoluteFilePath());
    }
    ThemesCombo->setCurrentIndex(-1);
    ThemesCombo->blockSignals(false);
}

void TSHatter::ThemesComboChange() {
    // value() gives an empty string for index -1 or one past the end, so no separate range check
    // is needed.
    const QString file = m_themeFiles.value(ThemesCombo->currentIndex());
    if (file.isEmpty())
        return;
    QSettings theme(file, QSettings::IniFormat);
    const QString picture = theme.value(QStringLiteral("Beállítások/Háttérnév")).toString();
    // A theme without a picture leaves the background as it was.
    if (!picture.isEmpty()) {
        BackgroundFile = picture;
        DefaultBackground = false;
    }
}

void TSHatter::SavePage(SettingsContext& c) {
    TSettingsPage::SavePage(c);
    if (c.userRight)
        c.model.SetUser(QStringLiteral("Beállítások"), QStringLiteral("Háttérnév"),
                        DefaultBackground ? kDefaultBackground : BackgroundFile);
}

// Serves all samples, not only the one in its name. It does nothing while the page is not editable
// or when ChooseColour is empty, as calling an empty std::function throws.
void TSHatter::RontottPanelClick(QWidget* sample) {
    if (!Editable() || !ChooseColour)
        return;
    const QColor chosen = ChooseColour(WindowsColor(SampleColour(sample)));
    if (chosen.isValid())
        SetSampleColour(sample, ToWindowsColor(chosen));
}

void TSHatter::fcShapeBtn13Click() {
    if (AskQuestion(SettingsMessage(QStringLiteral("msgAlapertSzinekVissza"))) != mrYes)
        return;
    // Changes only the samples; the settings follow when the page is saved.
    for (const ColourRow& row : kColours)
        SetSampleColour(findChild<QWidget*>(QString::fromLatin1(row.sample)), row.defaultColour);
}

bool TSHatter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        for (const ColourRow& row : kColours)
            if (watched->objectName() == QLatin1String(row.sample)) {
                RontottPanelClick(static_cast<QWidget*>(watched));
                // Consuming the press keeps it from going on to the parent: a press on SzinPanel2
                // would otherwise reach SzinPanel1 and open a second dialog.
                return true;
            }
        // The caption of the totals sample colours its panel.
        if (watched == SzinLabel1 || watched == SzinLabel2) {
            RontottPanelClick(watched == SzinLabel1 ? static_cast<QWidget*>(SzinPanel1) : SzinPanel2);
            return true;
        }
    }
    return TSettingsPage::eventFilter(watched, event);
}

} // namespace cv
