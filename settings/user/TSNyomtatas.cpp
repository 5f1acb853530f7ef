// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/user/TSNyomtatas.h"

#include "platform/BuildConstants.h"
#include "printing/schemes/PrinterSchemes.h"
#include "settings/frame/SettingsModel.h"
#include "settings/frame/SettingsTexts.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace cv {

namespace {

// Lets the user choose a printer scheme for each of six document kinds and writes the choices once
// the settings are committed. One index from 0 to 5 links the table of kinds, the list from
// Combos() and the Remembered names, while the tag given to a combo is that index plus one.
// LoadPage fills the combos and records what they show, ShowPage refills them and selects the
// recorded names again, and a change by the user updates the record. SavePage passes a copy of the
// names to a step that runs after the commit.
struct SchemeKindRow {
    const QString& kind;
    bool text;
    TLapmeretOptions papers;
};

// The table is built on the first call, not at program start. The index is not checked, so callers
// must stay within 0 to 5.
const SchemeKindRow& row(int index) {
    using O = TLapmeretOption;
    static const SchemeKindRow rows[6] = {
        {SchemeKind::Szamla, true, {O::lmA4, O::lmLeporello}},
        {SchemeKind::Szallito, false, {O::lmA4, O::lmLeporello}},
        {SchemeKind::Bizonylat, false, {O::lmA4, O::lmLeporello}},
        {SchemeKind::HaziBizonylat, true, {O::lmA4, O::lmA5, O::lmLeporello, O::lmHarmadoltLeporello}},
        {SchemeKind::Karton, false, {O::lmA4, O::lmLeporello}},
        {SchemeKind::Arajanlat, false, {O::lmA4, O::lmLeporello}},
    };
    return rows[index];
}

} // namespace

TSNyomtatas::TSNyomtatas(QWidget* parent)
    : TSettingsPage(QStringLiteral("TSNyomtatas"), SettingsSection::User, parent) {
    QFormLayout* form = AddGroup(QStringLiteral("gbNyomtatasiSemak"), QStringLiteral("Nyomtatási sémák"));
    SzamlaSemaCombo =
        AddCombo(form, QStringLiteral("SzamlaSemaCombo"), QStringLiteral("Számla nyomtatási séma:"));
    SzallitoSemaCombo =
        AddCombo(form, QStringLiteral("SzallitoSemaCombo"), QStringLiteral("Szállítólevél nyomtatási séma:"));
    BizonylatSemaCombo = AddCombo(form, QStringLiteral("BizonylatSemaCombo"),
                                  QStringLiteral("Raktárbizonylat nyomtatási séma:"));
    HaziBizonylatSemaCombo = AddCombo(form, QStringLiteral("HaziBizonylatSemaCombo"),
                                      QStringLiteral("Házipénztár-bizonylat (kapcsolat) nyomtatási séma:"));
    KartonSemaCombo = AddCombo(form, QStringLiteral("KartonSemaCombo"),
                               QStringLiteral("Raktári nyilvántartó karton nyomtatási séma:"));
    AjanlatSemaCombo = AddCombo(form, QStringLiteral("AjanlatSemaCombo"),
                                QStringLiteral("Árajánlat, visszaigazolás, megrendelés nyomtatási séma:"));
    lblNyomtatasLeiras = AddText(QStringLiteral("lblNyomtatasLeiras"),
                                 SettingsDefaultText(QStringLiteral("msgNyomtatasLeiras")));
    m_body->addStretch();
    const QList<QComboBox*> combos = Combos();
    for (int i = 0; i < combos.size(); ++i) {
        // The tag counts from 1, so the invoice combo has tag 1 and the offer combo tag 6. The
        // connection below captures i by value and passes the same number.
        combos[i]->setProperty("Tag", i + 1);
        combos[i]->setMinimumWidth(200);
        combos[i]->installEventFilter(this);
        connect(combos[i], &QComboBox::currentIndexChanged, this,
                [this, i] { SzamlaSemaComboChange(i + 1); });
    }
}

// The order must match the rows of the table, since the position alone decides which kind a combo
// stands for.
QList<QComboBox*> TSNyomtatas::Combos() const {
    return {SzamlaSemaCombo,        SzallitoSemaCombo, BizonylatSemaCombo,
            HaziBizonylatSemaCombo, KartonSemaCombo,   AjanlatSemaCombo};
}

void TSNyomtatas::LoadPage(SettingsContext&) {
    lblNyomtatasLeiras->setText(SettingsText(QStringLiteral("msgNyomtatasLeiras")));
    const QString program = build::ProgramIdentifier();
    const QList<QComboBox*> combos = Combos();
    // Filling a combo changes its current index and so fires the change handler. The flag silences
    // it, and the loop records the resulting text itself.
    m_filling = true;
    for (int i = 0; i < combos.size(); ++i) {
        FillPrinterSchemeCombo(program, combos[i], row(i).kind, row(i).papers, row(i).text);
        Remembered[size_t(i)] = combos[i]->currentText();
    }
    m_filling = false;
}

void TSNyomtatas::FillPrinterSchemeCombos() {
    const QString program = build::ProgramIdentifier();
    const QList<QComboBox*> combos = Combos();
    m_filling = true;
    for (int i = 0; i < combos.size(); ++i) {
        FillPrinterSchemeCombo(program, combos[i], row(i).kind, row(i).papers, row(i).text);
        // The remembered name is chosen within the combo's own list; a name it does not list leaves the
        // combo as the scheme service set it.
        const int index = Remembered[size_t(i)].isEmpty() ? -1 : combos[i]->findText(Remembered[size_t(i)]);
        // An empty remembered name means the user cleared the choice, so index -1 is set and the
        // combo is cleared again after the refill.
        if (index >= 0 || Remembered[size_t(i)].isEmpty())
            combos[i]->setCurrentIndex(index);
    }
    m_filling = false;
}

// Choices not yet saved survive the refill, because the selection comes from Remembered.
void TSNyomtatas::ShowPage(SettingsContext&, const QString&) {
    FillPrinterSchemeCombos();
}

void TSNyomtatas::SzamlaSemaComboChange(int tag) {
    if (m_filling || tag < 1 || tag > 6)
        return;
    // Tag 4 updates Remembered[3]. A cleared combo gives an empty text, which is kept as the
    // cleared choice.
    Remembered[size_t(tag - 1)] = Combos().at(tag - 1)->currentText();
}

void TSNyomtatas::SavePage(SettingsContext& c) {
    if (!c.userRight)
        return;
    // The names are copied and the step does not capture the page, so later edits, or the page
    // being destroyed, cannot affect what is written.
    const std::array<QString, 6> names = Remembered;
    c.model.AddAfterCommit([names] {
        const QString program = build::ProgramIdentifier();
        for (int i = 0; i < 6; ++i)
            WriteDocumentPrinterScheme(program, row(i).kind, names[size_t(i)]);
    });
}

bool TSNyomtatas::eventFilter(QObject* watched, QEvent* event) {
    // Backspace clears the choice: the document prints graphically on A4 paper.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace)
        if (auto* combo = qobject_cast<QComboBox*>(watched); combo && Combos().contains(combo)) {
            // Index -1 fires the change handler, which empties the remembered name. Returning true
            // then stops the key from reaching the combo.
            combo->setCurrentIndex(-1);
            return true;
        }
    return TSettingsPage::eventFilter(watched, event);
}

} // namespace cv
