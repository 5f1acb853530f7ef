// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/companies/TFSzerviz.h"

#include "common/Dialogs.h"
#include "common/Language.h"
#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "platform/Errors.h"
#include "platform/MessageService.h"
#include "platform/ProcessRunner.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace cv {

// Builds a modal-style menu with one radio button per administration tool and starts the chosen
// one as a detached process. The constructor creates the widgets, then loads the texts and fills
// the list; each show event translates the window and repeats both steps, so captions follow the
// current language. OK takes the checked button's id as the tool number, derives the tool's folder
// from a machine registry value, and closes the dialog only after a successful start.
TFSzerviz::TFSzerviz(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("FSzerviz"));
    setWindowTitle(QStringLiteral("Szervizmenü"));
    setWindowFlags((windowFlags() | Qt::Dialog) &
                   ~(Qt::WindowContextHelpButtonHint | Qt::WindowMinMaxButtonsHint));
    Label1 = new QLabel(QStringLiteral("Kérem, válasszon a lehetőségek közül:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    DeclareTextKind(Label1, TextKind::Caption);
    RJavitas = new QGroupBox(this);
    RJavitas->setObjectName(QStringLiteral("RJavitas"));
    DeclareTextKind(RJavitas, TextKind::Caption);
    // FillToolList adds its buttons through RJavitas->layout(), so the group box needs this layout
    // before the first fill.
    new QVBoxLayout(RJavitas);
    RJavitasItems = new QButtonGroup(this);
    btnOK = new QPushButton(QStringLiteral("O&K"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    DeclareTextKind(btnOK, TextKind::Caption);
    btnOK->setDefault(true);
    btnMegse = new QPushButton(QStringLiteral("&Mégse"), this);
    btnMegse->setObjectName(QStringLiteral("btnMegse"));
    DeclareTextKind(btnMegse, TextKind::Caption);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnMegse, &QPushButton::clicked, this, [this] { btnMegseClick(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnMegse);
    auto* main = new QVBoxLayout(this);
    main->addWidget(Label1);
    main->addWidget(RJavitas);
    main->addLayout(buttons);
    // The texts must come first: FillToolList copies them into the button captions.
    LoadTexts();
    FillToolList();
}

// The Hungarian text is the fallback for a key that yields no text for this form.
QString TFSzerviz::text(const QString& key, const QString& hungarian) const {
    return GetComponentFormTextOr(key, this, hungarian);
}

void TFSzerviz::LoadTexts() {
    msgDBSegedprogram =
        text(QStringLiteral("msgDBSegedprogram"), QStringLiteral("Adatbázis-karbantartó segédprogram"));
    msgAdatmentoVisszatoltoSegedprogram = text(QStringLiteral("msgAdatmentoVisszatoltoSegedprogram"),
                                               QStringLiteral("Adatmentő és visszatöltő segédprogram"));
    msgHasznalatonKivuliCegekKezelhetoek =
        text(QStringLiteral("msgHasznalatonKivuliCegekKezelhetoek"),
             QStringLiteral("Az adatmentő és visszatöltő segédprogrammal csak épp használaton kívüli cégeket "
                            "kezelhet!"));
    msgVUDKilep =
        text(QStringLiteral("msgVUDKilep"),
             QStringLiteral("Ha a jelenleg használt céggel kíván dolgozni, a segédprogram elindulása után "
                            "lépjen ki a számlázó programból!"));
    msgRegHiba = text(QStringLiteral("msgRegHiba"), QStringLiteral("Registry hiba"));
}

void TFSzerviz::FillToolList() {
    // Iterates over a list of its own, because removeButton changes the group during the loop.
    const QList<QAbstractButton*> old = RJavitasItems->buttons();
    for (QAbstractButton* b : old) {
        RJavitasItems->removeButton(b);
        // Deleting the widget also takes it out of the group box and its layout, so repeated fills
        // do not pile up buttons.
        delete b;
    }
    const QString names[2] = {msgDBSegedprogram, msgAdatmentoVisszatoltoSegedprogram};
    for (int i = 0; i < 2; ++i) {
        auto* item = new QRadioButton(names[i], RJavitas);
        RJavitas->layout()->addWidget(item);
        // The id is the position in names, which must match the Tool values: 0 is
        // DatabaseMaintenance, 1 is BackupRestore.
        RJavitasItems->addButton(item, i);
    }
    // The new buttons start unchecked, so every refill returns the choice to the first tool.
    SetItemIndex(DatabaseMaintenance);
}

int TFSzerviz::ItemIndex() const {
    return RJavitasItems->checkedId();
}

// An index without a button changes nothing, and the present choice stays.
void TFSzerviz::SetItemIndex(int index) {
    if (QAbstractButton* b = RJavitasItems->button(index))
        b->setChecked(true);
}

void TFSzerviz::FormShow() {
    TranslateComponent(this);
    LoadTexts();
    FillToolList();
    CenterOnScreen(this);
}

void TFSzerviz::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Cuts at the later of the two separators: "C:\Apps\login.dll" has its last one at 7 and gives
// "C:\Apps". No separator (-1) or only a leading one (0) gives an empty string.
QString TFSzerviz::ToolFolder(const QString& libraryPath) {
    // The registry holds the path in either separator's form.
    const int cut =
        std::max(libraryPath.lastIndexOf(QLatin1Char('\\')), libraryPath.lastIndexOf(QLatin1Char('/')));
    return cut > 0 ? libraryPath.left(cut) : QString();
}

// Any tool number other than BackupRestore selects dbmaint.
QString TFSzerviz::ToolProgram(const QString& folder, int tool) {
    return folder + QLatin1Char('/') +
           (tool == BackupRestore ? QStringLiteral("ment") : QStringLiteral("dbmaint"));
}

// The tool number is ignored. Language 3 gives the single argument "-L3"; 1 or less gives an empty
// list.
QStringList TFSzerviz::ToolArguments(int, int languageNumber) {
    if (languageNumber <= 1)
        return {};
    return {QStringLiteral("-L") + QString::number(languageNumber)};
}

void TFSzerviz::btnOKClick() {
    const int tool = ItemIndex();
    if (tool < 0)
        return;
    const auto path = Registry::read(Hive::LocalMachine, RegistrySettingsPath(QString()),
                                     QStringLiteral("Gatekeeper útvonal"));
    // A missing registry value and a path without a folder both end as an empty folder, so one
    // check covers them.
    const QString folder = path ? ToolFolder(*path) : QString();
    // Without a folder there is nothing to start; nothing outside the value's text is read.
    if (folder.isEmpty()) {
        ShowWarning(MessageText::keyedText(QStringLiteral("msgRegHiba"), msgRegHiba));
        // Returning without done() keeps the menu open after the warning.
        return;
    }
    const QString program = ToolProgram(folder, tool);
    // Only the backup tool needs this notice, and it comes before the start.
    if (tool == BackupRestore)
        ShowInformation(MessageText::keyedText(QStringLiteral("msgHasznalatonKivuliCegekKezelhetoek"),
                                               msgHasznalatonKivuliCegekKezelhetoek + QStringLiteral("\r\n") +
                                                   msgVUDKilep));
    if (!processRunner().startDetached(program, ToolArguments(tool, CurrentLanguageNumber()), QString()))
        throw ECorvantis(Msg::MSG_PROGRAM_NEM_INDITHATO.arg(program));
    done(mrOk);
}

void TFSzerviz::btnMegseClick() {
    done(mrCancel);
}

} // namespace cv
