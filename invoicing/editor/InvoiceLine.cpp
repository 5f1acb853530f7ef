// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/editor/InvoiceLine.h"

#include "common/DataSet.h"
#include "common/DocumentChecks.h"

#include <functional>

namespace cv {

namespace {

// One field of the line: its name in Tetelek and how its value goes in and out.
struct Binding {
    // Also the key by which fill and WriteInvoiceLine pick out KTID and OrderItemID with qstrcmp,
    // so a changed spelling here must be changed there too.
    const char* name;
    // Both functions capture only the member pointer, not a line, so one Binding serves every
    // InvoiceLine passed to it.
    std::function<QVariant(const InvoiceLine&)> get;
    std::function<void(InvoiceLine&, const QVariant&)> set;
};

// T is deduced from the member pointer, and with it the conversion set uses; a list entry
// therefore names no type, and changing a member's type in InvoiceLine changes its conversion
// here.
template <class T> Binding bind(const char* name, T InvoiceLine::*member) {
    return {name, [member](const InvoiceLine& l) { return QVariant::fromValue(l.*member); },
            [member](InvoiceLine& l, const QVariant& v) {
                // A QVariant member takes the value as it is, so a null survives; the typed
                // branches turn a null or an unconvertible value into 0, false or an invalid date.
                // A member of a type not named here ends in toString, so a new type needs its own
                // branch.
                if constexpr (std::is_same_v<T, QVariant>)
                    l.*member = v;
                else if constexpr (std::is_same_v<T, int>)
                    l.*member = v.toInt();
                else if constexpr (std::is_same_v<T, double>)
                    l.*member = v.toDouble();
                else if constexpr (std::is_same_v<T, bool>)
                    l.*member = v.toBool();
                else if constexpr (std::is_same_v<T, QDate>)
                    l.*member = v.toDate();
                else
                    l.*member = v.toString();
            }};
}

// The one list that reading and writing both walk: a member of InvoiceLine without an entry here
// keeps its default on reading and never reaches the dataset. The order matters as well, because
// WriteInvoiceLine sets the fields, and so sets off their change handlers, in this sequence.
const QList<Binding>& bindings() {
    // Built on the first call and kept until the program ends, so pointers to its elements, as
    // ReadInvoiceLines holds them, stay valid.
    static const QList<Binding> all = {
        bind("Arukod", &InvoiceLine::Arukod),
        bind("Raktar", &InvoiceLine::Raktar),
        bind("Mennyiseg", &InvoiceLine::Mennyiseg),
        bind("Mee", &InvoiceLine::Mee),
        bind("Netto", &InvoiceLine::Netto),
        bind("Brutto", &InvoiceLine::Brutto),
        bind("Afakod", &InvoiceLine::Afakod),
        bind("Afakulcs", &InvoiceLine::Afakulcs),
        bind("Afaertek", &InvoiceLine::Afaertek),
        bind("EgysegAr", &InvoiceLine::EgysegAr),
        bind("EngedmenySzazalek", &InvoiceLine::EngedmenySzazalek),
        bind("EgyebKoltseg", &InvoiceLine::EgyebKoltseg),
        bind("KedvezmenyesEgysegar", &InvoiceLine::KedvezmenyesEgysegar),
        bind("KedvezmenyesNetto", &InvoiceLine::KedvezmenyesNetto),
        bind("KedvezmenyesAfaErtek", &InvoiceLine::KedvezmenyesAfaErtek),
        bind("KedvezmenyesBrutto", &InvoiceLine::KedvezmenyesBrutto),
        bind("KedvezmenyesValBrutto", &InvoiceLine::KedvezmenyesValBrutto),
        bind("KedvEsCSKNetto", &InvoiceLine::KedvEsCSKNetto),
        bind("KedvEsCSKAfaErtek", &InvoiceLine::KedvEsCSKAfaErtek),
        bind("KedvEsCSKBrutto", &InvoiceLine::KedvEsCSKBrutto),
        bind("CSKTERTEK", &InvoiceLine::CSKTERTEK),
        bind("Szolgaltatas", &InvoiceLine::Szolgaltatas),
        bind("AruMegnevezes", &InvoiceLine::AruMegnevezes),
        bind("Megnevezes2", &InvoiceLine::Megnevezes2),
        bind("AruArukod", &InvoiceLine::AruArukod),
        bind("Vtsz", &InvoiceLine::Vtsz),
        bind("Gyariszam", &InvoiceLine::Gyariszam),
        bind("Megjegyzes", &InvoiceLine::Megjegyzes),
        bind("HosszuMegjegyzes", &InvoiceLine::HosszuMegjegyzes),
        bind("MEE2", &InvoiceLine::MEE2),
        bind("EBEVET", &InvoiceLine::EBEVET),
        bind("EKIVET", &InvoiceLine::EKIVET),
        bind("LRaktar", &InvoiceLine::LRaktar),
        bind("Afanev", &InvoiceLine::Afanev),
        bind("EgysegSuly", &InvoiceLine::EgysegSuly),
        bind("NettoSuly", &InvoiceLine::NettoSuly),
        bind("OrderItemID", &InvoiceLine::OrderItemID),
        bind("Elolegszam", &InvoiceLine::Elolegszam),
        bind("Sablonszam", &InvoiceLine::Sablonszam),
        bind("ssablonszam", &InvoiceLine::ssablonszam),
        bind("Tetelsorszam", &InvoiceLine::Tetelsorszam),
        bind("ARFOLYAM", &InvoiceLine::ARFOLYAM),
        bind("AFAARFOLYAM", &InvoiceLine::AFAARFOLYAM),
        bind("ValutaKod", &InvoiceLine::ValutaKod),
        bind("KTID", &InvoiceLine::KTID),
        bind("TERMEKDIJ", &InvoiceLine::TERMEKDIJ),
        bind("TERMEKDIJSZOVEGESEN", &InvoiceLine::TERMEKDIJSZOVEGESEN),
        bind("EredetiKonyvSorszam", &InvoiceLine::EredetiKonyvSorszam),
        bind("KSORSZAM", &InvoiceLine::KSORSZAM),
        bind("HasznalandoAr", &InvoiceLine::HasznalandoAr),
        bind("Datumtol", &InvoiceLine::Datumtol),
        bind("Datumig", &InvoiceLine::Datumig),
    };
    return all;
}

// A null KTID is "no product-fee set"; null amounts are 0.
void fill(InvoiceLine& line, const Binding& b, const QVariant& value) {
    // Without this case toInt would make a null KTID 0, which differs from the -1 that stands for
    // no set. The null OrderItemID is replaced by an invalid QVariant, the state WriteInvoiceLine
    // tests with isValid.
    if (value.isNull() && qstrcmp(b.name, "KTID") == 0)
        line.KTID = -1;
    else if (value.isNull() && qstrcmp(b.name, "OrderItemID") == 0)
        line.OrderItemID = QVariant();
    else
        b.set(line, value);
}

bool sameValue(const Field& field, const QVariant& current, const QVariant& wanted) {
    if (current.isNull() != wanted.isNull())
        return false;
    // The comparison is exact, without tolerance: 0.1 + 0.2 against a stored 0.3 is a difference
    // and gets written.
    if (field.dataType() == FieldType::Float)
        return current.toDouble() == wanted.toDouble();
    // The wanted value passes through the field's own conversion first, so it is compared in the
    // form the field gives it and not in the member's type.
    return current == field.convert(wanted);
}

} // namespace

InvoiceLine ReadInvoiceLine(const DataSet& items) {
    InvoiceLine line;
    // A field the dataset lacks leaves the member's default, while a field that is there but null
    // goes through fill: ARFOLYAM stays 1 in the first case and becomes 0 in the second.
    for (const Binding& b : bindings())
        if (const Field* f = items.findField(QLatin1String(b.name)))
            fill(line, b, f->value());
    return line;
}

// One pass in list order, with each field's current value read just before its comparison. If a
// change handler set off by setValue alters a field later in the list, the line's value overwrites
// it; a field already passed keeps what the handler gave it.
void WriteInvoiceLine(DataSet& items, const InvoiceLine& line) {
    for (const Binding& b : bindings()) {
        Field* f = items.findField(QLatin1String(b.name));
        // Datasets with fewer columns are allowed; the values they have no field for are dropped
        // silently.
        if (!f)
            continue;
        QVariant wanted = b.get(line);
        // An unset order item is compared and written as null, so a field that is already null is
        // left alone.
        if (qstrcmp(b.name, "OrderItemID") == 0 && !line.OrderItemID.isValid())
            wanted = QVariant();
        if (!sameValue(*f, f->value(), wanted))
            f->setValue(wanted);
    }
}

QList<InvoiceLine> ReadInvoiceLines(const DataSet& items) {
    QList<InvoiceLine> lines;
    // Field names are looked up once, before the rows, and not again for every row; fields the
    // dataset lacks drop out here and keep their defaults in all lines.
    QList<QPair<const Binding*, const Field*>> fields;
    for (const Binding& b : bindings())
        if (const Field* f = items.findField(QLatin1String(b.name)))
            fields.append({&b, f});
    // The list index equals the dataset row, and an empty dataset gives an empty list.
    for (int row = 0; row < items.recordCount(); ++row) {
        InvoiceLine line;
        for (const auto& [b, f] : fields)
            fill(line, *b, items.valueAt(row, *f));
        lines.append(line);
    }
    return lines;
}

std::optional<MessageText> InvoiceLineRefusal(const InvoiceLine& l) {
    // Goes first because the later checks compare and multiply these figures, and a NaN compares
    // false with any limit.
    if (auto refused = RefuseUnstorable({l.Mennyiseg,
                                         l.Netto,
                                         l.Brutto,
                                         l.Afakulcs,
                                         l.Afaertek,
                                         l.EgysegAr,
                                         l.EngedmenySzazalek,
                                         l.EgyebKoltseg,
                                         l.KedvezmenyesEgysegar,
                                         l.KedvezmenyesNetto,
                                         l.KedvezmenyesAfaErtek,
                                         l.KedvezmenyesBrutto,
                                         l.KedvezmenyesValBrutto,
                                         l.KedvEsCSKNetto,
                                         l.KedvEsCSKAfaErtek,
                                         l.KedvEsCSKBrutto,
                                         l.CSKTERTEK,
                                         l.EgysegSuly,
                                         l.NettoSuly,
                                         l.ARFOLYAM,
                                         l.AFAARFOLYAM,
                                         l.TERMEKDIJ}))
        return refused;
    // The line's own gross is tested before the recomputed one. Afakulcs is a percentage there:
    // quantity 2, unit price 100 and rate 27 give 2 * 100 * 1.27 = 254, which the division by 1 +
    // 1e-9 brings a trace closer to zero.
    if (auto refused = RefuseLineGross(l.Brutto))
        return refused;
    // The gross the line's quantity and unit price make, where a failed recalculation left the
    // line's own gross behind (a hair's breadth above the limit is left to the rounding).
    if (auto refused = RefuseLineGross(l.Mennyiseg * l.EgysegAr * (1 + l.Afakulcs / 100) / (1 + 1e-9)))
        return refused;
    // The discounted gross is a stored value of its own, not derived here from the gross and the
    // discount, so passing the checks above says nothing about it.
    if (auto refused = RefuseLineGross(l.KedvezmenyesBrutto))
        return refused;
    if (auto refused = RefuseDiscount(l.EngedmenySzazalek))
        return refused;
    // Each date is checked by itself, Datumtol first; a line without dates hands over two null
    // QDate values.
    for (const QDate& d : {l.Datumtol, l.Datumig})
        if (auto refused = RefuseDocumentDate(d))
            return refused;
    return std::nullopt;
}

} // namespace cv
