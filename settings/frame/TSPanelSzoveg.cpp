// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/frame/TSPanelSzoveg.h"

#include "common/Language.h"
#include "common/Messages.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "platform/MessageService.h"
#include "settings/frame/SettingsModel.h"
#include "settings/frame/SettingsTexts.h"
#include "settings/languages/TfrmBeallitTorzsNyelv.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace cv {

namespace {

// Builds a single settings page that many tree nodes share: ShowPage picks the description and the
// visible block from the node's key, while the controls stay the same. The group names travel on
// two tracks. Bindings carries the text shown in each edit, and GroupNames carries the same name
// in all six languages, which the "..." buttons edit and SavePage joins with the edit's text. One
// index from 0 to 5 ties GroupEdits, GroupButtons, GroupNames and the first six Bindings together,
// and index % 3 picks the default name.
const MessageConstant* const kGroupDefaults[3] = {&Msg::rsCsoport1, &Msg::rsCsoport2, &Msg::rsCsoport3};

// The explanatory text of a node; the nodes without a page of their own here say so.
QString descriptionKey(const QString& key) {
    static const QHash<QString, QString> texts = {
        {QStringLiteral("CEGFUGGOBEALL"), QStringLiteral("msgLeirasCegFuggo")},
        {QStringLiteral("GEPFUGGOHELY"), QStringLiteral("msgLeirasGepFuggo")},
        {QStringLiteral("FELHFUGGOHELY"), QStringLiteral("msgLeirasFelhFuggo")},
        {QStringLiteral("TORZSEKHELY"), QStringLiteral("msgLeirasTorzsek")},
        {QStringLiteral("CSOPHELY"), QStringLiteral("msgLeirasCsoportok")},
        {QStringLiteral("UCSOPHELY"), QStringLiteral("msgLeirasUgyfelCsoportok")},
        {QStringLiteral("ACSOPHELY"), QStringLiteral("msgLeirasTermekCsoportok")},
        {QStringLiteral("INTRASTAT"), QStringLiteral("msgLeirasIntrastat")},
        {QStringLiteral("ALAPSZOVEGHELY"), QStringLiteral("msgLeirasAlapszovegek")},
        {QStringLiteral("VALUTAHELY"), QStringLiteral("msgLeirasValuta")},
        {QStringLiteral("MEGRENDELESHELY"), QStringLiteral("msgLeirasRendelesek")},
        {QStringLiteral("KORNYEZETVEDELEM"), QStringLiteral("msgLeirasKornyezetvedelem")},
    };
    // A key missing from the table still gets a text, so a new node shows this fallback until it
    // has an entry above.
    return texts.value(key, QStringLiteral("msgLeirasKesobb"));
}

} // namespace

