// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/inquiries/InquiryHistoryQuery.h"

#include "common/MultilingualFields.h"

namespace cv::InquiryHistoryQuery {

namespace {

// Derives the column records, the caption texts and the SQL of an inquiry's history list from one
// table, kDesign. FormTexts issues the captions under keys made from the field names, and
// BuildColumns looks them up again by the same keys. BuildListSql wraps its joined select as the
// subquery h, so the sort and TieBreaker address result columns by alias, and each field in the
// table must also be a column of that select. The kind steers the rest: Default columns show and
// sort in both modes, Extra ones only with all columns on, Technical ones in neither.
struct Design {
    const char* field;
    const char* caption; // Hungarian default of "col" + field; empty: no caption
    int width;
    quint8 kind;
    quint8 type;
};

// The result columns in their designed order: shown ones first, then the technical ones.
const Design kDesign[] = {
    {"idopont", "Művelet időpontja", 18, TColRec::Default, TColRec::DateTime},
    {"ugyintezonev", "Kapcsolattartó", 30, TColRec::Default, TColRec::String},
    {"projektmegnev", "Projekt", 30, TColRec::Extra, TColRec::String},
    {"tipusmegnev", "Csoport", 30, TColRec::Extra, TColRec::String},
    {"iranymegnev", "Irány", 15, TColRec::Default, TColRec::String},
    {"kozegmegnev", "Közeg", 15, TColRec::Default, TColRec::String},
    {"statuszmegnev", "Státusz", 15, TColRec::Default, TColRec::String},
    {"targymegnev", "Tárgy", 15, TColRec::Default, TColRec::String},
    {"kezdoidopont", "Időponttól", 18, TColRec::Default, TColRec::DateTime},
    {"zaroidopont", "Időpontig", 18, TColRec::Default, TColRec::DateTime},
    {"nev", "Ügyfél neve", 16, TColRec::Default, TColRec::String},
    {"irszam", "Irányítószám", 10, TColRec::Extra, TColRec::String},
    {"varos", "Város", 30, TColRec::Extra, TColRec::String},
    {"utca", "Utca", 45, TColRec::Extra, TColRec::String},
    {"kapcstartonev", "Ügyintéző", 50, TColRec::Extra, TColRec::String},
    {"arumegnev", "Termék", 30, TColRec::Default, TColRec::String},
    {"eredmenymegnev", "Eredmény", 15, TColRec::Default, TColRec::String},
    {"bizonylatszam", "Bizonylat száma", 15, TColRec::Extra, TColRec::String},
    {"bizmegnev", "Bizonylattípus", 15, TColRec::Extra, TColRec::String},
    {"varhatobevetel", "Várható bevétel", 13, TColRec::Extra, TColRec::Float},
    {"idotartam", "Időtartam", 30, TColRec::Extra, TColRec::String},
    {"rogzito", "Rögzítő", 20, TColRec::Default, TColRec::String},
    {"kod", "", 10, TColRec::Technical, TColRec::Integer},
    {"megkereseskod", "", 10, TColRec::Technical, TColRec::Integer},
    {"rogzites_idopontja", "Rögzítés időpontja", 18, TColRec::Technical, TColRec::DateTime},
    {"megjegyzes", "Megjegyzés", 10, TColRec::Technical, TColRec::Memo},
    {"ugyfelkod", "", 10, TColRec::Technical, TColRec::Integer},
    {"bizonylattipus", "", 1, TColRec::Technical, TColRec::String},
    {"tipus", "", 10, TColRec::Technical, TColRec::Integer},
    {"kozeg", "", 10, TColRec::Technical, TColRec::Integer},
    {"projekt", "", 10, TColRec::Technical, TColRec::Integer},
    {"irany", "", 10, TColRec::Technical, TColRec::Integer},
    {"eredmeny", "", 10, TColRec::Technical, TColRec::Integer},
    {"ugyintezo", "", 10, TColRec::Technical, TColRec::Integer},
    {"statusz", "", 10, TColRec::Technical, TColRec::Integer},
    {"arukod", "", 10, TColRec::Technical, TColRec::Integer},
    {"egyedicim", "", 10, TColRec::Technical, TColRec::Memo},
    {"targykod", "", 10, TColRec::Technical, TColRec::Integer},
    {"torolt", "", 5, TColRec::Technical, TColRec::Boolean},
    {"toroltmegnev", "Törölt", 5, TColRec::Technical, TColRec::String},
    {"kapcstarto", "", 10, TColRec::Technical, TColRec::Integer},
};

// The single place where the key is formed, "idopont" giving "colidopont". FormTexts and
// BuildColumns must both go through it, or a caption would be stored under one key and sought
// under another.
QByteArray captionKey(const char* field) {
    return QByteArray("col").append(field);
}

} // namespace

// Returns the window messages first, then one text for each column that has a Hungarian caption.
// Columns with an empty caption get no entry, which BuildColumns allows for by not asking for one.
QList<CrmFormText> FormTexts() {
    QList<CrmFormText> t{
        {"msgERR_IdIsMissing",
         "Hiba történt a program indulásakor!\nA megkeresés azonosító megadása kötelező!"},
        {"msgCapMegkerTortenet", "Megkeresés történet lekérdezése - %d tétel listázva (Sorszám: %s)"},
        {"msgMegkertortenet", "Megkeresés történet"},
        {"msgNem", "nem"},
        {"msgIgen", "igen"},
    };
    // The texts are handed constData() pointers into these byte arrays. The list is static so that
    // the bytes outlive the call, as the string literals used for the other keys do; a local list
    // would leave the pointers dangling.
    static QList<QByteArray> keys;
    if (keys.isEmpty())
        for (const Design& d : kDesign)
            keys << captionKey(d.field);
    int i = 0;
    for (const Design& d : kDesign) {
        if (*d.caption)
            t << CrmFormText{keys.at(i).constData(), d.caption};
        // Counts captionless columns too, because keys holds one entry for every row of kDesign.
        // Stepping only with a caption would pair later captions with the wrong keys.
        ++i;
    }
    return t;
}

QList<TColRec> BuildColumns(const CrmFormTexts& texts, bool allColumns) {
    QList<TColRec> columns;
    for (const Design& d : kDesign) {
        TColRec c;
        c.Kind = d.kind;
        c.FieldName = QLatin1String(d.field);
        // A column without a caption shows its field name instead, so "kod" is headed "kod".
        c.Caption = *d.caption ? texts.text(captionKey(d.field).constData()) : c.FieldName;
        c.DisplayWidth = d.width;
        // Read before the append, so positions count from 0 in table order.
        c.Position = int(columns.size());
        c.FieldType = d.type;
        c.Visible = d.kind == TColRec::Default || (allColumns && d.kind == TColRec::Extra);
        columns << c;
    }
    return columns;
}

// Compares field names without regard to case and answers false for an unknown field. With
// allColumns off "nev" is sortable and "varos" is not; "kod", being Technical, is refused in both
// modes.
bool IsSortableColumn(const QList<TColRec>& columns, const QString& field, bool allColumns) {
    for (const TColRec& c : columns)
        if (c.FieldName.compare(field, Qt::CaseInsensitive) == 0)
            return c.Kind == TColRec::Default || (allColumns && c.Kind == TColRec::Extra);
    return false;
}

// Relies on the alias h and the column kod of the subquery in BuildListSql; renaming either there
// means changing it here.
QString TieBreaker() {
    return QStringLiteral("h.kod");
}

Statement BuildListSql(const QString& serial, const QString& sortField, bool empty,
                       const CrmFormTexts& texts) {
    const QString n = CurrentLanguageColumn(QStringLiteral("megnevezes")).toLower();
    // Takes the name in the current language and falls back to megnevezes when that is null or
    // empty. If the outer join found no row, both are null and so is the result.
    const auto name = [&n](const char* alias) {
        return QStringLiteral("coalesce(nullif(%1.%2, ''), %1.megnevezes)").arg(QLatin1String(alias), n);
    };
    bool number = false;
    const int code = serial.trimmed().toInt(&number);
    Statement s;
    // Text that does not parse as an int, such as "", "12a" or a number too large, binds -1
    // instead; " 42 " is trimmed and binds 42.
    s.params.insert(QStringLiteral("megkereseskod"), number ? code : -1);
    // The duration with its whole days counted in the hours.
    const QString seconds =
        QStringLiteral("CAST(extract(epoch FROM l.zaroidopont - l.kezdoidopont) AS bigint)");
    // The eight-argument arg() fills %1 to %8 in one pass. The modulo signs in the text need the
    // space after them, since "%3600" would be read as a place marker. The inquiry itself is
    // joined inner, so a log row without its crm_megkereses row is not listed. Each lateral join
    // yields at most one row per log row: one by LIMIT 1, the other by an aggregate without GROUP
    // BY, whose coalesce gives 0 when there are no items.
    s.lines
        << QStringLiteral("SELECT * FROM (")
        << QStringLiteral(
               "SELECT l.kod, l.megkereseskod, l.idopont, u.nev AS ugyintezonev, %1 AS projektmegnev, "
               "%2 AS tipusmegnev, %3 AS iranymegnev, %4 AS kozegmegnev, %5 AS statuszmegnev, "
               "l.targy AS targymegnev, l.kezdoidopont, l.zaroidopont, c.nev, c.irszam, c.varos, c.utca, "
               "k.nev AS kapcstartonev, a.megnevezes AS arumegnev, %6 AS eredmenymegnev, l.bizonylatszam, "
               "%7 AS bizmegnev, r.varhatobevetel, "
               "CASE WHEN l.zaroidopont IS NOT NULL AND l.kezdoidopont IS NOT NULL THEN "
               "concat(CASE WHEN %8 < 0 THEN '-' END, lpad(CAST(abs(%8) / 3600 AS text), 2, '0'), ':', "
               "lpad(CAST(abs(%8) % 3600 / 60 AS text), 2, '0'), ':', lpad(CAST(abs(%8) % 60 AS text), 2, "
               "'0')) END AS idotartam, l.rogzito, l.rogzites_idopontja, l.megjegyzes, l.ugyfelkod, "
               "l.bizonylattipus, l.tipus, l.kozeg, l.projekt, l.irany, l.eredmeny, l.ugyintezo, l.statusz, "
               "l.arukod, m.egyedicim, l.targykod, l.torolt, CASE WHEN l.torolt = 1 THEN :igen ELSE :nem END "
               "AS toroltmegnev, l.kapcstarto")
               .arg(name("p"), name("t"), name("i"), name("kz"), name("s"), name("e"), name("b"), seconds)
        << QStringLiteral("FROM crm_megkereses_log l JOIN crm_megkereses m ON m.kod = l.megkereseskod")
        << QStringLiteral("LEFT JOIN ugyfel1 c ON c.kod = l.ugyfelkod")
        << QStringLiteral("LEFT JOIN crm_ugyintezo u ON u.kod = l.ugyintezo")
        << QStringLiteral("LEFT JOIN crm_projekt p ON p.kod = l.projekt")
        << QStringLiteral("LEFT JOIN crm_megkeresestipus t ON t.kod = l.tipus")
        << QStringLiteral("LEFT JOIN crm_irany i ON i.kod = l.irany")
        << QStringLiteral("LEFT JOIN crm_kozeg kz ON kz.kod = l.kozeg")
        << QStringLiteral("LEFT JOIN crm_statusz s ON s.kod = l.statusz")
        << QStringLiteral("LEFT JOIN crm_ugyfel_struktura k ON k.kod = l.kapcstarto")
        << QStringLiteral("LEFT JOIN aru3 a ON a.kod = l.arukod")
        << QStringLiteral("LEFT JOIN crm_megkereses_eredmeny e ON e.kod = l.eredmeny")
        << QStringLiteral("LEFT JOIN LATERAL (SELECT * FROM crm_bizonylattipus b0 WHERE b0.mozgas = "
                          "l.bizonylattipus ORDER BY b0.sorszam LIMIT 1) b ON true")
        // The items of the document the inquiry names now, of that document's kind (a number
        // another kind of document also has does not count it).
        << QStringLiteral("LEFT JOIN LATERAL (SELECT CAST(coalesce(sum(ki.netto), 0) AS double precision) "
                          "AS varhatobevetel FROM konyv ki WHERE ki.bizonylatszam = m.bizonylatszam AND "
                          "ki.mozgaskod = m.bizonylattipus AND ki.mozgaskod IN ('S', 'E', 'Z', 'Y', 'J')) r "
                          "ON true")
        << QStringLiteral("WHERE l.megkereseskod = :megkereseskod%1) h")
               .arg(empty ? QStringLiteral(" AND 1 = 0") : QString());
    s.params.insert(QStringLiteral("igen"), texts.text("msgIgen"));
    s.params.insert(QStringLiteral("nem"), texts.text("msgNem"));
    // The sort field is matched against kDesign and the table's own spelling goes into the
    // statement, not the caller's text. "VAROS" gives ORDER BY h.varos, while an unknown or
    // Technical field such as "kod" leaves idopont. Extra columns are accepted here whatever the
    // mode; IsSortableColumn is the check that knows the mode.
    if (!empty) {
        QString field = QStringLiteral("idopont");
        for (const Design& d : kDesign)
            if (sortField.compare(QLatin1String(d.field), Qt::CaseInsensitive) == 0 &&
                d.kind != TColRec::Technical)
                field = QLatin1String(d.field);
        // Appended last, because Statement promises that an ORDER BY is its final line.
        s.lines << QStringLiteral("ORDER BY h.%1%2")
                       .arg(field,
                            field == QLatin1String("varhatobevetel") ? QStringLiteral(" DESC") : QString());
    }
    return s;
}

} // namespace cv::InquiryHistoryQuery
