// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/dunning/TDunningListaSzurForm.h"

#include "common/LanguageFormats.h"
#include "common/NumberEntry.h"
#include "common/WindowHelpers.h"
#include "modules/dunning/DunningRoutines.h"
#include "modules/dunning/DunningWindowTexts.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <cmath>

namespace dunning {

namespace {

// Stands for "no date" in the optional date edits: NewOptionalDateEdit makes it the lowest date,
// SetOptionalDate writes it, and OptionalDate turns it back into an invalid QDate. The three must
// share one value, or an empty bound would be read as a real date.
const QDate kNoDate(1899, 12, 30);

// Maps a box to the record's number: ticked 1, unticked 0, grey 2. setState is the inverse, so
// both mappings have to change together.
int stateOf(const QCheckBox* box) {
    switch (box->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::Unchecked:
        return 0;
    default:
        return 2;
    }
}

void setState(QCheckBox* box, int state) {
    // A number other than 0 and 1 shows grey; a 5 in the record, for example, would come back from
    // stateOf as 2.
    box->setCheckState(state == 1 ? Qt::Checked : state == 0 ? Qt::Unchecked : Qt::PartiallyChecked);
}

QCheckBox* triState(const QString& name, const QString& caption, QWidget* parent) {
    auto* box = new QCheckBox(parent);
    SetupCaption(box, name, caption);
    // Lets a click reach grey; a two-state box filled with 0 or 1 would only switch between ticked
    // and unticked.
    box->setTristate(true);
    return box;
}

QLabel* caption(const QString& name, const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(parent);
    SetupCaption(label, name, text);
    // The buddy gives an & mnemonic in the label its target: Alt with that letter moves the focus
    // to the edit.
    label->setBuddy(buddy);
    return label;
}

// The number of a bound edit; 0 when it is empty.
int boundOf(const QLineEdit* edit) {
    double value = 0;
    // Accepts whole numbers from 1 to the largest 32-bit int, so the cast below cannot overflow or
    // cut off a fraction. 12 passes, while 12.5 differs from its floor 12 and gives 0, as do 0,
    // negative numbers and text that does not parse.
    if (!cv::ParseTypedNumber(edit->text().trimmed(), value) || !std::isfinite(value) || value < 1 ||
        value > 2147483647.0 || value != std::floor(value))
        return 0;
    return int(value);
}

} // namespace

QDateEdit* NewOptionalDateEdit(const QString& name, QWidget* parent) {
    auto* d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    cv::SetDateEditFormat(d);
    d->setMinimumDate(kNoDate);
    // Qt shows this text instead of the date while the edit stands at its minimum, which is why
    // kNoDate is set as the minimum first. It is a blank because Qt takes an empty special text as
    // none and would show the date itself.
    d->setSpecialValueText(QStringLiteral(" "));
    d->setDate(kNoDate);
    return d;
}

// The counterpart of SetOptionalDate. Callers test the result with isValid() and never see
// kNoDate.
QDate OptionalDate(const QDateEdit* edit) {
    return edit->date() == kNoDate ? QDate() : edit->date();
}

void SetOptionalDate(QDateEdit* edit, const QDate& date) {
    edit->setDate(date.isValid() ? date : kNoDate);
}

// Only builds the controls; showEvent fills them. The connection and the record are kept as
// references, so both must outlive the dialog, and the record is written to in
// ControlsToFilterData alone.
TDunningListaSzurForm::TDunningListaSzurForm(cv::DbConnection& connection,
                                             TFizetesiFelszolitasokListaSzuresFormSzuroAdatok& record,
                                             QWidget* parent)
    : QDialog(parent)
    , m_connection(connection)
    , m_record(record) {
    SetupCaption(this, QStringLiteral("TDunningListaSzurForm"), QStringLiteral("Szűrés"));
    InstallHelpTopic(this, QStringLiteral("lapok_dunningmegtekintes.htm"));

    auto* gbStatusz = new QGroupBox(this);
    SetupCaption(gbStatusz, QStringLiteral("gbStatusz"), QStringLiteral("Státusz"));
    cbErvenyben = triState(QStringLiteral("cbErvenyben"), QStringLiteral("Érvényben"), gbStatusz);
    cbRontott = triState(QStringLiteral("cbRontott"), QStringLiteral("Rontott"), gbStatusz);
    auto* statusLayout = new QHBoxLayout(gbStatusz);
    statusLayout->addWidget(cbErvenyben);
    statusLayout->addWidget(cbRontott);
    statusLayout->addStretch();

    auto* gbKelt = new QGroupBox(this);
    SetupCaption(gbKelt, QStringLiteral("gbKelt"), QStringLiteral("Kelt"));
    deKeltTol = NewOptionalDateEdit(QStringLiteral("deKeltTol"), gbKelt);
    deKeltIg = NewOptionalDateEdit(QStringLiteral("deKeltIg"), gbKelt);
    auto* keltLayout = new QHBoxLayout(gbKelt);
    cv::AddRange(keltLayout, deKeltTol,
                 caption(QStringLiteral("lblKeltTol"), QStringLiteral("-tól"), deKeltTol, gbKelt), deKeltIg,
                 caption(QStringLiteral("lblKeltIg"), QStringLiteral("-ig"), deKeltIg, gbKelt));
    keltLayout->addStretch();

    gbNyomtatva = new QGroupBox(this);
    gbNyomtatva->setObjectName(QStringLiteral("gbNyomtatva"));
    cbNyomtatva = triState(QStringLiteral("cbNyomtatva"), QStringLiteral("Ny&omtatva"), gbNyomtatva);
    deNyomtatvaTol = NewOptionalDateEdit(QStringLiteral("deNyomtatvaTol"), gbNyomtatva);
    deNyomtatvaIg = NewOptionalDateEdit(QStringLiteral("deNyomtatvaIg"), gbNyomtatva);
    auto* printLayout = new QVBoxLayout(gbNyomtatva);
    printLayout->addWidget(cbNyomtatva);
    auto* printDates = new QHBoxLayout;
    cv::AddRange(
        printDates, deNyomtatvaTol,
        caption(QStringLiteral("lblNyomtatvaTol"), QStringLiteral("-tól"), deNyomtatvaTol, gbNyomtatva),
        deNyomtatvaIg,
        caption(QStringLiteral("lblNyomtatvaIg"), QStringLiteral("-ig"), deNyomtatvaIg, gbNyomtatva));
    printDates->addStretch();
    printLayout->addLayout(printDates);

    auto* gbSorszam = new QGroupBox(this);
    SetupCaption(gbSorszam, QStringLiteral("gbSorszam"), QStringLiteral("&Sorszám"));
    edSorszamTol = new QLineEdit(gbSorszam);
    edSorszamTol->setObjectName(QStringLiteral("edSorszamTol"));
    edSorszamIg = new QLineEdit(gbSorszam);
    edSorszamIg->setObjectName(QStringLiteral("edSorszamIg"));
    auto* numberLayout = new QHBoxLayout(gbSorszam);
    cv::AddRange(numberLayout, edSorszamTol,
                 caption(QStringLiteral("lblSorszamTol"), QStringLiteral("-tól"), edSorszamTol, gbSorszam),
                 edSorszamIg,
                 caption(QStringLiteral("lblSorszamIg"), QStringLiteral("-ig"), edSorszamIg, gbSorszam));
    numberLayout->addStretch();

    lcbSablon = new QComboBox(this);
    lcbSablon->setObjectName(QStringLiteral("lcbSablon"));
    lcbSablon->setMinimumContentsLength(30);
    lcbUgyfel = new QComboBox(this);
    lcbUgyfel->setObjectName(QStringLiteral("lcbUgyfel"));
    lcbUgyfel->setEditable(true);
    // The user may type a name that is not in the list; NoInsert keeps Enter from adding it as a
    // new entry.
    lcbUgyfel->setInsertPolicy(QComboBox::NoInsert);
    lcbUgyfel->setMinimumContentsLength(30);
    edSzamlaszam = new QLineEdit(this);
    edSzamlaszam->setObjectName(QStringLiteral("edSzamlaszam"));
    auto* choices = new QFormLayout;
    choices->addRow(caption(QStringLiteral("lblSablon"), QStringLiteral("&Levélsablon"), lcbSablon, this),
                    lcbSablon);
    choices->addRow(caption(QStringLiteral("lblUgyfel"), QStringLiteral("Ü&gyfél"), lcbUgyfel, this),
                    lcbUgyfel);
    choices->addRow(
        caption(QStringLiteral("lblSzamlaszam"), QStringLiteral("Szá&mlaszám"), edSzamlaszam, this),
        edSzamlaszam);

    btnOK = new QPushButton(this);
    SetupCaption(btnOK, QStringLiteral("btnOK"), QStringLiteral("O&K"));
    btnOK->setDefault(true);
    btnTeljesLista = new QPushButton(this);
    SetupCaption(btnTeljesLista, QStringLiteral("btnTeljesLista"), QStringLiteral("&Teljes lista"));
    btnMegse = new QPushButton(this);
    SetupCaption(btnMegse, QStringLiteral("btnMegse"), QStringLiteral("&Mégse"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnTeljesLista);
    buttons->addWidget(btnMegse);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbStatusz);
    layout->addWidget(gbKelt);
    layout->addWidget(gbNyomtatva);
    layout->addWidget(gbSorszam);
    layout->addLayout(choices);
    layout->addLayout(buttons);

    // Routes the keys of these controls through eventFilter first, where Backspace and Delete can
    // empty a date or the template choice.
    for (QDateEdit* d : {deKeltTol, deKeltIg, deNyomtatvaTol, deNyomtatvaIg})
        d->installEventFilter(this);
    lcbSablon->installEventFilter(this);
    lcbUgyfel->installEventFilter(this);
    connect(cbNyomtatva, &QCheckBox::stateChanged, this, [this] { updatePrintDates(); });
    // Checked when the edit is left or Enter is pressed, not at each keystroke, so a half-typed
    // number is not wiped.
    connect(edSorszamTol, &QLineEdit::editingFinished, this, [this] { checkNumber(edSorszamTol); });
    connect(edSorszamIg, &QLineEdit::editingFinished, this, [this] { checkNumber(edSorszamIg); });
    // The one path that writes the controls into the record. The copy comes before done(), so the
    // caller finds the new filter in the record as soon as the dialog returns mrOk.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        ControlsToFilterData();
        done(cv::mrOk);
    });
    // Closes without reading the controls: the record still holds its former filter when the
    // caller receives mrAll.
    connect(btnTeljesLista, &QPushButton::clicked, this, [this] { done(cv::mrAll); });
    connect(btnMegse, &QPushButton::clicked, this, &QDialog::reject);
}

