// SPDX-License-Identifier: LicenseRef-Corvantis
// The one table of bad entries that every editor's number fields and every document save are tried
// with: what a user may type into an amount, quantity or percentage field, the figures and dates no
// field lets through but a save may still be handed, and the sentence the user reads for each (the
// tests run in Hungarian, with the Hungarian number and date formats).
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTest>
#include <cmath>
#include <limits>

namespace cv::test {

// Typed into a number field: refused at the field, which keeps the text.
struct BadTyping {
    const char* tag;
    QString typed;
    QString sentence;
};

inline QList<BadTyping> BadTypings() {
    const auto invalid = [](const char* typed) {
        return QString::fromUtf8("Érvénytelen számot (%1) írt be.").arg(QString::fromUtf8(typed));
    };
    return {
        {"text", QStringLiteral("x3"), invalid("x3")},
        {"NaN", QStringLiteral("NaN"), invalid("NaN")},
        {"inf", QStringLiteral("inf"), invalid("inf")},
        {"minus inf", QStringLiteral("-inf"), invalid("-inf")},
        {"Infinity", QStringLiteral("Infinity"), invalid("Infinity")},
        {"exponent", QStringLiteral("1e308"), invalid("1e308")},
        {"beyond what a document holds", QStringLiteral("1000000000000000000000"),
         QString::fromUtf8("Túl nagy számot adott meg!")},
    };
}

// Handed to a save (a caller that bypassed the fields): refused before anything is written.
struct BadFigure {
    const char* tag;
    double value;
    QString sentence;
};

inline QList<BadFigure> BadFigures() {
    const auto invalid = [](const char* shown) {
        return QString::fromUtf8("A bizonylat érvénytelen számot tartalmaz (%1), ezért nem menthető.")
            .arg(QString::fromUtf8(shown));
    };
    return {
        {"NaN", std::numeric_limits<double>::quiet_NaN(), invalid("nan")},
        {"inf", std::numeric_limits<double>::infinity(), invalid("inf")},
        {"minus inf", -std::numeric_limits<double>::infinity(), invalid("-inf")},
        {"1e308", 1e308, invalid("1e+308")},
    };
}

// The limits of a line, in the sentences the editors and the saves use.
inline QString GrossLimitSentence() {
    return QString::fromUtf8("A bruttó érték túllépte a megengedett határt!");
}
inline QString DiscountLimitSentence() {
    return QString::fromUtf8("Az engedmény mértéke nem haladhatja meg a 100%-ot!");
}

// Dates a document may not carry.
struct BadDate {
    const char* tag;
    QDate date;
    QString sentence;
};

inline QList<BadDate> BadDates() {
    return {
        {"year 1", QDate(1, 1, 1),
         QString::fromUtf8("Érvénytelen dátumot adott meg. A minimálisan megadható dátum: 1980. 01. 01.")},
        {"before 1980", QDate(1979, 12, 31),
         QString::fromUtf8("Érvénytelen dátumot adott meg. A minimálisan megadható dátum: 1980. 01. 01.")},
        {"year 9999", QDate(9999, 12, 31),
         QString::fromUtf8("Érvénytelen dátumot adott meg. A maximálisan megadható dátum: 2079. 06. 06.")},
    };
}
inline QString DueBeforeIssueSentence() {
    return QString::fromUtf8("A fizetési határidő nem lehet korábbi a kiállítás dátumánál.");
}

// The rows (field, typed, sentence) of a test of number fields: every bad typing in every field.
inline void AddBadTypingRows(std::initializer_list<const char*> fields) {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sentence");
    for (const BadTyping& b : BadTypings())
        for (const char* field : fields)
            QTest::addRow("%s %s", field, b.tag) << QString::fromLatin1(field) << b.typed << b.sentence;
}

// The rows (field, figure, date, sentence) of a test of a save: every bad figure in every field, a
// gross beyond the limit in the field "gross" and a discount of 150 % in "discount" where asked, and
// every bad date in the field named (none when empty).
inline void AddBadFigureRows(std::initializer_list<const char*> fields, bool grossLimit, bool discountLimit,
                             const char* dateField) {
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("figure");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("sentence");
    for (const BadFigure& f : BadFigures())
        for (const char* field : fields)
            QTest::addRow("%s %s", field, f.tag)
                << QString::fromLatin1(field) << f.value << QDate() << f.sentence;
    if (grossLimit)
        QTest::newRow("gross beyond the limit")
            << "gross" << 900000000001.0 << QDate() << GrossLimitSentence();
    if (discountLimit)
        QTest::newRow("discount of 150 %") << "discount" << 150.0 << QDate() << DiscountLimitSentence();
    if (*dateField)
        for (const BadDate& d : BadDates())
            QTest::addRow("%s %s", dateField, d.tag)
                << QString::fromLatin1(dateField) << 0.0 << d.date << d.sentence;
}

} // namespace cv::test
