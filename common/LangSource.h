// SPDX-License-Identifier: LicenseRef-Corvantis
// The program's language source: the UTF-8, tab-separated files under lang/ (one per window or
// message area), and the installation's language file made from them.
//
// A key may stand in several files with the same texts (it is one row of the language file); with
// other texts the build fails naming both places.
//
// Every file begins with the line "o_type<TAB>frm<TAB>str_key<TAB>hu<TAB>en<TAB>de"; each further
// line is one LANGUAGE row: the kind ('M' a message constant, 'N' a caption, 'H' a hint, 'D' a text
// a window sets from code), the window's name (empty for 'M'), the key, and the Hungarian, English
// and German texts. In the texts \n, \r, \t and \\ stand for those characters. An 'M' row may leave
// its Hungarian text empty: it takes the text the message catalogue gives the key.
//
// Lang.csv holds one row per line, the fields of LANGUAGE in order (id, str_key, o_type, frm, lan1 to
// lan6) separated by ";", in code page 1250. A field holding ";" or a line break is enclosed in the
// loader's quote character (0x01), which no text may hold.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

namespace cv::lang {

inline constexpr char kHeader[] = "o_type\tfrm\tstr_key\thu\ten\tde";
// The quote character of the loader's COPY statement.
inline constexpr char kQuote = '\x01';
// Widths of LANGUAGE's str_key and frm columns.
inline constexpr int kKeyWidth = 50;

struct LangRow {
    QChar type;
    QString frm;
    QString key;
    QString hu;
    QString en;
    QString de;
    QString file;
    int line = 0;
};

// The Hungarian text the message catalogue gives a key, or an empty text for an unknown key.
using CatalogueLookup = std::function<QString(const QString& key)>;

class LangSource {
public:
    // Reads one file's bytes; `name` is how messages name the file. False when the file has errors.
    bool parse(const QByteArray& utf8, const QString& name);
    bool addFile(const QString& path, const QString& name);
    // Every *.tsv below the folder, in the order of their paths relative to it.
    bool addFolder(const QString& root);
    // Gives the 'M' rows without a Hungarian text the catalogue's text; an unknown key is an error.
    bool fillFromCatalogue(const CatalogueLookup& lookup);
    // The language file in code page 1250; empty with errors when a text has no cp1250 form.
    QByteArray toLangCsv();

    const QList<LangRow>& rows() const { return m_rows; }
    const QStringList& errors() const { return m_errors; }

private:
    void error(const QString& file, int line, const QString& text);

    QList<LangRow> m_rows;
    QStringList m_errors;
    QHash<QString, int> m_seen; // (kind, window, key) folded -> index in m_rows
    // Repeated rows of which one takes the catalogue's Hungarian text, compared once it is known.
    QList<std::pair<int, LangRow>> m_huToCompare;
};

// The escaped form of a field and back; Unescape sets `problem` on a lone or unknown escape.
QString Unescape(const QString& field, QString* problem);
QString Escape(const QString& text);

// The cp1250 bytes of the text; false, with the first character that has no cp1250 form, otherwise.
bool ToCp1250(const QString& text, QByteArray& out, char32_t* unencodable = nullptr);

} // namespace cv::lang
