// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/journal/TNaploSzuresForm.h"

#include "common/LanguageFormats.h"
#include "modules/journal/JournalTexts.h"
#include "platform/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace journal {

namespace {

// Edits the filter of the event list. Setup lends the dialog a session, which supplies the events
// and users to choose from, and a filter record, which is both the starting state and the place
// for the result. Showing the dialog copies the record into the controls; only OK copies the
// controls back, so cancelling leaves the record as it was. The button for the full list also
// leaves it alone and reports the choice through its own result code.
const QString kWindow = QStringLiteral("TNaploSzuresForm");
// The first real date. The edits themselves go down one day further, to kNoDate, so code that
// reads or sets them has to compare with this limit.
const QDate kFirstDate(1980, 1, 1);
const QDate kLastDate(2079, 6, 6);
// The day before the allowed range stands for "no date": the edit shows it empty.
const QDate kNoDate(1979, 12, 31);

QDateEdit* dateEdit(QWidget* parent, const QString& name) {
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(name);
    edit->setCalendarPopup(true);
    cv::SetDateEditFormat(edit);
    // The range must begin exactly at kNoDate, because Qt shows the special text only when the
    // value equals the minimum.
    edit->setDateRange(kNoDate, kLastDate);
    // A blank, not an empty string: an empty special text turns the feature off in Qt, and the
    // edit would show the date 1979-12-31.
    edit->setSpecialValueText(QStringLiteral(" "));
    edit->setDate(kNoDate);
    return edit;
}

void setDate(QDateEdit* edit, const QDateTime& value) {
    // An invalid value or one before 1980 is shown as "no date". A date past kLastDate is left to
    // the edit's own range.
    edit->setDate(value.isValid() && value.date() >= kFirstDate ? value.date() : kNoDate);
}

// The reverse of setDate: kNoDate comes back as a null QDate, which FromDate and ToDate turn into
// a null time, that is, no limit on that side.
QDate dateOf(const QDateEdit* edit) {
    return edit->date() < kFirstDate ? QDate() : edit->date();
}

} // namespace

