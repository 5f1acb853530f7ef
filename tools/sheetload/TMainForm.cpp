// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/sheetload/TMainForm.h"

#include "tools/sheetload/ImportModes.h"
#include "tools/sheetload/SheetloadAbout.h"
#include "tools/sheetload/SheetloadMessages.h"
#include "tools/sheetload/StartTexts.h"
#include "tools/sheetload/TExcelKonverter.h"

#include "common/Language.h"
#include "common/MessageLoader.h"
#include "common/QtTranslations.h"
#include "common/Translation.h"
#include "modules/gatekeeper/Installation.h"
#include "platform/MessageService.h"
#include "platform/MsgDlg.h"
#include "platform/Registry.h"

#include <QComboBox>
#include <QDate>
#include <QDesktopServices>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>

namespace cv::sheetload {

// Builds the import window and leads it from login to the outcome of a run. FormShow sets the
// language, asks for the login, opens the system schema and fills the company list; OkBtnClick
// checks the choices, opens the company-year schema and calls Start, which drives a
// TExcelKonverter. A cancelled or refused workbook returns the window to startState, other endings
// go to finishedState, where only the log and closing are left. Both states reuse the translated
// texts in m_headline and m_instruction. The company and mode lists begin with an empty entry, so
// item i stands for element i - 1.
TMainForm::TMainForm(TDMRendszer& dm, InstalledProgram program, QWidget* parent)
    : QWidget(parent)
    , m_dm(dm)
    , m_program(std::move(program)) {
    setObjectName(QStringLiteral("SheetloadMainForm"));
    setWindowTitle(QStringLiteral("Sheetload"));
    auto* grid = new QGridLayout(this);
    UdvozlesLabel = new QLabel(QStringLiteral("Cél megadása"), this);
    UdvozlesLabel->setObjectName(QStringLiteral("UdvozlesLabel"));
    QFont bold = UdvozlesLabel->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    UdvozlesLabel->setFont(bold);
    grid->addWidget(UdvozlesLabel, 0, 0, 1, 2);
    LabelUtasitas = new QLabel(this);
    LabelUtasitas->setObjectName(QStringLiteral("LabelUtasitas"));
    LabelUtasitas->setWordWrap(true);
    LabelUtasitas->setMinimumHeight(64);
    grid->addWidget(LabelUtasitas, 1, 0, 1, 2);
    // The pointers are passed by reference, so the lambda fills the members themselves. The buddy
    // link makes the label's & shortcut move the focus to the combo box.
    const auto row = [&](int at, QLabel*& label, QComboBox*& combo, const char* labelName,
                         const char* comboName, const QString& caption) {
        label = new QLabel(caption, this);
        label->setObjectName(QLatin1String(labelName));
        combo = new QComboBox(this);
        combo->setObjectName(QLatin1String(comboName));
        combo->setMinimumWidth(320);
        label->setBuddy(combo);
        grid->addWidget(label, at, 0);
        grid->addWidget(combo, at, 1);
    };
    row(2, CegnevLabel, CegnevCOmbo, "CegnevLabel", "CegnevCOmbo", QStringLiteral("&Cégnév:"));
    row(3, EvekLabel, EvekCOmbo, "EvekLabel", "EvekCOmbo", QStringLiteral("É&v:"));
    row(4, UzemmodLabel, UzemmodCombo, "UzemmodLabel", "UzemmodCombo", QStringLiteral("Üzem&mód:"));
    UzemmodCombo->addItem(QString());
    for (const ModeSpec& m : ImportModes())
        UzemmodCombo->addItem(m.text);
    Label1 = new QPushButton(QStringLiteral("Naplóállomány megtekintése"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFlat(true);
    Label1->setCursor(Qt::PointingHandCursor);
    Label1->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline; text-align: left"));
    Label1->setVisible(false);
    connect(Label1, &QPushButton::clicked, this, [this] { OpenLog(); });
    grid->addWidget(Label1, 5, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    NevjegyBtn = new QPushButton(QStringLiteral("&Névjegy"), this);
    NevjegyBtn->setObjectName(QStringLiteral("NevjegyBtn"));
    connect(NevjegyBtn, &QPushButton::clicked, this, [this] { ShowAboutBox(this); });
    buttons->addWidget(NevjegyBtn);
    buttons->addStretch();
    OkBtn = new QPushButton(QStringLiteral("In&dítás"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Még&se"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    grid->addLayout(buttons, 6, 0, 1, 2);
    // Connected once the year list exists, since the handler clears and refills that list.
    connect(CegnevCOmbo, &QComboBox::currentIndexChanged, this, [this] { CegnevCOmboChange(); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    // Both texts have to be set before startState, which writes them into the labels.
    m_headline = UdvozlesLabel->text();
    m_instruction =
        QStringLiteral("Kérem, válassza ki a célul használni kívánt céget és évet, válassza ki az "
                       "importálandó adatok körét, majd kattintson az Indítás gombra!");
    startState();
    // Measured after startState, so that the size counts the instruction text.
    setFixedSize(sizeHint().expandedTo(QSize(520, 300)));
}

QString TMainForm::settingsKey() const {
    return InstalledPrograms::MakerRoot() + m_program.programId;
}

void TMainForm::setInstruction(const QString& text, bool red) {
    LabelUtasitas->setText(text);
    LabelUtasitas->setStyleSheet(red ? QStringLiteral("color: red") : QString());
}

QString TMainForm::ProgramLanguage() const {
    const QString code =
        Registry::read(Hive::CurrentUser, settingsKey() + QStringLiteral("\\Beállítások\\Nyelv"),
                       QStringLiteral("Aktuális nyelv"))
            .value_or(QString())
            .trimmed()
            .toUpper();
    // Only LAN1 to LAN6 are accepted. A stored " lan3 " is trimmed and raised to "LAN3" and
    // passes; "DE" or a missing entry falls back to LAN1.
    static const QRegularExpression known(QStringLiteral("^LAN[1-6]$"));
    return known.match(code).hasMatch() ? code : QStringLiteral("LAN1");
}

// The window's texts in the run's language from the installation's language table; the mode list's
// entries and the texts the window sets again later are kept as translated.
void TMainForm::translate() {
    for (QObject* component :
         std::initializer_list<QObject*>{UdvozlesLabel, LabelUtasitas, CegnevLabel, EvekLabel, UzemmodLabel,
                                         OkBtn, CancelBtn, Label1, NevjegyBtn})
        DeclareTextKind(component, TextKind::Caption);
    try {
        LoadMessageConstants();
        TranslateComponent(this);
        const QList<ModeSpec>& modes = ImportModes();
        // The text names count from 1, like the list positions: mode 0 is item 1 and takes the
        // text "Uzemmod1". A mode without a translation keeps its own text.
        for (int i = 0; i < modes.size(); ++i)
            UzemmodCombo->setItemText(
                i + 1, GetComponentFormTextOr(QStringLiteral("Uzemmod%1").arg(i + 1), this, modes[i].text));
    } catch (const std::exception&) {
        // Without the table the window keeps its built-in texts.
    }
    // Read back from the labels because a run overwrites them and the states must restore the
    // translated wording. This works only while the labels still show the start texts, so it has
    // to happen before a run.
    m_headline = UdvozlesLabel->text();
    m_instruction = LabelUtasitas->text();
    // Texts longer in the language get their room.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setFixedSize(sizeHint().expandedTo(QSize(520, 300)));
}

// Before the login no language table can be read: the window and the import's own messages take
// the texts built into the import.
void TMainForm::translateBuiltIn(const QString& language) {
    for (QObject* component :
         std::initializer_list<QObject*>{UdvozlesLabel, LabelUtasitas, CegnevLabel, EvekLabel, UzemmodLabel,
                                         OkBtn, CancelBtn, Label1, NevjegyBtn})
        DeclareTextKind(component, TextKind::Caption);
    BuiltInTexts& texts = StartTexts();
    // The language is chosen first, as the messages and window texts taken below depend on it.
    texts.setLanguage(language);
    texts.loadMessages();
    texts.translate(this, objectName());
    const QList<ModeSpec>& modes = ImportModes();
    for (int i = 0; i < modes.size(); ++i)
        UzemmodCombo->setItemText(
            i + 1, texts.text(objectName(), QStringLiteral("Uzemmod%1").arg(i + 1), modes[i].text));
    // Kept here as well, so that startState has translated texts even if the language table cannot
    // be read later.
    m_headline = UdvozlesLabel->text();
    m_instruction = LabelUtasitas->text();
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setFixedSize(sizeHint().expandedTo(QSize(520, 300)));
}

void TMainForm::startState() {
    Label1->setVisible(false);
    // Overwrites the instruction and removes its red colour, so a caller that wants to show a
    // message must set it after startState.
    setInstruction(m_instruction, false);
    UdvozlesLabel->setText(m_headline);
    // A run hides the company and year rows at its first progress report, so after a refused
    // workbook they have to be shown again.
    for (QWidget* w : std::initializer_list<QWidget*>{CegnevLabel, CegnevCOmbo, EvekLabel, EvekCOmbo,
                                                      UzemmodLabel, UzemmodCombo, OkBtn})
        w->setVisible(true);
    OkBtn->setEnabled(true);
    CancelBtn->setEnabled(true);
    CegnevCOmbo->setEnabled(true);
    UzemmodCombo->setEnabled(true);
    // Refills the years, which also puts the choice back to the first year. In the constructor
    // there are no companies yet, so it leaves the year list empty and disabled.
    CegnevCOmboChange();
}

bool TMainForm::FormShow() {
    // A language given from outside goes before the stored one. It is set first because the Qt
    // translator and the built-in texts below are chosen by it.
    SetCurrentLanguage(startLanguage.isEmpty() ? ProgramLanguage() : startLanguage);
    // The open dialog of the workbook is Qt's own: it speaks the user's language through its translator.
    InstallQtTranslator(CurrentLanguage());
    translateBuiltIn(CurrentLanguage());
    const QString last = Registry::read(Hive::CurrentUser, settingsKey(), QStringLiteral("UtolsóLogin"))
                             .value_or(QStringLiteral("Rendszergazda"));
    const QString admin = administratorName ? administratorName() : QStringLiteral("rendszergazda");
    // Each round starts again from the last login name and an empty password. The loop ends with
    // false when the login is unset or given up, and goes on to the connection only when the name
    // equals the administrator's, whatever its case.
    for (;;) {
        m_user = last;
        m_password.clear();
        if (!login || !login(m_user, m_password, m_userId))
            return false;
        if (m_user.compare(admin, Qt::CaseInsensitive) == 0)
            break;
        ShowMsgDlgCaption(Msg::MSG_SL_CSAK_RENDSZERGAZDA, Msg::MSG_SL_FIGYELEM.text(), DialogKind::Warning,
                          MsgButton::OK);
    }
    m_dm.setLoginUserName(m_user);
    // The server login is the role derived from the program's prefix, with the password just
    // entered; the entered name itself serves for display and the log. The connection must be open
    // before translate, whose language queries run on it, and before Companies.
    m_dm.ConnectSystem(m_program, gatekeeper::AdminRole(m_program.prefix()), m_password);
    translate();
    // Filled before the combo box is touched: clearing and adding entries can change the current
    // index, and that calls CegnevCOmboChange, which reads m_companies.
    m_companies = m_dm.Companies();
    CegnevCOmbo->clear();
    CegnevCOmbo->addItem(QString());
    for (const Company& c : std::as_const(m_companies))
        CegnevCOmbo->addItem(c.name);
    CegnevCOmbo->setFocus();
    const QString lastCompany =
        Registry::read(Hive::CurrentUser, settingsKey(), QStringLiteral("UtolsóCég")).value_or(QString());
    const int company = lastCompany.isEmpty() ? -1 : CegnevCOmbo->findText(lastCompany);
    // Position 0 is the empty entry and -1 means not found, so only a real company is preselected.
    if (company > 0) {
        // Selecting the company fills the year list through the change signal, so the year can be
        // looked up only after this line.
        CegnevCOmbo->setCurrentIndex(company);
        const QString lastYear = Registry::read(Hive::CurrentUser, settingsKey(), QStringLiteral("UtolsóÉv"))
                                     .value_or(QString::number(QDate::currentDate().year()));
        const int year = EvekCOmbo->findText(lastYear);
        // A year that is not in the list leaves the first one selected, as set by
        // CegnevCOmboChange.
        if (year >= 0)
            EvekCOmbo->setCurrentIndex(year);
        UzemmodCombo->setFocus();
    }
    return true;
}

void TMainForm::CegnevCOmboChange() {
    EvekCOmbo->clear();
    const int company = CegnevCOmbo->currentIndex() - 1;
    // Covers the empty entry (index -1), a list not loaded yet and a company without years; in
    // each case the year list stays empty and disabled.
    if (company < 0 || company >= m_companies.size() || m_companies[company].years.isEmpty()) {
        EvekCOmbo->setEnabled(false);
        return;
    }
    // Added in the order of the years list, because OkBtnClick uses the position in the combo box
    // as the index into it.
    for (const CompanyYear& y : m_companies[company].years)
        EvekCOmbo->addItem(QString::number(y.year));
    EvekCOmbo->setEnabled(true);
    EvekCOmbo->setCurrentIndex(0);
}

void TMainForm::OkBtnClick() {
    // Both the empty first entry (0) and no selection (-1) count as no mode. Start relies on this
    // test when it takes the index minus 1.
    if (UzemmodCombo->currentIndex() <= 0) {
        ShowMsgDlg(Msg::MSG_SL_NINCS_UZEMMOD, DialogKind::Warning, MsgButton::OK);
        UzemmodCombo->setFocus();
        return;
    }
    LabelUtasitas->setStyleSheet(QString());
    const int company = CegnevCOmbo->currentIndex() - 1;
    if (company < 0 || company >= m_companies.size()) {
        ShowMsgDlgCaption(Msg::MSG_SL_NINCS_CEG, Msg::MSG_SL_FIGYELEM_PONTOK.text(), DialogKind::Warning,
                          MsgButton::OK);
        CegnevCOmbo->setFocus();
        return;
    }
    // A company without a year has no schema to import into.
    const int year = EvekCOmbo->currentIndex();
    // An empty year list gives -1. The upper bound protects the access to years below.
    if (year < 0 || year >= m_companies[company].years.size()) {
        ShowMsgDlg(Msg::MSG_SL_NINCS_EV, DialogKind::Warning, MsgButton::OK);
        CegnevCOmbo->setFocus();
        return;
    }
    const Company& c = m_companies[company];
    // The schema is opened before the title changes and Start runs, as the converter works on this
    // connection.
    m_dm.ConnectCompany(c.years[year].schema);
    const QString caption = QStringLiteral("Sheetload - %1, %2").arg(c.name).arg(c.years[year].year);
    setWindowTitle(caption);
    OkBtn->setEnabled(false);
    Start(caption);
}

void TMainForm::Start(const QString& caption) {
    const ModeSpec& mode = ImportModes()[UzemmodCombo->currentIndex() - 1];
    CancelBtn->setEnabled(false);
    // The right is asked for only when the mode names one and hasRight is set; otherwise the mode
    // may run.
    const bool allowed = mode.right.isEmpty() || !hasRight || hasRight(mode.right);
    if (!allowed) {
        ShowMsgDlg(Msg::MSG_SL_NINCS_ENGEDELY, DialogKind::Warning, MsgButton::OK);
        setInstruction(Msg::MSG_SL_HIBA_NAPLO.text(), true);
        // A refused right ends in the finished state, not back at the start, so only closing and
        // the log link remain.
        finishedState();
        return;
    }
    // An unset chooser gives an empty path and is treated like a cancelled dialog.
    const QString workbook = chooseWorkbook ? chooseWorkbook() : QString();
    if (workbook.isEmpty()) {
        // The open dialog was cancelled: the user may choose again.
        startState();
        return;
    }
    TExcelKonverter run(m_dm.bit32ADOConnection1, programFolder, m_log);
    run.userName = m_user;
    run.companyName = CegnevCOmbo->currentText();
    run.year = EvekCOmbo->currentText();
    // Captured by reference in onCaption and used again for the closing sentence. This holds
    // because run is local too and makes its calls before Start returns.
    QString shownCaption = caption;
    // The mapping file's title; the shipped one (the mode's Hungarian name) in the window's language.
    run.onCaption = [this, &shownCaption, &mode](const QString& text) {
        shownCaption = text == mode.text ? UzemmodCombo->currentText() : text;
        setWindowTitle(shownCaption);
    };
    // The first report gives the window its running look, with another headline and without the
    // company and year rows; startState or finishedState undoes it.
    run.onProgress = [this](const QString& text) {
        UdvozlesLabel->setText(GetComponentFormTextOr(QStringLiteral("AdatokImportalasa"), this,
                                                      QStringLiteral("Adatok importálása")));
        setInstruction(text, false);
        for (QWidget* w : std::initializer_list<QWidget*>{CegnevLabel, CegnevCOmbo, EvekLabel, EvekCOmbo})
            w->setVisible(false);
    };
    try {
        // A workbook or mapping refused before anything was written (its sentence was shown) brings
        // the start back, so that another workbook can be chosen; the log shows what was refused.
        if (!run.ImportInditas(mode, workbook)) {
            // The mapping's title may already have replaced the window title through onCaption.
            setWindowTitle(caption);
            startState();
            // Has to follow startState, which would otherwise reset the message to the plain
            // instruction and hide the log link again.
            setInstruction(Msg::MSG_SL_HIBA_NAPLO.text(), true);
            Label1->setVisible(true);
            return;
        }
        // The right is checked again once the sheet is loaded: it may have been taken meanwhile.
        if (mode.right.isEmpty() || !hasRight || hasRight(mode.right))
            run.Run();
        else
            ShowMsgDlg(Msg::MSG_SL_NINCS_ENGEDELY, DialogKind::Warning, MsgButton::OK);
    } catch (const ECorvantis& e) {
        // The exception is shown and logged, and the code goes on to the common ending below, so
        // the log is closed and the window reaches its finished state.
        ShowMsgDlg(e.messageText(), DialogKind::Warning, MsgButton::OK);
        run.Log(e.message());
    }
    // The title inside the sentence: in lower case, but German keeps its nouns capitalised.
    const QString named = CurrentLanguage() == QLatin1String("LAN3") ? shownCaption : shownCaption.toLower();
    bool warning = true;
    // When the right was withdrawn, Run was not called and Befejezve is still false, so this gives
    // the failure sentence that points to the log. The returned flag decides whether the text is
    // red.
    const QString outcome = run.ClosingText(named, warning);
    setInstruction(outcome, warning);
    // Closed before finishedState shows the link that opens the file.
    m_log.close();
    finishedState();
}

void TMainForm::finishedState() {
    m_done = true;
    Label1->setVisible(true);
    // The same button now closes a finished run: its text changes, while its click handler stays
    // the same.
    CancelBtn->setText(GetComponentFormTextOr(QStringLiteral("Bezaras"), this, QStringLiteral("Be&zárás")));
    CancelBtn->setEnabled(true);
    CancelBtn->setDefault(true);
    for (QWidget* w : std::initializer_list<QWidget*>{OkBtn, UzemmodCombo, UzemmodLabel})
        w->setVisible(false);
    // Shown again after the progress reports hid them, but disabled, so that they tell which
    // company and year the run used.
    for (QWidget* w : std::initializer_list<QWidget*>{CegnevLabel, CegnevCOmbo, EvekLabel, EvekCOmbo})
        w->setVisible(true);
    CegnevCOmbo->setEnabled(false);
    EvekCOmbo->setEnabled(false);
    UdvozlesLabel->setText(m_headline);
}

void TMainForm::CancelBtnClick() {
    close();
}

void TMainForm::OpenLog() {
    const QString file = ImportLog::FileName();
    // openUrl is tried only if the file exists. It returns false when the system cannot open the
    // file, and that gets the same message as a missing one.
    if (!QFile::exists(file) || !QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
        ShowMsgDlg(Msg::MSG_SL_NAPLO_HIANYZIK, DialogKind::Warning, MsgButton::OK);
}

} // namespace cv::sheetload
