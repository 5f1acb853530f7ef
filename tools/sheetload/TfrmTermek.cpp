// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/sheetload/TfrmTermek.h"

#include "common/Translation.h"
#include "tools/sheetload/StartTexts.h"

#include "tools/sheetload/SheetloadAbout.h"

#include "tools/sheetload/SheetloadMessages.h"

#include "platform/Errors.h"
#include "platform/MessageService.h"
#include "platform/MsgDlg.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cv::sheetload {

// Builds the installation chooser in two stages: the constructor lays out the fixed texts and an
// empty group box, then FormCreate fills that box with a radio button for each installation that
// has a prefix. FormCreate has to return true before Choose is called, because Choose reads the
// list it filled. An installation's index in m_programs doubles as its button id, which is how the
// checked button leads back to the installation.
TfrmTermek::TfrmTermek(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmTermek"));
    setWindowTitle(QStringLiteral("Sheetload"));
    auto* layout = new QVBoxLayout(this);
    auto* headline = new QLabel(QStringLiteral("Üdvözöljük az Sheetloadben!"), this);
    headline->setObjectName(QStringLiteral("UdvozlesLabel"));
    QFont bold = headline->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    headline->setFont(bold);
    layout->addWidget(headline);
    auto* instruction = new QLabel(
        QStringLiteral("Kérem, válassza ki azt a programot, amelynek adatbázisába importálni kíván, majd "
                       "kattintson a Rendben gombra!"),
        this);
    instruction->setObjectName(QStringLiteral("LabelUtasitas"));
    instruction->setWordWrap(true);
    layout->addWidget(instruction);
    auto* box = new QGroupBox(QStringLiteral("Programok"), this);
    box->setObjectName(QStringLiteral("RadioGroup1"));
    m_choices = new QVBoxLayout(box);
    layout->addWidget(box);
    auto* warning =
        new QLabel(QStringLiteral("Figyelem! A forrásként használni kívánt Excel táblát zárja be!"), this);
    warning->setObjectName(QStringLiteral("LabelFigyelem"));
    warning->setWordWrap(true);
    layout->addWidget(warning);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("Rend&ben"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OkBtn"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Még&se"), QDialogButtonBox::RejectRole);
    QPushButton* about = buttons->addButton(QStringLiteral("&Névjegy"), QDialogButtonBox::HelpRole);
    about->setObjectName(QStringLiteral("NevjegyBtn"));
    // The HelpRole button triggers neither accepted nor rejected of the button box, so it needs
    // its own connection and leaves the dialog open.
    connect(about, &QPushButton::clicked, this, [this] { ShowAboutBox(this); });
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    m_group = new QButtonGroup(this);
    setMinimumWidth(420);
}

// The language is set before anything else, so the warning about an empty list uses it too.
bool TfrmTermek::FormCreate(const QStringList& arguments) {
    StartTexts().setLanguage(BuiltInTexts::LanguageOf(arguments));
    // These names must match the object names given in the constructor, as findChild returns null
    // for an unknown one.
    for (const char* name : {"UdvozlesLabel", "LabelUtasitas", "RadioGroup1", "LabelFigyelem", "OkBtn",
                             "CancelBtn", "NevjegyBtn"})
        DeclareTextKind(findChild<QObject*>(QLatin1String(name)), TextKind::Caption);
    StartTexts().translate(this, objectName());
    try {
        for (const InstalledProgram& p : InstalledPrograms::Read(InstalledPrograms::MakerRoot()))
            if (!p.prefix().isEmpty())
                m_programs << p;
    } catch (const ECorvantis&) {
        // A failed read ends like an empty one, with the warning and false; exceptions of other
        // types pass through to the caller.
        m_programs.clear();
    }
    if (m_programs.isEmpty()) {
        ShowMsgDlg(StartTexts().message(Msg::MSG_SL_NINCS_PROGRAM), DialogKind::Warning, MsgButton::OK);
        return false;
    }
    for (int i = 0; i < m_programs.size(); ++i) {
        const InstalledProgram& p = m_programs[i];
        // The id stands in for an empty program name. The two-argument arg() fills both places in
        // one pass, so a "%2" inside a name stays as it is.
        auto* choice = new QRadioButton(
            QStringLiteral("%1 (%2)").arg(p.programName.isEmpty() ? p.programId : p.programName, p.prefix()),
            this);
        choice->setObjectName(QStringLiteral("Program%1").arg(i));
        // The explicit id matters: left to itself, QButtonGroup hands out negative ids from -2
        // down, and Choose would turn each of them into 0.
        m_group->addButton(choice, i);
        m_choices->addWidget(choice);
    }
    // Button 0 exists here because the empty list has already returned.
    m_group->button(0)->setChecked(true);
    return true;
}

std::optional<InstalledProgram> TfrmTermek::Choose() {
    if (m_programs.size() == 1)
        return m_programs.front();
    if (modalRunner().runModal(*this) != QDialog::Accepted)
        return std::nullopt;
    // checkedId() is -1 when nothing is checked, which becomes index 0; a checked third button
    // gives 2 and so m_programs[2].
    return m_programs.value(std::max(0, m_group->checkedId()));
}

} // namespace cv::sheetload