// Refills both lists from the database. Entry 0 is blank in each, and other methods rely on that
// for the templates: index 0 there means "no template chosen".
void TDunningListaSzurForm::fillChoices() {
    lcbSablon->clear();
    lcbSablon->addItem(QString(), QString());
    QSqlQuery t = m_connection.exec(
        QStringLiteral("SELECT sorszam, megnevezes FROM dunning_sablon ORDER BY megnevezes"));
    // The name is shown and the number travels as the entry's data, in text form, because
    // FilterDataToControls looks it up with the record's SablonKod.
    while (t.next())
        lcbSablon->addItem(t.value(1).toString(), t.value(0).toString());
    lcbUgyfel->clear();
    lcbUgyfel->addItem(QString());
    QSqlQuery c = m_connection.exec(
        QStringLiteral("SELECT DISTINCT cimzett_nev FROM dunning_fejlec ORDER BY cimzett_nev"));
    while (c.next())
        lcbUgyfel->addItem(c.value(0).toString());
}

// The lists are filled first, since the template can only be selected once its entry exists.
void TDunningListaSzurForm::FilterDataToControls() {
    fillChoices();
    setState(cbErvenyben, m_record.Ervenyben);
    setState(cbRontott, m_record.Rontott);
    setState(cbNyomtatva, m_record.Nyomtatva);
    SetOptionalDate(deKeltTol, m_record.KeltNyito);
    SetOptionalDate(deKeltIg, m_record.KeltZaro);
    SetOptionalDate(deNyomtatvaTol, m_record.NyomtatvaNyito);
    SetOptionalDate(deNyomtatvaIg, m_record.NyomtatvaZaro);
    edSorszamTol->setText(m_record.SorszamNyito > 0 ? QString::number(m_record.SorszamNyito) : QString());
    edSorszamIg->setText(m_record.SorszamZaro > 0 ? QString::number(m_record.SorszamZaro) : QString());
    // findData gives -1 for a template that is no longer in the list; max turns that into entry 0,
    // the blank one.
    lcbSablon->setCurrentIndex(std::max(0, lcbSablon->findData(m_record.SablonKod)));
    // Set as text, not by index, so a name that is absent from the list still appears.
    lcbUgyfel->setEditText(m_record.UgyfelNev);
    edSzamlaszam->setText(m_record.Szamlaszam);
    // Called explicitly because stateChanged is only emitted on a change: a box already unticked
    // and set to 0 again sends no signal, and the dates would stay enabled.
    updatePrintDates();
}