// Members are initialised in the order in which the class declares them, so each group box has to
// be declared before the check boxes, labels and date edits that take it as parent.
TNaploSzuresForm::TNaploSzuresForm(QWidget* parent)
    : QDialog(parent)
    , gbEsemenyTipusok(new QGroupBox(this))
    , cbSikeres(new QCheckBox(gbEsemenyTipusok))
    , cbSikertelen(new QCheckBox(gbEsemenyTipusok))
    , gbIdopont(new QGroupBox(this))
    , lblNyito(new QLabel(gbIdopont))
    , dtNyito(dateEdit(gbIdopont, QStringLiteral("dtNyito")))
    , lblZaro(new QLabel(gbIdopont))
    , dtZaro(dateEdit(gbIdopont, QStringLiteral("dtZaro")))
    , lblEsemenyek(new QLabel(this))
    , clbEsemenyek(new QListWidget(this))
    , lblHivSzam(new QLabel(this))
    , edtHivSzam(new QLineEdit(this))
    , lblFelhasznalo(new QLabel(this))
    , cbFelhasznalo(new QComboBox(this))
    , lblMunkaallomas(new QLabel(this))
    , edtMunkaallomas(new QLineEdit(this))
    , btnOK(new QPushButton(this))
    , btnMegse(new QPushButton(this))
    , btnTeljesLista(new QPushButton(this)) {
    SetupCaption(this, kWindow, kWindow);
    InstallHelpTopic(this, QStringLiteral("Lapok\\EsemenynaploSzures.htm"));
    for (auto [component, name] :
         std::initializer_list<std::pair<QObject*, const char*>>{{gbEsemenyTipusok, "gbEsemenyTipusok"},
                                                                 {cbSikeres, "cbSikeres"},
                                                                 {cbSikertelen, "cbSikertelen"},
                                                                 {gbIdopont, "gbIdopont"},
                                                                 {lblNyito, "lblNyito"},
                                                                 {lblZaro, "lblZaro"},
                                                                 {lblEsemenyek, "lblEsemenyek"},
                                                                 {lblHivSzam, "lblHivSzam"},
                                                                 {lblFelhasznalo, "lblFelhasznalo"},
                                                                 {lblMunkaallomas, "lblMunkaallomas"},
                                                                 {btnOK, "btnOK"},
                                                                 {btnMegse, "btnMegse"},
                                                                 {btnTeljesLista, "btnTeljesLista"}})
        SetupCaption(component, kWindow, QString::fromLatin1(name));
    clbEsemenyek->setObjectName(QStringLiteral("clbEsemenyek"));
    edtHivSzam->setObjectName(QStringLiteral("edtHivSzam"));
    cbFelhasznalo->setObjectName(QStringLiteral("cbFelhasznalo"));
    edtMunkaallomas->setObjectName(QStringLiteral("edtMunkaallomas"));
    lblNyito->setBuddy(dtNyito);
    lblZaro->setBuddy(dtZaro);
    lblEsemenyek->setBuddy(clbEsemenyek);
    lblHivSzam->setBuddy(edtHivSzam);
    lblFelhasznalo->setBuddy(cbFelhasznalo);
    lblMunkaallomas->setBuddy(edtMunkaallomas);
    // Needed for eventFilter to see the Backspace key before the combo box does.
    cbFelhasznalo->installEventFilter(this);
    btnOK->setDefault(true);

    auto* types = new QHBoxLayout(gbEsemenyTipusok);
    types->addWidget(cbSikeres);
    types->addWidget(cbSikertelen);
    auto* period = new QGridLayout(gbIdopont);
    period->addWidget(lblNyito, 0, 0);
    period->addWidget(dtNyito, 0, 1);
    period->addWidget(lblZaro, 1, 0);
    period->addWidget(dtZaro, 1, 1);
    auto* fields = new QGridLayout;
    fields->addWidget(lblHivSzam, 0, 0);
    fields->addWidget(edtHivSzam, 0, 1);
    fields->addWidget(lblFelhasznalo, 1, 0);
    fields->addWidget(cbFelhasznalo, 1, 1);
    fields->addWidget(lblMunkaallomas, 2, 0);
    fields->addWidget(edtMunkaallomas, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnTeljesLista);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnMegse);
    auto* top = new QHBoxLayout;
    top->addWidget(gbEsemenyTipusok);
    top->addWidget(gbIdopont);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lblEsemenyek);
    layout->addWidget(clbEsemenyek, 1);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    resize(520, 520);

    // These handlers also run when FormShow sets the boxes from code, which is why it has to set
    // them in a particular order.
    connect(cbSikeres, &QCheckBox::toggled, this, [this] { keepOneType(cbSikeres); });
    connect(cbSikertelen, &QCheckBox::toggled, this, [this] { keepOneType(cbSikertelen); });
    connect(btnOK, &QPushButton::clicked, this, &TNaploSzuresForm::btnOKClick);
    connect(btnTeljesLista, &QPushButton::clicked, this, &TNaploSzuresForm::btnTeljesListaClick);
    connect(btnMegse, &QPushButton::clicked, this, &QDialog::reject);
}

void TNaploSzuresForm::Setup(NaploSession* session, TNaploSzuresFormSzuroAdatok* record) {
    // Both pointers are borrowed and must stay valid until the dialog closes; FormShow does
    // nothing if either is null.
    m_session = session;
    m_record = record;
}

QDateTime TNaploSzuresForm::FromDate(const QDate& date) {
    // The period covers whole days at both ends: 5 March as start and end runs from 00:00:00.000
    // to 23:59:59.999 of that day.
    return date.isValid() ? QDateTime(date, QTime(0, 0, 0)) : QDateTime();
}

QDateTime TNaploSzuresForm::ToDate(const QDate& date) {
    return date.isValid() ? QDateTime(date, QTime(23, 59, 59, 999)) : QDateTime();
}

void TNaploSzuresForm::keepOneType(QCheckBox* changed) {
    // Unticking the last ticked box ticks it again. That fires toggled once more, but then one box
    // is ticked and the call ends without a further change.
    if (!cbSikeres->isChecked() && !cbSikertelen->isChecked())
        changed->setChecked(true);
}

void TNaploSzuresForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

