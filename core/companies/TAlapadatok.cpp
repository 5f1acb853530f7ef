// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/companies/TAlapadatok.h"

#include "common/Dialogs.h"
#include "common/Language.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/TextLines.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/BuildConstants.h"
#include "platform/ExceptionLog.h"
#include "platform/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

namespace cv {

namespace {

// The company right decides whether store() runs and which boxes FormShow() enables; the
// workstation right decides only whether the program language is written to the registry.
const QString kRightCompany = QStringLiteral("BEALLITAS_CEGFUGGO");
const QString kRightWorkstation = QStringLiteral("BEALLITAS_GEPFUGGO");
const QString kLanguageKey = QStringLiteral("Beállítások\\Nyelv");
const QString kLanguageValue = QStringLiteral("Aktuális nyelv");
constexpr int kWidth = 470;
constexpr int kMargin = 10;
// Both the trimming in KeepSevenLines() and the height of the memo use this.
constexpr int kMemoLines = 7;

// The stored texts of the valuation methods, in the order of the box.
const char* const kValuationStored[4] = {"Nem számol", "FIFO", "Mérlegelt átlagár", "Elszámoló ár"};
// Runs parallel to kValuationStored: the box position is the index into both, so a method added or
// moved in one array must be added or moved in the other. The display text changes with the
// language while the stored text stays fixed.
const MessageConstant* const kValuationKeys[4] = {&Msg::rsKeszlErtNemSzamol, &Msg::rsKeszlErtFIFO,
                                                  &Msg::rsKeszlErtMerlegeltAtlagAr,
                                                  &Msg::rsKeszlErtElszamoloAr};

template <class W> W* make(const QString& name, QWidget* parent, TextKind kind = TextKind::None) {
    auto* w = new W(parent);
    w->setObjectName(name);
    if (kind != TextKind::None)
        DeclareTextKind(w, kind);
    return w;
}

QGroupBox* group(const QString& name, const QString& title, QWidget* parent) {
    auto* g = make<QGroupBox>(name, parent, TextKind::Caption);
    g->setTitle(title);
    return g;
}

int wrappedHeight(const QLabel* l, int width) {
    return std::max(l->heightForWidth(width), l->fontMetrics().height());
}

} // namespace

TAlapadatok::TAlapadatok(TCegesDM& dm, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm) {
    setObjectName(QStringLiteral("Alapadatok"));
    setWindowTitle(QStringLiteral("Induló adatok megadása"));
    setWindowFlags((windowFlags() | Qt::Dialog) &
                   ~(Qt::WindowContextHelpButtonHint | Qt::WindowMinMaxButtonsHint));
    // Both questions go to the main window at the moment they are asked, and without a main window
    // service the answer is no.
    HasRight = [](const QString& right) {
        return MainWindowServices() && MainWindowServices()->HasRight(right);
    };
    IsAdministrator = [] { return MainWindowServices() && MainWindowServices()->IsAdministrator(); };

    lblUdv = NewCaptionLabel(QStringLiteral("lblUdv"), QString(), this);
    lblUdv->setWordWrap(true);

    gbxSzamlaBeallit = group(QStringLiteral("gbxSzamlaBeallit"),
                             QStringLiteral("Számlázással kapcsolatos beállítások"), this);
    lblMagyarazat = NewCaptionLabel(QStringLiteral("lblMagyarazat"), QString(), gbxSzamlaBeallit);
    lblMagyarazat->setWordWrap(true);
    DBMemo = make<QPlainTextEdit>(QStringLiteral("DBMemo"), gbxSzamlaBeallit);
    DBMemo->setTabChangesFocus(true);
    connect(DBMemo, &QPlainTextEdit::textChanged, this, [this] { DBMemoChange(); });
    lblSzlaElotag = NewCaptionLabel(QStringLiteral("lblSzlaElotag"), QStringLiteral("Számlaszám előtag:"),
                                    gbxSzamlaBeallit);
    SzlaElotag = make<QLineEdit>(QStringLiteral("SzlaElotag"), gbxSzamlaBeallit);
    SzlaElotag->setMaxLength(2);
    SzlaElotag->setToolTip(
        QStringLiteral("A megadott számlaszám előtag miden elkészülő számla sorszámának elejére "
                       "kerül.\nMegadására csak az első számlázás előtt van lehetőség."));
    lblNyitoSzamla = NewCaptionLabel(QStringLiteral("lblNyitoSzamla"), QStringLiteral("Nyitó számlasorszám:"),
                                     gbxSzamlaBeallit);
    EditNyitoSzamla = make<QLineEdit>(QStringLiteral("EditNyitoSzamla"), gbxSzamlaBeallit);
    EditNyitoSzamla->setMaxLength(5);
    EditNyitoSzamla->setText(QStringLiteral("1"));

    gbxValutaBeallit = group(QStringLiteral("gbxValutaBeallit"), QStringLiteral("Valuta beállítások"), this);
    lblValutanemek =
        NewCaptionLabel(QStringLiteral("lblValutanemek"), QStringLiteral("Alapvaluta:"), gbxValutaBeallit);
    cbxValutanemek = make<QComboBox>(QStringLiteral("cbxValutanemek"), gbxValutaBeallit);
    connect(cbxValutanemek, &QComboBox::currentIndexChanged, this,
            [this] { cbxValutanemekPropertiesChange(); });

    gbxSzallevBeallit = group(QStringLiteral("gbxSzallevBeallit"),
                              QStringLiteral("Szállítólevelekkel kapcsolatos beállítások"), this);
    lblSzallElotag = NewCaptionLabel(QStringLiteral("lblSzallElotag"),
                                     QStringLiteral("Szállítólevél előtag:"), gbxSzallevBeallit);
    SzallElotag = make<QLineEdit>(QStringLiteral("SzallElotag"), gbxSzallevBeallit);
    SzallElotag->setMaxLength(2);
    SzallElotag->setText(QStringLiteral("SZ"));
    lblNyitoSzallito = NewCaptionLabel(QStringLiteral("lblNyitoSzallito"),
                                       QStringLiteral("Nyitó szállítólevél sorszám:"), gbxSzallevBeallit);
    EditNyitoSzallito = make<QLineEdit>(QStringLiteral("EditNyitoSzallito"), gbxSzallevBeallit);
    EditNyitoSzallito->setMaxLength(6);
    EditNyitoSzallito->setText(QStringLiteral("1"));

    gbxKeszlKonyvBeallit = group(QStringLiteral("gbxKeszlKonyvBeallit"),
                                 QStringLiteral("Készletkönyveléssel kapcsolatos beállítások"), this);
    lblSzamit = NewCaptionLabel(QStringLiteral("lblSzamit"), QStringLiteral("Készletérték számítása:"),
                                gbxKeszlKonyvBeallit);
    SzamitCombo = make<QComboBox>(QStringLiteral("SzamitCombo"), gbxKeszlKonyvBeallit);

    gbxNyelvBeallit =
        group(QStringLiteral("gbxNyelvBeallit"), QStringLiteral("Nyelvel kapcsolatos beállítások"), this);
    lblNyelv = NewCaptionLabel(QStringLiteral("lblNyelv"), QStringLiteral("Program nyelv:"), gbxNyelvBeallit);
    cbxNyelv = make<QComboBox>(QStringLiteral("cbxNyelv"), gbxNyelvBeallit);
    lblDBNyelv =
        NewCaptionLabel(QStringLiteral("lblDBNyelv"), QStringLiteral("Adatbázis nyelv:"), gbxNyelvBeallit);
    cbxDBNyelv = make<QComboBox>(QStringLiteral("cbxDBNyelv"), gbxNyelvBeallit);
    lblDBNyelv->hide();
    cbxDBNyelv->hide();
    chkMagyarIlletoseg =
        make<QCheckBox>(QStringLiteral("chkMagyarIlletoseg"), gbxNyelvBeallit, TextKind::Caption);
    chkMagyarIlletoseg->setText(QStringLiteral("Magyar illetőség"));
    chkMagyarIlletoseg->setToolTip(
        QStringLiteral("Magyar illetőség esetén a számla idegen nyelvű nyomtatásakor a "
                       "feliratok két nyelven, magyarul és a kiválasztott nyelven "
                       "jelennek meg."));

    btnRendben = make<QPushButton>(QStringLiteral("btnRendben"), this, TextKind::Caption);
    btnRendben->setText(QStringLiteral("&Jóváhagyás"));
    btnRendben->setDefault(true);
    btnMegsem = make<QPushButton>(QStringLiteral("btnMegsem"), this, TextKind::Caption);
    btnMegsem->setText(QStringLiteral("&Későbbi megadás"));
    connect(btnRendben, &QPushButton::clicked, this, [this] { btnRendbenClick(); });
    connect(btnMegsem, &QPushButton::clicked, this, [this] { btnMegsemClick(); });

    for (QLineEdit* e : {SzlaElotag, SzallElotag, EditNyitoSzamla, EditNyitoSzallito})
        e->installEventFilter(this);

    qryAlapValuta = new SqlDataSet(QStringLiteral("qryAlapValuta"), &m_dm.ADOConnection1, this);
    qryAlapValuta->setSql(QStringLiteral("Select * from valuta order by valutakod"));
    // Holds a single row with the chosen currency code, which cbxValutanemekPropertiesChange()
    // keeps in step with the box.
    SegedMemory = new MemDataSet(QStringLiteral("SegedMemory"), this);
    SegedMemory->addField(QStringLiteral("Valutakod"), FieldType::Integer);
    LoadTexts();
}

// Runs in the constructor and again in FormShow() after the translation, so the messages follow
// the language in force when the window is shown. The Hungarian text passed along is the fallback.
void TAlapadatok::LoadTexts() {
    auto text = [this](const char* key, const QString& hungarian) {
        return GetComponentFormTextOr(QString::fromLatin1(key), this, hungarian);
    };
    msgElotagHiba = text("msgElotagHiba",
                         QStringLiteral("A szállítólevél előtagja nem egyezhet meg a számla előtagjával!"));
    msgElotagKarakterHiba =
        text("msgElotagKarakterHiba",
             QStringLiteral("A szállítólevél előtagjának legalább egy karakternek kell lennie!"));
    msgUdvVUD =
        text("msgUdvVUD", QStringLiteral("Üdvözöljük a %1 programban!").arg(Msg::rsFoablakCim.text()));
    msgKezdetVUD = text(
        "msgKezdetVUD",
        QStringLiteral(
            "Mielőtt megkezdené a munkát, ajánlatos néhány induló adat megadása. Felhívjuk figyelmét, "
            "hogy ezeket az adatokat a tárgyévben már nem módosíthatja, megadásukra itt, illetve az első "
            "bizonylat kiállítása előtt a \"Beállítások\" menüben van lehetőség."));
    msgInfoVUD =
        text("msgInfoVUD",
             QStringLiteral("Ebbe a mezőbe írja be az Ön cégére vonatkozó, a számlák, szállítólevelek "
                            "\"Szállító\" rovatában megjeleníteni kívánt információkat! A Beállítások "
                            "menüpont számlák rovatában  több változatot is megadhat."));
    msgBeallitVUD = text("msgBeallitVUD", QStringLiteral("Számlázással kapcsolatos beállítások:"));
}

// Judges the text of one key press: nothing typed is accepted, more than one character is refused,
// and a single one must be a backspace, space, hyphen, underscore or unaccented Latin letter. So
// "k" passes, while "7" and "É" do not.
bool TAlapadatok::PrefixKeyAccepted(const QString& typed) {
    if (typed.size() != 1)
        return typed.isEmpty();
    const QChar c = typed.at(0);
    return c == QLatin1Char('\b') || c == QLatin1Char(' ') || c == QLatin1Char('-') ||
           c == QLatin1Char('_') || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// Only a whole number above zero survives, written without padding: " 007 " becomes "7", while "",
// "0", "-3" and "12a" all become "1".
QString TAlapadatok::OpeningNumberText(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok && n > 0 ? QString::number(n) : QStringLiteral("1");
}

// Removes one line per round until seven are left: the first blank one among the first seven, else
// the eighth. With nine lines of which only the third is blank, the first round drops the third
// and the second round drops the last of the remaining eight. So blank lines are given up before
// text.
QString TAlapadatok::KeepSevenLines(const QString& text) {
    QStringList lines = SplitLines(text);
    while (lines.size() > kMemoLines) {
        int drop = kMemoLines; // the eighth line
        for (int i = 0; i < kMemoLines; ++i)
            if (lines[i].trimmed().isEmpty()) {
                drop = i;
                break;
            }
        lines.removeAt(drop);
    }
    return lines.join(QLatin1Char('\n'));
}

bool TAlapadatok::eventFilter(QObject* watched, QEvent* event) {
    // The rule applies to the prefix boxes only; returning true swallows the key before the box
    // sees it.
    if ((watched == SzlaElotag || watched == SzallElotag) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Keys that type nothing (moving, deleting) pass; a typed character only when it is allowed.
        if (!key->text().isEmpty() && key->text().at(0).isPrint() && !PrefixKeyAccepted(key->text()))
            return true;
    }
    if (event->type() == QEvent::FocusOut) {
        if (watched == EditNyitoSzamla)
            EditNyitoSzamlaExit();
        else if (watched == EditNyitoSzallito)
            EditNyitoSzallitoExit();
    }
    return QDialog::eventFilter(watched, event);
}

void TAlapadatok::EditNyitoSzamlaExit() {
    EditNyitoSzamla->setText(OpeningNumberText(EditNyitoSzamla->text()));
}

void TAlapadatok::EditNyitoSzallitoExit() {
    EditNyitoSzallito->setText(OpeningNumberText(EditNyitoSzallito->text()));
}

// Called on each text change, it cuts the memo to seven lines and carries the result into the
// supplier profile being edited.
void TAlapadatok::DBMemoChange() {
    if (m_trimmingMemo)
        return;
    const QString text = DBMemo->toPlainText();
    const QString kept = KeepSevenLines(text);
    if (kept != text) {
        // setPlainText() raises textChanged again; the flag keeps that nested call from trimming
        // and storing in the middle of this one.
        m_trimmingMemo = true;
        // setPlainText() puts the cursor at the start, so the position is kept from before and
        // limited to the shorter text: position 120 in a text cut to 100 characters becomes 100.
        const int position = DBMemo->textCursor().position();
        DBMemo->setPlainText(kept);
        QTextCursor cursor = DBMemo->textCursor();
        cursor.setPosition(std::min(position, int(kept.size())));
        DBMemo->setTextCursor(cursor);
        m_trimmingMemo = false;
    }
    // Without an open edit, as for a user without the company right on an existing profile, the
    // text has nowhere to go and is not written.
    SqlDataSet& profiles = m_dm.SzallitoTorzs;
    if (profiles.isEditing())
        profiles.fieldByName(QStringLiteral("LEIRAS")).setValue(DBMemo->toPlainText());
}

// Filling or clearing the box in FormShow() raises this signal too. An inactive data set or an
// empty choice (code 0) leaves everything as it was.
void TAlapadatok::cbxValutanemekPropertiesChange() {
    if (!qryAlapValuta->isActive() || !SegedMemory->isActive())
        return;
    const int code = ChosenCurrency();
    if (code == 0)
        return;
    // edit() works on the one row that FormShow() appended, which is why that row must exist
    // before the box is filled.
    SegedMemory->edit();
    SegedMemory->fieldByName(QStringLiteral("Valutakod")).setValue(code);
    SegedMemory->post();
    qryAlapValuta->locate(QStringLiteral("VALUTAKOD"), {code});
}

int TAlapadatok::ChosenCurrency() const {
    return cbxValutanemek->currentIndex() < 0 ? 0 : cbxValutanemek->currentData().toInt();
}

bool TAlapadatok::exists(const QString& sql) const {
    QSqlQuery q = m_dm.ADOConnection1.exec(sql);
    return q.next();
}

// One row in bejovo or kimeno, or one konyv row of kind 'B', is enough to make it false. It guards
// the base currency twice: FormShow() disables the box by it and store() asks again before
// writing.
bool TAlapadatok::NoDocumentsYet() const {
    const QVariant count =
        m_dm.ADOConnection1.scalar(QStringLiteral("SELECT (SELECT count(kod) FROM bejovo) +\n"
                                                  "       (SELECT count(szamlaszam) FROM kimeno) +\n"
                                                  "       (SELECT count(sorszam) FROM konyv\n"
                                                  "        WHERE mozgaskod='B') as cnt"));
    return count.toInt() == 0;
}

// Puts the basic supplier profile into the memo and, where allowed, opens it for editing so that
// DBMemoChange() can write into it; store() posts the edit and both buttons cancel what is still
// open.
void TAlapadatok::prepareSupplierInformation(bool mayEdit) {
    SqlDataSet& profiles = m_dm.SzallitoTorzs;
    profiles.close();
    profiles.open();
    // The profile is found by its stored name, so the name is taken in the base language and not
    // in the language of the user.
    QString basic = GetBaseLanguageMessageText(QStringLiteral("rsAlapbeallitas"));
    if (basic.isEmpty())
        basic = Msg::rsAlapbeallitas.defaultText();
    const bool found = profiles.locate(QStringLiteral("MEGNEVEZES"), {basic});
    // An empty table gets its first profile even without the right, but then it is never posted:
    // btnRendbenClick() skips store() and cancels the edit.
    if (!found && profiles.isEmpty()) {
        profiles.append();
        profiles.fieldByName(QStringLiteral("SORSZAM")).setValue(1);
        profiles.fieldByName(QStringLiteral("MEGNEVEZES")).setValue(basic);
    } else if (mayEdit) {
        profiles.edit();
    }
    // Loading must not count as typing: without the flag the handler would trim the stored text
    // and write it back at once.
    m_trimmingMemo = true;
    DBMemo->setPlainText(profiles.isEmpty() && !profiles.isEditing()
                             ? QString()
                             : profiles.fieldByName(QStringLiteral("LEIRAS")).asString());
    m_trimmingMemo = false;
    DBMemo->setEnabled(mayEdit);
}

// Places everything by hand from top to bottom, `last` being the lower edge of the last placed
// group. It measures the texts and asks which groups are visible, so it has to run after both are
// settled.
void TAlapadatok::layoutGroups() {
    const int inner = kWidth - 2 * kMargin;
    const int groupInner = inner - 20;
    const int firstRow = 26; // below the group's title
    int top = kMargin;
    lblUdv->setGeometry(kMargin, top, inner, wrappedHeight(lblUdv, inner));
    top = lblUdv->geometry().bottom() + 1;

    // A label and its box on one row, the box right after the label's text; the right-hand pair of a
    // row ends at the group's inner edge.
    auto pair = [](QLabel* l, QWidget* box, int left, int y, int boxWidth) {
        const int width = l->sizeHint().width();
        l->setGeometry(left, y + 3, width, l->sizeHint().height());
        box->setGeometry(left + width + 6, y, boxWidth, box->sizeHint().height());
        return box->geometry().bottom() + 1;
    };

    // The invoice group: explanation, memo, prefix and opening number.
    gbxSzamlaBeallit->move(kMargin, top + 2);
    gbxSzamlaBeallit->setFixedWidth(inner);
    lblMagyarazat->setGeometry(10, firstRow, groupInner, wrappedHeight(lblMagyarazat, groupInner));
    const int memoTop = lblMagyarazat->geometry().bottom() + 1 + 2;
    const int memoHeight = DBMemo->fontMetrics().lineSpacing() * kMemoLines + 10;
    DBMemo->setGeometry(10, memoTop, groupInner, memoHeight);
    const int boxTop = memoTop + memoHeight + 9;
    auto rightPair = [&](QLabel* l, QWidget* box, int y, int boxWidth) {
        // The inner edge is at 10 + groupInner = 440. With a label 120 wide and a box of 60 the
        // pair starts at 440 - 120 - 6 - 60 = 254, the box at 380, and it ends at 440.
        return pair(l, box, 10 + groupInner - l->sizeHint().width() - 6 - boxWidth, y, boxWidth);
    };
    pair(lblSzlaElotag, SzlaElotag, 10, boxTop, 40);
    const int groupBottom = rightPair(lblNyitoSzamla, EditNyitoSzamla, boxTop, 60);
    gbxSzamlaBeallit->setFixedHeight(groupBottom + 10);
    int last = gbxSzamlaBeallit->y() + gbxSzamlaBeallit->height();

    // A hidden group leaves `last` untouched, so the next one moves up into its place without a
    // gap. isVisibleTo() gives the group's own state even if the dialog is not on screen yet.
    auto place = [&](QGroupBox* g, int contentBottom) {
        if (!g->isVisibleTo(this))
            return;
        g->setGeometry(kMargin, last + 6, inner, contentBottom + 10);
        last = g->y() + g->height();
    };
    place(gbxValutaBeallit, pair(lblValutanemek, cbxValutanemek, 10, firstRow, 220));
    pair(lblSzallElotag, SzallElotag, 10, firstRow, 40);
    place(gbxSzallevBeallit, rightPair(lblNyitoSzallito, EditNyitoSzallito, firstRow, 60));
    place(gbxKeszlKonyvBeallit, pair(lblSzamit, SzamitCombo, 10, firstRow, 200));
    int languageBottom = pair(lblNyelv, cbxNyelv, 10, firstRow, 180);
    pair(lblDBNyelv, cbxDBNyelv, 10, languageBottom + 4, 180);
    // The check box takes the row of the hidden database language pair: both start 4 below the
    // program language box.
    if (chkMagyarIlletoseg->isVisibleTo(gbxNyelvBeallit)) {
        chkMagyarIlletoseg->setGeometry(10, languageBottom + 4, groupInner,
                                        chkMagyarIlletoseg->sizeHint().height());
        languageBottom = chkMagyarIlletoseg->geometry().bottom() + 1;
    } else {
        languageBottom = 50;
    }
    place(gbxNyelvBeallit, languageBottom);

    const int buttonHeight = btnRendben->sizeHint().height();
    // Both buttons get the width of the wider one. At 110 wide the left one starts at 470 - 10 -
    // 220 - 6 = 234 and the right one at 350, which leaves the gap of 6 and the margin of 10.
    const int buttonWidth = std::max(btnRendben->sizeHint().width(), btnMegsem->sizeHint().width()) + 10;
    const int buttonsTop = last + 12;
    btnRendben->setGeometry(kWidth - kMargin - 2 * buttonWidth - 6, buttonsTop, buttonWidth, buttonHeight);
    btnMegsem->setGeometry(kWidth - kMargin - buttonWidth, buttonsTop, buttonWidth, buttonHeight);
    setFixedSize(kWidth, buttonsTop + int(2.7 * buttonHeight));
    CenterOnScreen(this);
}

// Fills the window anew from the stored settings each time it is shown. The order matters:
// captions are translated before the messages are loaded, the currency query is open before its
// box is filled, and the layout comes last.
void TAlapadatok::FormShow() {
    // 1.
    SzamitCombo->clear();
    // The box first gets the message keys, which TranslateStrings() replaces; the loop after it
    // gives the text to any key still standing there.
    for (const MessageConstant* key : kValuationKeys)
        SzamitCombo->addItem(key->key());
    TranslateComponent(this);
    LoadTexts();
    TranslateStrings(SzamitCombo);
    for (int i = 0; i < SzamitCombo->count(); ++i)
        if (SzamitCombo->itemText(i) == kValuationKeys[i]->key())
            SzamitCombo->setItemText(i, kValuationKeys[i]->text());
    // 2.
    for (QGroupBox* g :
         {gbxSzamlaBeallit, gbxValutaBeallit, gbxSzallevBeallit, gbxKeszlKonyvBeallit, gbxNyelvBeallit})
        g->setVisible(true);
    lblUdv->setText(msgUdvVUD + QLatin1Char('\n') + msgKezdetVUD);
    lblMagyarazat->setText(msgInfoVUD);
    gbxNyelvBeallit->setVisible(build::IsHungarianBuild());
    // 4.
    cbxNyelv->clear();
    cbxDBNyelv->clear();
    FillLanguageCombo(cbxNyelv);
    FillLanguageCombo(cbxDBNyelv);
    cbxDBNyelv->setCurrentIndex(
        GetLanguageIndex(ReadSystemSetting(QStringLiteral("Alapert_nyelv"), BaseLanguage())));
    cbxNyelv->setCurrentIndex(
        GetLanguageIndex(ReadRegistryString(kLanguageKey, kLanguageValue, BaseLanguage())));
    chkMagyarIlletoseg->setChecked(FlagTextToBool(
        ReadCompanySetting(QStringLiteral("Magyar illetoseg"),
                           build::IsHungarianBuild() ? QStringLiteral("1") : QStringLiteral("0"))));
    // 5.
    qryAlapValuta->close();
    qryAlapValuta->open();
    SegedMemory->close();
    SegedMemory->open();
    // Leaves exactly one row however often the window is shown, for the currency handler to edit.
    SegedMemory->emptyTable();
    SegedMemory->append();
    SegedMemory->post();
    // 6.
    const bool mayEdit = HasRight && HasRight(kRightCompany);
    prepareSupplierInformation(mayEdit);
    // 7.
    EditNyitoSzamla->setText(ReadCompanySetting(QStringLiteral("Nyito szamlaszam"), QStringLiteral("1")));
    SzlaElotag->setText(ReadCompanySetting(QStringLiteral("Szamlaszam elotag"), QString()));
    EditNyitoSzallito->setText(
        ReadCompanySetting(QStringLiteral("Nyito szallitolevel"), QStringLiteral("1")));
    SzallElotag->setText(
        ReadCompanySetting(QStringLiteral("Szallitolevel azonosito elotag"), QStringLiteral("SZ")));
    const QString method = GetValuationMethodDisplayText(
        ReadCompanySetting(QStringLiteral("Keszletertek szamitasa"), QString::fromUtf8(kValuationStored[0])));
    // findText() gives -1 for a text that is not in the box; that falls back to the first method,
    // "Nem számol".
    SzamitCombo->setCurrentIndex(std::max(0, SzamitCombo->findText(method)));
    // 8.
    const bool invoices = exists(QStringLiteral("select szamlaev from kimeno where szamlaev=%1 limit 1")
                                     .arg(QDate::currentDate().year()));
    for (QWidget* w : {static_cast<QWidget*>(EditNyitoSzamla), static_cast<QWidget*>(SzlaElotag),
                       static_cast<QWidget*>(chkMagyarIlletoseg)})
        w->setEnabled(mayEdit && !invoices);
    const bool deliveryNotes = exists(QStringLiteral("select sorszam from kszallito limit 1"));
    EditNyitoSzallito->setEnabled(mayEdit && !deliveryNotes);
    SzallElotag->setEnabled(mayEdit && !deliveryNotes);
    SzamitCombo->setEnabled(mayEdit && !exists(QStringLiteral("Select sorszam from konyv limit 1")));
    cbxValutanemek->setEnabled(mayEdit && NoDocumentsYet());
    // 9.
    cbxValutanemek->clear();
    const int language = CurrentLanguageNumber();
    // Language 1 and a language without a column of its own use plain LEIRAS; language 3, for
    // example, uses LEIRAS3 when the query has it.
    const QString column = language > 1 && qryAlapValuta->findField(QStringLiteral("LEIRAS%1").arg(language))
                               ? QStringLiteral("LEIRAS%1").arg(language)
                               : QStringLiteral("LEIRAS");
    const Field& code = qryAlapValuta->fieldByName(QStringLiteral("VALUTAKOD"));
    const Field& name = qryAlapValuta->fieldByName(column);
    // Adding the first item selects it and so runs the currency handler, which moves the current
    // record by locate(). valueAt() is given the row number, so the loop is not disturbed.
    for (int row = 0; row < qryAlapValuta->recordCount(); ++row)
        cbxValutanemek->addItem(qryAlapValuta->valueAt(row, name).toString().trimmed(),
                                qryAlapValuta->valueAt(row, code));
    cbxValutanemek->setMaxVisibleItems(std::clamp(cbxValutanemek->count(), 1, 10));
    const int stored =
        ReadCompanySetting(QStringLiteral("Alapertelmezett valuta"), QStringLiteral("1")).toInt();
    const int index = cbxValutanemek->findData(stored);
    if (index >= 0)
        cbxValutanemek->setCurrentIndex(index);
    // 10.
    cbxDBNyelv->setEnabled(CountRowsInAllCompanyYears());
    // 3.
    layoutGroups();
}

void TAlapadatok::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TAlapadatok::keyPressEvent(QKeyEvent* event) {
    // QDialog would answer Escape with a plain reject(); going through the button cancels the open
    // edit, closes the query and writes the "Varazslo" setting first.
    if (event->key() == Qt::Key_Escape) {
        btnMegsemClick();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        FormHelp();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAlapadatok::FormHelp() {
    ShowHelpPage(QStringLiteral("lapok_induloadatok.htm"));
}

void TAlapadatok::FormClose() {
    qryAlapValuta->close();
}

// Postponing writes "Varazslo" just as store() does, while a profile edit that is still open is
// dropped.
void TAlapadatok::btnMegsemClick() {
    WriteCompanySetting(QStringLiteral("Varazslo"), QStringLiteral("Igen"));
    if (m_dm.SzallitoTorzs.isEditing())
        m_dm.SzallitoTorzs.cancel();
    FormClose();
    done(mrCancel);
}

// Checks the prefixes before anything is written; a refusal puts the focus in the box concerned
// and leaves the window open. After the checks it stores what the user's rights allow and closes
// with mrOk, also when store() failed or the company right is missing, so mrOk says only that the
// window was confirmed.
void TAlapadatok::btnRendbenClick() {
    // 1. and 2.
    const QString invoicePrefix = SzlaElotag->text();
    const QString deliveryPrefix = SzallElotag->text();
    auto refuse = [](QLineEdit* box, const MessageText& message) {
        box->setFocus();
        ShowWarning(message);
    };
    // Letter case does not count, so "sz" and "SZ" clash. Two empty prefixes are caught here as
    // equal, so the next check refuses an empty delivery prefix only where the invoice prefix is
    // filled in.
    if (deliveryPrefix.toUpper() == invoicePrefix.toUpper()) {
        refuse(SzallElotag, MessageText::keyedText(QStringLiteral("msgElotagHiba"), msgElotagHiba));
        return;
    }
    if (deliveryPrefix.isEmpty()) {
        refuse(SzallElotag,
               MessageText::keyedText(QStringLiteral("msgElotagKarakterHiba"), msgElotagKarakterHiba));
        return;
    }
    if (invoicePrefix == QLatin1String("F_")) {
        refuse(SzlaElotag, Msg::MSG_KEZISZLA_ELOTAG_AZONOS_A_SZAMLAEVAL);
        return;
    }
    // 3. The boxes left now give their values.
    btnRendben->setFocus();
    EditNyitoSzamlaExit();
    EditNyitoSzallitoExit();
    // 4.
    if (HasRight && HasRight(kRightWorkstation))
        WriteRegistryString(kLanguageKey, kLanguageValue, MakeLanguageCode(cbxNyelv->currentIndex()));
    // 5.
    if (HasRight && HasRight(kRightCompany)) {
        try {
            store();
        } catch (const std::exception& e) {
            // The settings written so far stay; the user learns that the rest did not.
            ShowError(Msg::MSG_HIBA_X.arg(LoggedUserMessageText(e)));
        }
    } else {
        ShowNoRightMessage();
    }
    // 6.
    if (m_dm.SzallitoTorzs.isEditing())
        m_dm.SzallitoTorzs.cancel();
    m_dm.SzallitoTorzs.close();
    FormClose();
    done(mrOk);
}

void TAlapadatok::store() {
    if (m_dm.SzallitoTorzs.isEditing())
        m_dm.SzallitoTorzs.post();
    // With nothing selected the index is -1 and becomes 0, so "Nem számol" is stored and the array
    // is not read outside its bounds.
    const int method = std::clamp(SzamitCombo->currentIndex(), 0, 3);
    WriteCompanySetting(QStringLiteral("Keszletertek szamitasa"),
                        QString::fromUtf8(kValuationStored[method]));
    WriteCompanySetting(QStringLiteral("Nyito szamlaszam"), EditNyitoSzamla->text());
    WriteCompanySetting(QStringLiteral("Szamlaszam elotag"), SzlaElotag->text());
    WriteCompanySetting(QStringLiteral("Nyito szallitolevel"), EditNyitoSzallito->text());
    WriteCompanySetting(QStringLiteral("Szallitolevel azonosito elotag"), SzallElotag->text());
    WriteCompanySetting(QStringLiteral("Varazslo"), QStringLiteral("Igen"));
    WriteCompanySetting(QStringLiteral("Magyar illetoseg"), BoolToFlagText(chkMagyarIlletoseg->isChecked()));
    if (IsAdministrator && IsAdministrator() && cbxDBNyelv->currentIndex() >= 0)
        WriteSystemSetting(QStringLiteral("Alapert_nyelv"), MakeLanguageCode(cbxDBNyelv->currentIndex()));
    const int chosen = ChosenCurrency();
    // Documents may have been entered since the window opened, so the question is asked again. If
    // there are some, the stored currency stays: with 1 stored and 3 chosen the user gets the
    // warning and nothing is written.
    if (NoDocumentsYet()) {
        if (chosen > 0)
            WriteCompanySetting(QStringLiteral("Alapertelmezett valuta"), QString::number(chosen));
    } else if (chosen !=
               ReadCompanySetting(QStringLiteral("Alapertelmezett valuta"), QStringLiteral("1")).toInt()) {
        ShowWarning(Msg::MSG_NINCS_ALAPVALTAS);
    }
}

// The window exists only for this call, which hands back what the modal run returns; the two
// buttons end it with mrOk or mrCancel.
int RunInitialDataWizard(TCegesDM& dm, QWidget* parent) {
    TAlapadatok wizard(dm, parent);
    return modalRunner().runModal(wizard);
}

} // namespace cv