void TDunningListaSzurForm::ControlsToFilterData() {
    m_record.Ervenyben = stateOf(cbErvenyben);
    m_record.Rontott = stateOf(cbRontott);
    m_record.Nyomtatva = stateOf(cbNyomtatva);
    m_record.KeltNyito = OptionalDate(deKeltTol);
    m_record.KeltZaro = OptionalDate(deKeltIg);
    // A disabled date edit keeps its date, so these bounds are stored whatever the state of
    // cbNyomtatva.
    m_record.NyomtatvaNyito = OptionalDate(deNyomtatvaTol);
    m_record.NyomtatvaZaro = OptionalDate(deNyomtatvaIg);
    m_record.SorszamNyito = boundOf(edSorszamTol);
    m_record.SorszamZaro = boundOf(edSorszamIg);
    m_record.SablonKod = lcbSablon->currentData().toString();
    // Entry 0 carries no name, so the name stays empty together with the code.
    m_record.SablonNev = lcbSablon->currentIndex() > 0 ? lcbSablon->currentText() : QString();
    m_record.UgyfelNev = lcbUgyfel->currentText().trimmed();
    m_record.Szamlaszam = edSzamlaszam->text().trimmed();
}

void TDunningListaSzurForm::updatePrintDates() {
    // Grey counts as off here too; just the ticked state opens the printing dates.
    const bool on = cbNyomtatva->checkState() == Qt::Checked;
    deNyomtatvaTol->setEnabled(on);
    deNyomtatvaIg->setEnabled(on);
}

void TDunningListaSzurForm::checkNumber(QLineEdit* edit) {
    // Empties an entry that boundOf would read as 0, so the user sees that it sets no bound. An
    // edit that is already empty is left alone.
    if (!edit->text().trimmed().isEmpty() && boundOf(edit) == 0)
        edit->clear();
}

bool TDunningListaSzurForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
            // The whole date goes at once, and returning true keeps the key from the edit, which
            // would otherwise delete within a date section. The customer box has no branch here,
            // so there the keys edit the typed name as usual.
            if (auto* date = qobject_cast<QDateEdit*>(watched)) {
                SetOptionalDate(date, QDate());
                return true;
            }
            if (watched == lcbSablon) {
                lcbSablon->setCurrentIndex(0);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TDunningListaSzurForm::showEvent(QShowEvent* event) {
    TranslateModuleForm(this);
    // Runs at each show, so entries given up with a cancel are replaced by the record's values and
    // the choices are current.
    FilterDataToControls();
    QDialog::showEvent(event);
}

} // namespace dunning
