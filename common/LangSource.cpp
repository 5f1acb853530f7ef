// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/LangSource.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringDecoder>

#include <iconv.h>

namespace cv::lang {

namespace {

const QString kKinds = QStringLiteral("MNHD");

QString rowIdentity(const LangRow& r) {
    return QStringList{QString(r.type), r.frm, r.key}.join(QChar(0x1f)).toCaseFolded();
}

// A field goes between quote characters when the loader would otherwise split it or end the data.
bool needsQuotes(const QByteArray& field) {
    return field.contains(';') || field.contains('\n') || field.contains('\r') || field == "\\.";
}

QByteArray csvField(const QByteArray& field) {
    return needsQuotes(field) ? kQuote + field + kQuote : field;
}

// The first text in which two rows of one key differ, as the source writes it; empty when the
// texts are the same.
QString Difference(const LangRow& a, const LangRow& b) {
    const QString LangRow::*const texts[] = {&LangRow::hu, &LangRow::en, &LangRow::de};
    const char* columns[] = {"hu", "en", "de"};
    for (int t = 0; t < 3; ++t)
        if (a.*texts[t] != b.*texts[t])
            return QStringLiteral("%1 \"%2\" here, \"%3\" there")
                .arg(QLatin1String(columns[t]), Escape(a.*texts[t]), Escape(b.*texts[t]));
    return QString();
}

QString disagreement(const LangRow& again, const LangRow& first, const QString& difference) {
    return QStringLiteral("the row (%1, %2, %3) has other texts than the one at %4:%5 (%6); give the "
                          "key one text or the window its own key")
        .arg(again.type, again.frm, again.key, first.file)
        .arg(first.line)
        .arg(difference);
}

} // namespace

QString Unescape(const QString& field, QString* problem) {
    QString out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar c = field.at(i);
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        if (i + 1 >= field.size()) {
            if (problem)
                *problem = QStringLiteral("a backslash ends the field (write \\\\ for a backslash)");
            return out;
        }
        const QChar n = field.at(++i);
        if (n == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (n == QLatin1Char('r'))
            out += QLatin1Char('\r');
        else if (n == QLatin1Char('t'))
            out += QLatin1Char('\t');
        else if (n == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        else {
            if (problem)
                *problem =
                    QStringLiteral("unknown escape \\%1 (only \\n, \\r, \\t and \\\\ stand for characters)")
                        .arg(n);
            return out;
        }
    }
    return out;
}

QString Escape(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else if (c == QLatin1Char('\t'))
            out += QLatin1String("\\t");
        else
            out += c;
    }
    return out;
}

bool ToCp1250(const QString& text, QByteArray& out, char32_t* unencodable) {
    out.clear();
    if (text.isEmpty())
        return true;
    iconv_t cd = iconv_open("CP1250", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    QByteArray in = text.toUtf8();
    out.resize(in.size());
    char* src = in.data();
    size_t srcLeft = size_t(in.size());
    char* dst = out.data();
    size_t dstLeft = size_t(out.size());
    const size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    if (rc != 0) {
        out.clear();
        if (unencodable) {
            // Name the first character without a cp1250 form.
            *unencodable = 0;
            for (const char32_t c : text.toUcs4()) {
                QByteArray one;
                if (!ToCp1250(QString::fromUcs4(&c, 1), one)) {
                    *unencodable = c;
                    break;
                }
            }
        }
        return false;
    }
    out.truncate(out.size() - qsizetype(dstLeft));
    return true;
}

void LangSource::error(const QString& file, int line, const QString& text) {
    m_errors << (line > 0 ? QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(text)
                          : QStringLiteral("%1: %2").arg(file, text));
}

bool LangSource::parse(const QByteArray& utf8, const QString& name) {
    const qsizetype errorsBefore = m_errors.size();
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(utf8);
    if (decoder.hasError()) {
        error(name, 0, QStringLiteral("the file is not UTF-8"));
        return false;
    }
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the line break that ends the last line
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    if (lines.isEmpty() || lines.first() != QLatin1String(kHeader)) {
        error(name, 1,
              QStringLiteral("the first line must be the header \"%1\"")
                  .arg(QString::fromLatin1(kHeader).replace(QLatin1Char('\t'), QLatin1String("<TAB>"))));
        return false;
    }
    for (int i = 1; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        const QString& l = lines.at(i);
        if (l.trimmed().isEmpty())
            continue;
        const QStringList fields = l.split(QLatin1Char('\t'));
        if (fields.size() != 6) {
            error(
                name, lineNo,
                QStringLiteral("%1 fields instead of 6 (o_type, frm, str_key, hu, en, de separated by tabs)")
                    .arg(fields.size()));
            continue;
        }
        LangRow r;
        r.file = name;
        r.line = lineNo;
        if (fields[0].size() != 1 || !kKinds.contains(fields[0])) {
            error(name, lineNo, QStringLiteral("o_type \"%1\" is not M, N, H or D").arg(fields[0]));
            continue;
        }
        r.type = fields[0].at(0);
        r.frm = fields[1];
        r.key = fields[2];
        bool ok = true;
        if (r.key.isEmpty() || r.key != r.key.trimmed() || r.key.size() > kKeyWidth) {
            error(name, lineNo,
                  QStringLiteral("str_key \"%1\" must be 1 to %2 characters without blanks around it")
                      .arg(r.key)
                      .arg(kKeyWidth));
            ok = false;
        }
        if (r.type == QLatin1Char('M') && !r.frm.isEmpty()) {
            error(name, lineNo, QStringLiteral("an M row leaves frm empty"));
            ok = false;
        }
        if (r.type != QLatin1Char('M') &&
            (r.frm.isEmpty() || r.frm != r.frm.trimmed() || r.frm.size() > kKeyWidth)) {
            error(name, lineNo,
                  QStringLiteral("frm \"%1\" must name the window in 1 to %2 characters")
                      .arg(r.frm)
                      .arg(kKeyWidth));
            ok = false;
        }
        QString* texts[] = {&r.hu, &r.en, &r.de};
        const char* columns[] = {"hu", "en", "de"};
        for (int t = 0; t < 3; ++t) {
            QString problem;
            *texts[t] = Unescape(fields[3 + t], &problem);
            if (!problem.isEmpty()) {
                error(name, lineNo, QStringLiteral("%1: %2").arg(QLatin1String(columns[t]), problem));
                ok = false;
            } else if (texts[t]->contains(QLatin1Char(kQuote)) || texts[t]->contains(QChar(0))) {
                error(name, lineNo,
                      QStringLiteral("%1: the control characters 0x00 and 0x01 cannot stand in a text")
                          .arg(QLatin1String(columns[t])));
                ok = false;
            }
        }
        if (r.type != QLatin1Char('M') && r.hu.isEmpty()) {
            error(name, lineNo, QStringLiteral("hu is empty (only an M row takes the catalogue's text)"));
            ok = false;
        }
        if (!ok)
            continue;
        const QString id = rowIdentity(r);
        const auto seen = m_seen.constFind(id);
        if (seen != m_seen.cend()) {
            // Two areas may name one text (a message both a window and a library show): the same
            // texts are one row; different texts for one key would leave the text to chance.
            const LangRow& first = m_rows.at(*seen);
            if (first.hu.isEmpty() != r.hu.isEmpty())
                m_huToCompare.append({*seen, r}); // one of them takes the catalogue's text
            else if (const QString d = Difference(r, first); !d.isEmpty())
                error(name, lineNo, disagreement(r, first, d));
            continue;
        }
        m_seen.insert(id, int(m_rows.size()));
        m_rows.append(r);
    }
    return m_errors.size() == errorsBefore;
}

bool LangSource::addFile(const QString& path, const QString& name) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error(name, 0, f.errorString());
        return false;
    }
    return parse(f.readAll(), name);
}

