// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/formprint/FormDefinition.h"

#include <QFileInfo>
#include <QLocale>
#include <cmath>

namespace formprint {

bool ParseWhole(const QString& text, int& value) {
    const QString t = text.trimmed();
    bool ok = false;
    int v = 0;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toInt(&ok, 16);
    else
        v = t.toInt(&ok, 10);
    if (ok)
        value = v;
    return ok;
}

bool ParseMillimetres(const QString& text, double& value) {
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty() || t.count(QLatin1Char('.')) > 1)
        return false;
    for (const QChar c : std::as_const(t))
        if (!c.isDigit() && c != QLatin1Char('.') && c != QLatin1Char('-'))
            return false;
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

FormDefinition FormDefinition::Load(const QString& path) {
    FormDefinition d;
    if (QFileInfo::exists(path))
        d.m_file = cv::TIniLayoutFile::Load(path);
    return d;
}

bool FormDefinition::HasSection(const QString& section) const {
    return !section.isEmpty() && m_file.SectionExists(section);
}

QString FormDefinition::Text(const QString& section, const QString& key, const QString& defaultValue) const {
    return m_file.Value(section, key, defaultValue);
}

bool FormDefinition::Flag(const QString& section, const QString& key, bool defaultValue) const {
    int v = 0;
    return ParseWhole(Text(section, key), v) ? v != 0 : defaultValue;
}

int FormDefinition::Whole(const QString& section, const QString& key, int defaultValue) const {
    int v = 0;
    return ParseWhole(Text(section, key), v) ? v : defaultValue;
}

double FormDefinition::Measure(const QString& section, const QString& key, double defaultValue) const {
    const QString none = QStringLiteral("\x01");
    const QString text = Text(section, key, none);
    if (text == none)
        return defaultValue;
    if (text.trimmed().isEmpty())
        return 0;
    double v = 0;
    return ParseMillimetres(text, v) ? v : defaultValue;
}

QStringList FormDefinition::SplitList(const QString& list) {
    QStringList out;
    const QStringList parts = list.split(QLatin1Char(';'));
    for (const QString& p : parts)
        if (!p.trimmed().isEmpty())
            out << p.trimmed();
    return out;
}

QStringList FormDefinition::Forms() const {
    return SplitList(Text(QStringLiteral("Index"), QStringLiteral("Nyomtatványok")));
}

QStringList FormDefinition::Fields(const QString& form) const {
    return SplitList(Text(form, QStringLiteral("Mezők"), QStringLiteral(";")));
}

FormField FormDefinition::Field(const QString& section, const QString& field) const {
    const QString s = section + QLatin1Char('.') + field;
    FormField f;
    f.name = field;
    f.type = Text(s, QStringLiteral("Típus"));
    f.column = Text(s, QStringLiteral("Mező"));
    f.altColumn = Text(s, QStringLiteral("MezőAlt"));
    f.caption = Text(s, QStringLiteral("Név"));
    f.condition = Text(s, QStringLiteral("Feltétel"));
    f.initial = Flag(s, QStringLiteral("Alap"), false);
    return f;
}

QString FormDefinition::LandscapeVariant(const QString& form) const {
    const QString before = QStringLiteral("FEKVO") + form;
    if (HasSection(before))
        return before;
    const QString after = form + QStringLiteral("FEKVO");
    return HasSection(after) ? after : QString();
}

} // namespace formprint