bool TNaploSzuresForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cbFelhasznalo && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace) {
        // Backspace chooses the empty first row, meaning no user; returning true keeps the key
        // from the combo box.
        cbFelhasznalo->setCurrentIndex(0);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TNaploSzuresForm::FormShow() {
    if (!m_session || !m_record)
        return;
    clbEsemenyek->clear();
    const QList<int> ticked = m_record->Codes();
    for (const NaploEsemeny& e : m_session->VisibleEvents()) {
        auto* item = new QListWidgetItem(e.megnevezes, clbEsemenyek);
        // The code travels with the item, since btnOKClick builds the filter from the items and
        // not from the session.
        item->setData(Qt::UserRole, e.kod);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(ticked.contains(e.kod) ? Qt::Checked : Qt::Unchecked);
    }
    cbFelhasznalo->clear();
    // The empty row must stay at index 0: the Backspace key and the fallback for an unknown user
    // both select it by that index.
    cbFelhasznalo->addItem(QString(), QString());
    // The id is stored as upper-case text in braces. findData below compares text exactly, so the
    // record must hold the id in this same form, as btnOKClick writes it.
    for (const NaploFelhasznalo& u : m_session->Users())
        cbFelhasznalo->addItem(u.username, u.id.toString(QUuid::WithBraces).toUpper());
    // One of the two stays ticked: the second is set first when the first will be cleared.
    cbSikertelen->setChecked(m_record->Sikertelen || !m_record->Sikeres);
    cbSikeres->setChecked(m_record->Sikeres);
    // Repeated because keepOneType may have undone the first call. If only cbSikertelen was ticked
    // and the record wants only Sikeres, the first call clears it, leaves both empty and gets it
    // ticked again; once cbSikeres is on, this call can clear it. A record with neither set shows
    // cbSikertelen ticked.
    cbSikertelen->setChecked(m_record->Sikertelen || !m_record->Sikeres);
    setDate(dtNyito, m_record->Tol);
    setDate(dtZaro, m_record->Ig);
    edtHivSzam->setText(m_record->Bizonylatszam);
    edtMunkaallomas->setText(m_record->Munkaallomas);
    const int user = m_record->FelhasznaloId.isEmpty() ? 0 : cbFelhasznalo->findData(m_record->FelhasznaloId);
    // findData gives -1 for a user who is not in the list, which falls back to the empty row.
    cbFelhasznalo->setCurrentIndex(std::max(user, 0));
    btnOK->setFocus();
}

void TNaploSzuresForm::btnOKClick() {
    if (m_record) {
        TNaploSzuresFormSzuroAdatok& r = *m_record;
        r.Sikeres = cbSikeres->isChecked();
        r.Sikertelen = cbSikertelen->isChecked();
        // An empty date edit stores a null time in the record.
        r.Tol = FromDate(dateOf(dtNyito));
        r.Ig = ToDate(dateOf(dtZaro));
        r.Bizonylatszam = edtHivSzam->text().trimmed();
        r.Munkaallomas = edtMunkaallomas->text().trimmed();
        r.FelhasznaloId = cbFelhasznalo->currentData().toString();
        // The name is kept only together with an id, so the empty row clears both.
        r.FelhasznaloNev = r.FelhasznaloId.isEmpty() ? QString() : cbFelhasznalo->currentText();
        QStringList codes;
        // The record may still hold the names of an earlier filter, and the loop only appends.
        r.EsemenyNevek.clear();
        // Codes and names are collected in list order, so they match position by position. Codes
        // in the old record that had no item in the list are not carried over.
        for (int i = 0; i < clbEsemenyek->count(); ++i) {
            const QListWidgetItem* item = clbEsemenyek->item(i);
            if (item->checkState() != Qt::Checked)
                continue;
            codes << QString::number(item->data(Qt::UserRole).toInt());
            r.EsemenyNevek << item->text();
        }
        // Ticked codes 3 and 17 give "(3, 17)". With nothing ticked the text is empty instead of a
        // bare pair of brackets.
        r.EsemenyLista = codes.isEmpty()
                             ? QString()
                             : QLatin1Char('(') + codes.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    done(cv::mrOk);
}

void TNaploSzuresForm::btnTeljesListaClick() {
    // The record is not reset here, so the caller has to tell mrAll from mrOk.
    done(cv::mrAll);
}

} // namespace journal