bool LangSource::addFolder(const QString& root) {
    const QDir base(QDir(root).absolutePath());
    if (!base.exists()) {
        error(root, 0, QStringLiteral("the folder does not exist"));
        return false;
    }
    QStringList files;
    QDirIterator it(base.path(), {QStringLiteral("*.tsv")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << base.relativeFilePath(it.next());
    files.sort();
    bool ok = true;
    for (const QString& rel : files)
        ok = addFile(base.filePath(rel), QStringLiteral("lang/") + rel) && ok;
    return ok;
}

bool LangSource::fillFromCatalogue(const CatalogueLookup& lookup) {
    const qsizetype errorsBefore = m_errors.size();
    for (LangRow& r : m_rows) {
        if (r.type != QLatin1Char('M') || !r.hu.isEmpty())
            continue;
        r.hu = lookup(r.key);
        if (r.hu.isEmpty())
            error(r.file, r.line,
                  QStringLiteral("no message catalogue has the key %1: write its Hungarian text in hu")
                      .arg(r.key));
    }
    for (auto& [index, again] : m_huToCompare) {
        const LangRow& first = m_rows.at(index);
        if (again.hu.isEmpty())
            again.hu = lookup(again.key);
        if (first.hu.isEmpty() || again.hu.isEmpty())
            continue; // the unknown key is reported above
        if (const QString d = Difference(again, first); !d.isEmpty())
            error(again.file, again.line, disagreement(again, first, d));
    }
    m_huToCompare.clear();
    return m_errors.size() == errorsBefore;
}

QByteArray LangSource::toLangCsv() {
    const qsizetype errorsBefore = m_errors.size();
    QByteArray out;
    int id = 0;
    for (const LangRow& r : std::as_const(m_rows)) {
        const QString fields[] = {r.key, QString(r.type), r.frm, r.hu, r.en, r.de};
        const char* names[] = {"str_key", "o_type", "frm", "hu", "en", "de"};
        QByteArray line = QByteArray::number(++id);
        bool ok = true;
        for (int f = 0; f < 6; ++f) {
            QByteArray bytes;
            char32_t bad = 0;
            if (!ToCp1250(fields[f], bytes, &bad)) {
                error(r.file, r.line,
                      QStringLiteral("%1: the character %2 (U+%3) has no form in code page 1250")
                          .arg(QLatin1String(names[f]), QString::fromUcs4(&bad, 1),
                               QString::number(uint(bad), 16).toUpper().rightJustified(4, QLatin1Char('0'))));
                ok = false;
                continue;
            }
            line += ';' + csvField(bytes);
        }
        if (!ok)
            continue;
        line += ";;;\n"; // lan4 to lan6
        out += line;
    }
    return m_errors.size() == errorsBefore ? out : QByteArray();
}

} // namespace cv::lang