// Builds the controls for every node at once; nothing is created later, ShowPage only hides and
// shows. The group-name loop has to append its bindings before any others, because LoadPage
// reaches them as Bindings[0] to Bindings[5].
TSPanelSzoveg::TSPanelSzoveg(QWidget* parent)
    : TSettingsPage(QStringLiteral("TSPanelSzoveg"), SettingsSection::Company, parent) {
    auto* head = new QHBoxLayout;
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    Image2->setAlignment(Qt::AlignTop);
    lblNodeCaption = new QLabel(this);
    lblNodeCaption->setObjectName(QStringLiteral("lblNodeCaption"));
    QFont bold = lblNodeCaption->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    lblNodeCaption->setFont(bold);
    head->addWidget(Image2);
    head->addWidget(lblNodeCaption, 1);
    m_body->addLayout(head);
    lblLeiras = new QLabel(this);
    lblLeiras->setObjectName(QStringLiteral("lblLeiras"));
    lblLeiras->setWordWrap(true);
    m_body->addWidget(lblLeiras);

    QFormLayout* customers = AddGroup(QStringLiteral("gbUgyfelCsoportok"),
                                      QStringLiteral("Ügyfélcsoportok neve"), &gbUgyfelCsoportok);
    QFormLayout* products = AddGroup(QStringLiteral("gbTermekCsoportok"),
                                     QStringLiteral("Termékcsoportok neve"), &gbTermekCsoportok);
    const QString names[6] = {QStringLiteral("Ucsopnev1"), QStringLiteral("Ucsopnev2"),
                              QStringLiteral("Ucsopnev3"), QStringLiteral("AcsopNev1"),
                              QStringLiteral("AcsopNev2"), QStringLiteral("AcsopNev3")};
    // Indexes 0 to 2 are the customer groups and 3 to 5 the product groups. For i = 4, g is 4 % 3
    // + 1 = 2, so the edit is AcsopNev2 in the products box, captioned "2. csoport neve:", with
    // the base key "Aru 2.csoport".
    for (int i = 0; i < 6; ++i) {
        const int g = i % 3 + 1;
        auto* edit = new QLineEdit(this);
        edit->setObjectName(names[i]);
        edit->setMaxLength(15);
        auto* button = NewButton(QStringLiteral("btn") + names[i], QStringLiteral("..."));
        // Only a starting text; TranslatePage replaces it with the text in the program's language.
        button->setToolTip(SettingsDefaultText(QStringLiteral("msgNyelvGomb")));
        auto* row = new QHBoxLayout;
        row->addWidget(edit);
        row->addWidget(button);
        (i < 3 ? customers : products)
            ->addRow(NewCaptionLabel(QStringLiteral("lbl") + names[i],
                                     QStringLiteral("%1. csoport neve:").arg(g), this),
                     row);
        GroupEdits[size_t(i)] = edit;
        GroupButtons[size_t(i)] = button;
        // Apart from letter case, these keys must match the list in PerLanguageKey, which returns
        // an empty key for a group name it does not know.
        GroupNames[size_t(i)].baseKey =
            (i < 3 ? QStringLiteral("Ugyfel %1.csoport") : QStringLiteral("Aru %1.csoport")).arg(g);
        // The default stays empty here because it depends on the current language; LoadPage fills
        // it in before each load.
        SettingBinding b =
            CompanySetting(GroupNames[size_t(i)].baseKey, edit, QString(), SettingEncoding::Text);
        b.perLanguage = true;
        Bindings.append(b);
        // textChanged also fires when code sets the text, so the signal goes out for a default put
        // back by GroupNameExit as well as for typing.
        connect(edit, &QLineEdit::textChanged, this, &TSPanelSzoveg::groupNameChanged);
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { GroupNameExit(edit); });
        connect(button, &QPushButton::clicked, this, [this, i] { btnGroupNameClick(i); });
    }
    // Second names for the edits already held in GroupEdits; both must keep pointing to the same
    // widgets.
    Ucsopnev1 = GroupEdits[0];
    Ucsopnev2 = GroupEdits[1];
    Ucsopnev3 = GroupEdits[2];
    AcsopNev1 = GroupEdits[3];
    AcsopNev2 = GroupEdits[4];
    AcsopNev3 = GroupEdits[5];

    // The check box gets a bare form instead of a group box, so hiding it alone is enough to clear
    // this block from the page.
    QFormLayout* intrastat = AddForm();
    CBIntraStat = AddCheck(intrastat, QStringLiteral("CBIntraStat"),
                           QStringLiteral("Intrastat adatok megadása a számlákon"));
    QFormLayout* fee = AddGroup(QStringLiteral("gbKornyezetvedelem"),
                                QStringLiteral("Környezetvédelmi termékdíj"), &gbKornyezetvedelem);
    edtGLNSzam = AddEdit(fee, QStringLiteral("edtGLNSzam"), QStringLiteral("GLN szám"), 30);
    CBSzamlaKornyTermekDijNyomt = AddCheck(fee, QStringLiteral("CBSzamlaKornyTermekDijNyomt"),
                                           QStringLiteral("Környezetvédelmi termékdíj nyomtatása számlán"));
    // The master check box is passed by pointer, so it has to be created before this one.
    CBSzamlaKornyTermekDijNyomtTeteles =
        AddDependentCheck(fee, QStringLiteral("CBSzamlaKornyTermekDijNyomtTeteles"),
                          QStringLiteral("Tételes nyomtatás"), CBSzamlaKornyTermekDijNyomt);
    m_body->addStretch();

    using E = SettingEncoding;
    // Added after the six group names, so these take the positions from 6 on and leave the indexes
    // used by LoadPage alone.
    Bindings += {
        CompanySetting(QStringLiteral("Intrastat megadasa"), CBIntraStat, QStringLiteral("0"), E::Flag),
        CompanySetting(QStringLiteral("KornyVedelmiTermekdij nyomtatas"), CBSzamlaKornyTermekDijNyomt,
                       QStringLiteral("0"), E::Flag),
        CompanySetting(QStringLiteral("KT teteles"), CBSzamlaKornyTermekDijNyomtTeteles, QStringLiteral("0"),
                       E::Flag),
        CompanySetting(QStringLiteral("GLN szam"), edtGLNSzam, QString(), E::Text),
    };
}

