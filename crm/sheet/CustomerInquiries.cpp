// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/sheet/CustomerInquiries.h"

#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "crm/inquiries/InquiryListQuery.h"
#include "crm/shared/CrmFormTexts.h"
#include "crm/shared/CrmPermissions.h"

namespace cv {

namespace {

// Lists one customer's inquiries in a sortable dataset, remembers the chosen sort order and
// deletes single inquiries. One field table drives the list: the constructor builds the dataset's
// fields from it, SortChoices turns the visible ones into sort entries, and Load accepts only its
// names as a sort column. StoredChoice and ChoiceAfterTitleClick return positions in the list they
// are given, so the caller must look the result up in that same list and pass the entry's field
// and direction to Load. Delete works on the database and leaves the dataset alone, so the list
// changes only at the next Load.
struct InquiryField {
    const char* name;
    FieldType type;
    int size;
    const char* label;
    bool shown;
};

// The order here is also the order of the sort choices. Each name must match a column of the inner
// SELECT in Load, because the same name is used for the dataset field and in ORDER BY. The empty
// label of KAPCSTARTO never reaches the sort choices, since that field is hidden.
const InquiryField kFields[] = {
    {"KOD", FieldType::Integer, 0, "Kód", true},
    {"STATUSZ", FieldType::Integer, 0, "Státuszkód", false},
    {"STATUSZNEV", FieldType::String, 50, "Státusz", true},
    {"IRANY", FieldType::Integer, 0, "Iránykód", false},
    {"IRANYNEV", FieldType::String, 50, "Irány", true},
    {"UGYINTEZO", FieldType::Integer, 0, "Ügyintézőkód", false},
    {"UGYINTEZONEV", FieldType::String, 100, "Kapcsolattartó", true},
    {"KOZEG", FieldType::Integer, 0, "Közegkód", false},
    {"KOZEGNEV", FieldType::String, 50, "Közeg", true},
    {"KEZDOIDOPONT", FieldType::DateTime, 0, "Kezdőidőpont", true},
    {"ZAROIDOPONT", FieldType::DateTime, 0, "Záróidőpont", true},
    {"EREDMENY", FieldType::Integer, 0, "Eredménykód", false},
    {"EREDMENYNEV", FieldType::String, 100, "Eredmény", true},
    {"BIZONYLATSZAM", FieldType::String, 20, "Bizonylatszám", true},
    {"BIZONYLATTIPUS", FieldType::String, 1, "Bizonylattípus kód", false},
    {"BIZONYLATTIPUSNEV", FieldType::String, 50, "Bizonylattípus", true},
    {"PROJEKT", FieldType::Integer, 0, "Projektkód", false},
    {"PROJEKTNEV", FieldType::String, 100, "Projekt", true},
    {"TIPUS", FieldType::Integer, 0, "Típuskód", false},
    {"TIPUSNEV", FieldType::String, 100, "Csoport", true},
    {"UGYFELKOD", FieldType::Integer, 0, "Ügyfélkód", false},
    {"UGYFELNEV", FieldType::String, 45, "Ügyfél neve", false},
    {"ROGZITES_IDOPONTJA", FieldType::DateTime, 0, "Rögzítés időponja", false},
    {"ROGZITO", FieldType::String, 50, "Rögzítő", false},
    {"TARGYKOD", FieldType::Integer, 0, "Tárgykód", false},
    {"TARGY", FieldType::String, 200, "Tárgy", true},
    {"TERMEK", FieldType::String, 140, "Termék", true},
    {"TOROLT", FieldType::Boolean, 0, "Törölt", false},
    {"EGYEDICIM", FieldType::Memo, 0, "Egyedicím", false},
    {"MEGJEGYZES", FieldType::Memo, 0, "Megjegyzés", false},
    {"CIMKOD", FieldType::Integer, 0, "Címkód", false},
    {"KAPCSTARTO", FieldType::Integer, 0, "", false},
    {"KAPCSTARTONEV", FieldType::String, 50, "Ügyintéző", true},
};

// StoredChoice reads the same two names that StoreChoice writes; renaming one loses the order
// users have already saved.
const QString kSortField = QStringLiteral("CRMMegkerRendezésMező");
const QString kSortDirection = QStringLiteral("CRMMegkerRendezésIrany");

} // namespace

CustomerInquiries::CustomerInquiries(DbConnection& company, const CrmFormTexts& texts)
    : qryMegkereses(QStringLiteral("qryMegkereses"), &company)
    , m_db(company)
    , m_texts(texts) {
    // The fields exist before any query is opened, so SortChoices works before the first Load.
    // Labels hold accented letters and are decoded as UTF-8, while the names are plain ASCII.
    for (const InquiryField& f : kFields) {
        Field& field = qryMegkereses.addField(QString::fromLatin1(f.name), f.type, f.size);
        field.displayLabel = QString::fromUtf8(f.label);
        field.visible = f.shown;
        field.readOnly = true;
    }
}

// Each visible field gives two neighbouring entries, ascending first: KOD takes positions 0 and 1,
// STATUSZNEV 2 and 3. Visibility is read from the dataset's fields at call time, so hiding a
// column shifts the positions after it.
QList<InquirySortChoice> CustomerInquiries::SortChoices() const {
    QList<InquirySortChoice> choices;
    for (Field* f : qryMegkereses.fields())
        if (f->visible) {
            choices << InquirySortChoice{f->displayLabel + QLatin1Char(' ') + Msg::rsNovekvoZarojeles.text(),
                                         f->fieldName(), QStringLiteral("ASC")};
            choices << InquirySortChoice{f->displayLabel + QLatin1Char(' ') + Msg::rsCsokkenoZarojeles.text(),
                                         f->fieldName(), QStringLiteral("DESC")};
        }
    return choices;
}

void CustomerInquiries::Load(int customerCode, const QString& field, const QString& direction) {
    // The sort column must be one of the list's own.
    QString column = QStringLiteral("KOD");
    // The table's own spelling is taken, not the caller's text, because the column is spliced into
    // the SQL and cannot be a bound parameter. Hidden fields are accepted too; an unknown or empty
    // name leaves KOD.
    for (const InquiryField& f : kFields)
        if (field.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            column = QString::fromLatin1(f.name);
    // Anything other than DESC, including an empty string, sorts ascending.
    const QString way = direction.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0
                            ? QStringLiteral("DESC")
                            : QStringLiteral("ASC");
    const QString name = CurrentLanguageColumn(QStringLiteral("MEGNEVEZES"));
    // Builds the name expression for one joined table. An empty or NULL text in the language
    // column falls back to megnevezes; if the outer join found no row, the result stays NULL.
    auto n = [&](const char* alias) {
        return QStringLiteral("coalesce(nullif(%1.%2, ''), %1.megnevezes)").arg(QLatin1String(alias), name);
    };
    // Must be read before close, while the current row is still available; 0 stands for no row to
    // return to.
    const int current = qryMegkereses.isActive() && !qryMegkereses.isEmpty()
                            ? qryMegkereses.fieldByName(QStringLiteral("KOD")).asInteger()
                            : 0;
    qryMegkereses.close();
    // The inner SELECT lets ORDER BY address computed names such as a.statusznev. The trailing
    // a.kod gives rows with equal sort values a fixed order. Outer joins keep an inquiry listed
    // even when a code has no match.
    qryMegkereses.setSql(
        QStringLiteral(
            "SELECT a.* FROM (SELECT m.kod, m.statusz, %1 AS statusznev, m.irany, %2 AS iranynev, "
            "m.ugyintezo, "
            "u.nev AS ugyintezonev, m.kozeg, %3 AS kozegnev, m.kezdoidopont, m.zaroidopont, m.eredmeny, %4 "
            "AS eredmenynev, "
            "m.bizonylatszam, m.bizonylattipus, %5 AS bizonylattipusnev, m.projekt, %6 AS projektnev, "
            "m.tipus, "
            "%7 AS tipusnev, m.ugyfelkod, c.nev AS ugyfelnev, m.rogzites_idopontja, m.rogzito, m.targykod, "
            "m.targy, "
            "t.megnevezes AS termek, m.torolt, m.egyedicim, m.megjegyzes, m.cimkod, m.kapcstarto, k.nev AS "
            "kapcstartonev\n"
            "FROM crm_megkereses m\n"
            "LEFT OUTER JOIN crm_megkeresestipus mt ON mt.kod = m.tipus\n"
            "LEFT OUTER JOIN crm_ugyintezo u ON u.kod = m.ugyintezo\n"
            "LEFT OUTER JOIN crm_bizonylattipus b ON b.mozgas = m.bizonylattipus\n"
            "LEFT OUTER JOIN crm_projekt p ON p.kod = m.projekt\n"
            "LEFT OUTER JOIN crm_megkereses_eredmeny e ON e.kod = m.eredmeny\n"
            "LEFT OUTER JOIN aru3 t ON t.kod = m.arukod\n"
            "LEFT OUTER JOIN crm_ugyfel_struktura k ON k.kod = m.kapcstarto AND k.ugyfelkod = m.ugyfelkod\n"
            "LEFT OUTER JOIN crm_kozeg kz ON kz.kod = m.kozeg\n"
            "LEFT OUTER JOIN crm_irany i ON i.kod = m.irany\n"
            "LEFT OUTER JOIN crm_statusz s ON s.kod = m.statusz\n"
            "LEFT OUTER JOIN ugyfel1 c ON c.kod = m.ugyfelkod\n"
            "WHERE m.ugyfelkod = :paramugyfelkod) a\n"
            "ORDER BY a.%8 %9, a.kod")
            .arg(n("s"), n("i"), n("kz"), n("e"), n("b"), n("p"), n("mt"), column.toLower(), way));
    qryMegkereses.setParam(QStringLiteral("paramugyfelkod"), customerCode);
    qryMegkereses.open();
    if (current > 0)
        qryMegkereses.locate(QStringLiteral("KOD"), {current});
}

// Falls back to position 0 when the saved pair is no longer offered. An empty list also gives 0,
// so the caller must check for that before indexing.
int CustomerInquiries::StoredChoice(const QList<InquirySortChoice>& choices) const {
    const QString field =
        ReadRegistryString(QStringLiteral("Beállítások\\"), kSortField, QStringLiteral("KOD"));
    const QString way =
        ReadRegistryString(QStringLiteral("Beállítások\\"), kSortDirection, QStringLiteral("ASC"));
    for (int i = 0; i < choices.size(); ++i)
        if (choices[i].field.compare(field, Qt::CaseInsensitive) == 0 &&
            choices[i].direction.compare(way, Qt::CaseInsensitive) == 0)
            return i;
    return 0;
}

// Saves the field and direction instead of the position, so the choice survives changes in the
// number or order of visible columns.
void CustomerInquiries::StoreChoice(const InquirySortChoice& choice) const {
    WriteRegistryString(QStringLiteral("Beállítások\\"), kSortField, choice.field);
    WriteRegistryString(QStringLiteral("Beállítások\\"), kSortDirection, choice.direction);
}

// Clicking the current sort column reverses it, and another column starts ascending. With KOD ASC
// current, a click on KOD gives position 1, and a click on STATUSZNEV gives 2. A field without an
// entry gives 0.
int CustomerInquiries::ChoiceAfterTitleClick(const QList<InquirySortChoice>& choices,
                                             const InquirySortChoice& current, const QString& field) {
    QString way = QStringLiteral("ASC");
    if (current.field.compare(field, Qt::CaseInsensitive) == 0)
        way = current.direction == QLatin1String("DESC") ? QStringLiteral("ASC") : QStringLiteral("DESC");
    for (int i = 0; i < choices.size(); ++i)
        if (choices[i].field.compare(field, Qt::CaseInsensitive) == 0 && choices[i].direction == way)
            return i;
    return 0;
}

bool CustomerInquiries::Delete(int inquiryCode) {
    // HasRight is itself a callable that may be unset; that counts as having no right.
    if (!Session().HasRight || !Session().HasRight(QStringLiteral("MEGKER_TORLES"))) {
        ShowNoRightMessage();
        return false;
    }
    if (!CheckCrmInquiryPermission(inquiryCode, CrmOperation::Delete))
        return false;
    // Asked only after both permission checks, so nobody confirms a deletion that would then be
    // refused.
    if (AskQuestion(m_texts.message("msgTorliAMegkeresest")) != mrYes)
        return false;
    const InquiryListQuery::DeleteResult r = InquiryListQuery::Delete(m_db, inquiryCode);
    if (r.outcome == InquiryListQuery::DeleteOutcome::Failed)
        ShowError(r.message);
    else if (r.outcome == InquiryListQuery::DeleteOutcome::Missing)
        ShowWarning(r.message);
    // True only if the row was really deleted; an inquiry that was already missing gives a warning
    // and false.
    return r.outcome == InquiryListQuery::DeleteOutcome::Deleted;
}

} // namespace cv
