// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/XlsxCellWalk.h"

#include "platform/SpreadsheetText.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace cv::spreadsheet {

// Scans from one '<' to the next; each successful next() leaves the tag's name, attributes and
// position in the walk's fields and keeps row, column and inCell up to date. attribute(), raw(),
// text() and cell() read that state, so they speak of the last tag until next() is called again.
// The walk keeps pointers into the content, not a copy: the array must stay alive and unchanged
// while the walk or a view it gave out is in use.
XlsxCellWalk::XlsxCellWalk(const QByteArray& content)
    : m_begin(content.constData())
    , m_at(m_begin)
    , m_end(m_begin + content.size())
    , m_bad(FirstBadByte(m_begin, m_end)) {}

bool XlsxCellWalk::next() {
    for (;;) {
        const char* open = std::find(m_at, m_end, '<');
        // m_at stays where it was, so after resume() the same text is scanned again, up to the tag
        // behind it.
        if (m_bad >= m_at && m_bad < open) {
            m_badInText = true;
            return fail("a character XML does not allow");
        }
        if (open == m_end)
            return false;
        const char* p = open + 1;
        if (p < m_end && (*p == '?' || *p == '!')) {
            const std::string_view rest(p, std::size_t(m_end - p));
            // Comments and CDATA sections may hold '<' and '>' themselves, so each form is skipped
            // to its own closing mark.
            const std::string_view close = rest.substr(0, 3) == "!--"        ? "-->"
                                           : rest.substr(0, 8) == "![CDATA[" ? "]]>"
                                           : *p == '?'                       ? "?>"
                                                                             : ">";
            const std::size_t at = rest.find(close);
            if (at == std::string_view::npos)
                return fail("a declaration that does not close");
            m_at = p + at + close.size();
            continue;
        }
        end = p < m_end && *p == '/';
        if (end)
            ++p;
        const char* nameEnd = p;
        while (nameEnd < m_end && !std::strchr(" \t\r\n/>", *nameEnd))
            ++nameEnd;
        name = std::string_view(p, std::size_t(nameEnd - p));
        if (const std::size_t colon = name.rfind(':'); colon != std::string_view::npos)
            name.remove_prefix(colon + 1);
        // The tag's end, past quoted attribute values.
        const char* q = nameEnd;
        char quote = 0;
        for (; q < m_end && (quote || *q != '>'); ++q)
            if (quote ? *q == quote : (*q == '"' || *q == '\''))
                quote = quote ? 0 : *q;
        if (q == m_end)
            return fail("a tag that does not close");
        if (m_bad >= open && m_bad < q)
            return fail("a character XML does not allow");
        m_attributes = std::string_view(nameEnd, std::size_t(q - nameEnd));
        m_tag = open;
        // A slash that ends a quoted value does not count, as q[-1] is then the quote.
        empty = !end && q > nameEnd && q[-1] == '/';
        m_at = q + 1;
        if (!end && name == "row") {
            const std::string_view number = attribute("r");
            long r = 0;
            std::from_chars(number.data(), number.data() + number.size(), r);
            // Written numbers count from 1, so r="7" gives row 6; without a usable number the row
            // follows the last one.
            row = r > 0 ? r - 1 : row + 1;
            column = -1;
        } else if (!end && name == "c") {
            long r = row, c = column + 1;
            const std::string_view ref = attribute("r");
            if (!ref.empty() && CellReference(ref, r, c))
                row = r;
            column = c;
            // A self-closed cell has no end tag that would reset inCell later.
            inCell = !empty;
        } else if (end && name == "c") {
            inCell = false;
        }
        return true;
    }
}

std::string_view XlsxCellWalk::attribute(std::string_view wanted) const {
    std::string_view rest = m_attributes;
    for (;;) {
        const std::size_t equals = rest.find('=');
        if (equals == std::string_view::npos)
            return {};
        std::string_view key = rest.substr(0, equals);
        while (!key.empty() && std::strchr(" \t\r\n", key.front()))
            key.remove_prefix(1);
        while (!key.empty() && std::strchr(" \t\r\n", key.back()))
            key.remove_suffix(1);
        const std::size_t open = rest.find_first_of("\"'", equals);
        if (open == std::string_view::npos)
            return {};
        const std::size_t close = rest.find(rest[open], open + 1);
        if (close == std::string_view::npos)
            return {};
        if (key == wanted)
            return rest.substr(open + 1, close - open - 1);
        // Continues behind the closing quote, so an '=' inside a value is not taken for the next
        // attribute's.
        rest.remove_prefix(close + 1);
    }
}

std::string_view XlsxCellWalk::raw() const {
    return std::string_view(m_at, std::size_t(std::find(m_at, m_end, '<') - m_at));
}

QString XlsxCellWalk::text() const {
    return XmlText(m_at, std::find(m_at, m_end, '<'));
}

QString XlsxCellWalk::cell() const {
    return inCell && row >= 0 && column >= 0 ? CellName(row, column) : QString();
}

bool XlsxCellWalk::resume() {
    if (!m_badInText)
        return false;
    m_badInText = false;
    // m_at is not moved: the bad byte stays in what raw() covers, and only the search for the next
    // one starts behind it.
    m_bad = FirstBadByte(m_bad + 1, m_end);
    error.clear();
    return true;
}

} // namespace cv::spreadsheet