void TSPanelSzoveg::TranslatePage() {
    for (QPushButton* b : GroupButtons)
        b->setToolTip(SettingsText(QStringLiteral("msgNyelvGomb")));
}

// The defaults are refreshed on each load because text() is read at that moment. This must come
// before the base LoadPage, which passes the bindings on with their defaults.
void TSPanelSzoveg::LoadPage(SettingsContext& c) {
    for (int i = 0; i < 6; ++i)
        Bindings[i].defaultValue = kGroupDefaults[i % 3]->text();
    // The itemised print is loaded only while the product-fee print is on.
    TSettingsPage::LoadPage(c);
    // All six languages get the same default, whether they have a name or not. PerLanguageNames
    // remembers which ones were really stored, so an untouched default of another language is not
    // written back.
    for (size_t i = 0; i < 6; ++i)
        GroupNames[i].Load(c.model, kGroupDefaults[i % 3]->text());
}

// The base class checks the rights for the bindings, but GroupNames writes straight to the model,
// so the company right has to be checked here before the loop.
void TSPanelSzoveg::SavePage(SettingsContext& c) {
    TSettingsPage::SavePage(c);
    if (!c.companyRight)
        return;
    // The edit's own text is passed because GroupNames learns of typing only when the language
    // editor is opened; its copy of the current language may be out of date.
    for (size_t i = 0; i < 6; ++i)
        GroupNames[i].Save(c.model, GroupEdits[i]->text());
}

// Hiding a block does not take its settings out of Bindings, so SavePage covers them whichever
// node was shown last. For "UCSOPHELY" the caption, the description and the customer box are
// visible; for "TORZSEKHELY" only the caption and the description.
void TSPanelSzoveg::ShowPage(SettingsContext& c, const QString& key) {
    m_key = key;
    lblLeiras->setText(SettingsText(descriptionKey(key)));
    const bool section = key == QLatin1String("CEGFUGGOBEALL") || key == QLatin1String("GEPFUGGOHELY") ||
                         key == QLatin1String("FELHFUGGOHELY");
    lblNodeCaption->setVisible(!section);
    gbUgyfelCsoportok->setVisible(key == QLatin1String("UCSOPHELY"));
    gbTermekCsoportok->setVisible(key == QLatin1String("ACSOPHELY"));
    CBIntraStat->setVisible(key == QLatin1String("INTRASTAT"));
    gbKornyezetvedelem->setVisible(key == QLatin1String("KORNYEZETVEDELEM"));
    Q_UNUSED(c);
}

// Blanks alone count as empty. The trimming serves only this test: a name with blanks around it is
// kept as typed.
void TSPanelSzoveg::GroupNameExit(QLineEdit* edit) {
    if (!edit->text().trimmed().isEmpty())
        return;
    // The edit's position gives its default: AcsopNev2 is at 4, and 4 % 3 = 1 picks the second
    // one.
    const int at = int(std::find(GroupEdits.begin(), GroupEdits.end(), edit) - GroupEdits.begin());
    edit->setText(kGroupDefaults[at % 3]->text());
}

// The edit's live text is passed, so the editor starts from what is typed, not from what was
// loaded. The result needs no check: accepted texts are already in GroupNames and wait there for
// SavePage, and a cancel leaves the other languages as they were.
void TSPanelSzoveg::btnGroupNameClick(int index) {
    EditPerLanguageNames(window(), GroupNames[size_t(index)], GroupEdits[size_t(index)]->text());
}

} // namespace cv
