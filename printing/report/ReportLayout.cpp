// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/report/ReportLayout.h"

#include "common/Translation.h"
#include "platform/Errors.h"
#include "printing/report/Report.h"

#include <QFile>
#include <QHash>

// The layouts compiled into the library (":/layouts/...").
static void InitLayoutResources() {
    // The macro declares an external function by its global name, so this helper has to stand
    // outside namespace cv. Moved inside, the call would refer to a name in cv that nothing
    // defines, and linking would fail.
    Q_INIT_RESOURCE(layouts);
}

namespace cv {

namespace {

// One blank-separated piece of a line. The line height=12 gives key "height" and value "12"; a
// bare word such as wrap has only a key. Names of reports, bands, groups and elements are read
// from the key too.
struct Token {
    QString key;
    QString value;
    bool hasValue = false;
};

[[noreturn]] void fail(const QString& source, int line, const QString& reason) {
    throw ECorvantis(MessageText::keyed(QStringLiteral("MSG_NYOMTATASI_KEP_HIBA"),
                                        {QStringLiteral("%1:%2: %3").arg(source).arg(line).arg(reason)}));
}

// Words and key=value pairs; values in double quotes may hold blanks and \" \\ \n \t.
QList<Token> tokenize(const QString& text, const QString& source, int lineNo) {
    // A line holding only blanks or a remark gives an empty list, which parse skips. A carriage
    // return left over from a CRLF line end counts as a blank, so it never gets into a value.
    QList<Token> out;
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        while (i < n && text[i].isSpace())
            ++i;
        // A # starts a remark only where a new token would begin. Inside a token it is plain text,
        // so color=#ff0000 keeps its value, while "wrap # note" gives the single token wrap.
        if (i >= n || text[i] == QLatin1Char('#'))
            break;
        Token t;
        // Characters go to the key until the first = and to the value after it. The pointer refers
        // to the local t, so it is set anew for each token.
        QString* target = &t.key;
        while (i < n && !text[i].isSpace()) {
            const QChar c = text[i];
            // Only the first = outside quotes separates. With text=a=b the second one finds the
            // target already on the value, giving key "text" and value "a=b".
            if (c == QLatin1Char('=') && target == &t.key) {
                target = &t.value;
                t.hasValue = true;
                ++i;
                continue;
            }
            // Quotes may open anywhere in a token, also in a key, and the quoted part is joined to
            // what stands around it: ab"c d"e becomes abc de. Blanks, # and = lose their special
            // meaning inside, which lets a name hold blanks.
            if (c == QLatin1Char('"')) {
                ++i;
                bool closed = false;
                while (i < n) {
                    QChar q = text[i++];
                    if (q == QLatin1Char('"')) {
                        closed = true;
                        break;
                    }
                    // The character after the backslash is consumed here as well, so an escaped
                    // quote does not close the text. Besides n, t and r any character stands for
                    // itself. Outside quotes a backslash has no special meaning.
                    if (q == QLatin1Char('\\') && i < n) {
                        const QChar e = text[i++];
                        q = e == QLatin1Char('n')   ? QChar(QLatin1Char('\n'))
                            : e == QLatin1Char('t') ? QChar(QLatin1Char('\t'))
                            : e == QLatin1Char('r') ? QChar(QLatin1Char('\r'))
                                                    : e;
                    }
                    *target += q;
                }
                // Lines are split before they are tokenized, so a quoted text cannot run on to the
                // next line; a line break in a value is written as \n.
                if (!closed)
                    fail(source, lineNo, QStringLiteral("unterminated quote"));
                continue;
            }
            *target += c;
            ++i;
        }
        out << t;
    }
    return out;
}

double number(const QString& text, const QString& source, int line) {
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok)
        fail(source, line, QStringLiteral("not a number: %1").arg(text));
    return v;
}

// The separator must occur exactly once and in the given case: with x, 210x297 gives 210 and 297,
// while 210X297 stays one part and fails.
QPair<double, double> pair(const QString& text, QChar sep, const QString& source, int line) {
    const QStringList parts = text.split(sep);
    if (parts.size() != 2)
        fail(source, line, QStringLiteral("expected two numbers: %1").arg(text));
    return {number(parts[0], source, line), number(parts[1], source, line)};
}

// Takes what QColor reads: colour names and # forms. In the eight-digit form the alpha comes
// first, so #80ff0000 is a half-transparent red.
QColor color(const QString& text, const QString& source, int line) {
    const QColor c = QColor::fromString(text);
    if (!c.isValid())
        fail(source, line, QStringLiteral("not a colour: %1").arg(text));
    return c;
}

// The words are stored in lower case, so callers lower theirs before the lookup. They also test
// contains first, because value() would return a default kind for an unknown word instead of
// failing. A new element kind becomes readable in layouts by adding its word here.
const QHash<QString, ReportElementKind>& elementKinds() {
    static const QHash<QString, ReportElementKind> kinds{
        {QStringLiteral("label"), ReportElementKind::Label},
        {QStringLiteral("dbtext"), ReportElementKind::DBText},
        {QStringLiteral("memo"), ReportElementKind::Memo},
        {QStringLiteral("dbmemo"), ReportElementKind::DBMemo},
        {QStringLiteral("richtext"), ReportElementKind::RichText},
        {QStringLiteral("dbrichtext"), ReportElementKind::DBRichText},
        {QStringLiteral("line"), ReportElementKind::Line},
        {QStringLiteral("shape"), ReportElementKind::Shape},
        {QStringLiteral("image"), ReportElementKind::Image},
        {QStringLiteral("dbimage"), ReportElementKind::DBImage},
        {QStringLiteral("variable"), ReportElementKind::Variable},
        {QStringLiteral("region"), ReportElementKind::Region},
        {QStringLiteral("subreport"), ReportElementKind::SubReport},
    };
    return kinds;
}

const QHash<QString, ReportBandKind>& bandKinds() {
    static const QHash<QString, ReportBandKind> kinds{
        {QStringLiteral("title"), ReportBandKind::Title},
        {QStringLiteral("pageheader"), ReportBandKind::PageHeader},
        {QStringLiteral("groupheader"), ReportBandKind::GroupHeader},
        {QStringLiteral("detail"), ReportBandKind::Detail},
        {QStringLiteral("groupfooter"), ReportBandKind::GroupFooter},
        {QStringLiteral("pagefooter"), ReportBandKind::PageFooter},
        {QStringLiteral("summary"), ReportBandKind::Summary},
    };
    return kinds;
}

// Fills a report line by line, with a stack of the blocks still open. "group G field=a" pushes a
// group, "band groupheader H" inside it pushes a band, a label in that band pushes nothing, and
// two end lines empty the stack again. The state is not reset between texts, so each text needs
// its own Parser. Settings reach the report as they are read; an error leaves the earlier ones in
// place.
class Parser {
public:
    Parser(Report& report, QString source)
        : r(report)
        , src(std::move(source)) {}

    void parse(const QString& text) {
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            // Kept in a member so that any method can name the current line in an error. It counts
            // from 1, as editors do.
            line = i + 1;
            const QList<Token> tokens = tokenize(lines[i], src, line);
            if (tokens.isEmpty())
                continue;
            statement(tokens);
        }
        if (!stack.isEmpty())
            fail(src, line, QStringLiteral("missing end of %1").arg(stack.last().name));
        if (!seenReport)
            fail(src, line, QStringLiteral("no report line"));
    }

private:
    // A block waiting for its end. Just one pointer is set: band for Band, group for Group,
    // element for Region and SubReport. bandLine and elementLine find the parent by testing these
    // pointers, so a new kind must keep to this.
    struct Open {
        enum Kind { Band, Group, Region, SubReport } kind;
        QString name;
        ReportBand* band = nullptr;
        ReportGroup* group = nullptr;
        ReportElement* element = nullptr;
    };

    void statement(const QList<Token>& tokens) {
        // Keywords and setting names are matched in lower case, so Band and band are the same;
        // names and most values keep their case.
        const QString word = tokens[0].key.toLower();
        if (word == QLatin1String("end")) {
            if (stack.isEmpty())
                fail(src, line, QStringLiteral("end without a block"));
            // end closes the innermost block, whatever its kind.
            stack.removeLast();
            return;
        }
        if (tokens.size() < 2 && word != QLatin1String("end"))
            fail(src, line, QStringLiteral("a name is missing"));
        if (word == QLatin1String("report"))
            return reportLine(tokens);
        // Comes after the report branch, so that the report line itself gets through while
        // anything else before it is refused.
        if (!seenReport)
            fail(src, line, QStringLiteral("the layout must start with a report line"));
        if (word == QLatin1String("band"))
            return bandLine(tokens);
        if (word == QLatin1String("group"))
            return groupLine(tokens);
        if (elementKinds().contains(word))
            return elementLine(elementKinds().value(word), tokens);
        fail(src, line, QStringLiteral("unknown line: %1").arg(tokens[0].key));
    }

    void reportLine(const QList<Token>& tokens) {
        if (seenReport)
            fail(src, line, QStringLiteral("a second report line"));
        seenReport = true;
        // The name is the key of the second token; a name with blanks is written in quotes.
        r.setObjectName(tokens[1].key);
        for (int i = 2; i < tokens.size(); ++i) {
            const Token& t = tokens[i];
            const QString k = t.key.toLower();
            if (k == QLatin1String("page")) {
                const auto [w, h] = pair(t.value, QLatin1Char('x'), src, line);
                r.pageWidth = w;
                r.pageHeight = h;
            } else if (k == QLatin1String("margins")) {
                // The order is left, top, right, bottom: margins=10,15,10,20 sets the bottom
                // margin to 20.
                const QStringList m = t.value.split(QLatin1Char(','));
                if (m.size() != 4)
                    fail(src, line, QStringLiteral("margins need four numbers"));
                r.marginLeft = number(m[0], src, line);
                r.marginTop = number(m[1], src, line);
                r.marginRight = number(m[2], src, line);
                r.marginBottom = number(m[3], src, line);
            } else if (k == QLatin1String("passes")) {
                // The fraction is cut off, so passes=2.7 gives 2.
                r.passes = int(number(t.value, src, line));
            } else if (k == QLatin1String("secondpass")) {
                if (t.value.toLower() != QLatin1String("pagebands"))
                    fail(src, line, QStringLiteral("secondpass is pagebands"));
                r.secondPassPageBandsOnly = true;
            } else if (k == QLatin1String("document")) {
                r.documentName = t.value;
            } else if (k == QLatin1String("pipeline")) {
                r.pipelineName = t.value;
            } else {
                fail(src, line, QStringLiteral("unknown report setting: %1").arg(t.key));
            }
        }
    }

    // Reads "band kind name settings" and hangs the band where the enclosing block wants it: in a
    // sub-report, in a group, or in one of the report's own slots.
    void bandLine(const QList<Token>& tokens) {
        const QString kindWord = tokens[1].key.toLower();
        if (!bandKinds().contains(kindWord) || tokens.size() < 3)
            fail(src, line, QStringLiteral("band needs a kind and a name"));
        const ReportBandKind kind = bandKinds().value(kindWord);
        // Points into the stack, so it must not be used after the append at the end, which may
        // move the entries.
        const Open* parent = stack.isEmpty() ? nullptr : &stack.last();
        // The casts give the conditional one common type, since element, group and report are
        // different classes. A band directly under the report is owned by the report.
        QObject* owner = parent && parent->element ? static_cast<QObject*>(parent->element)
                         : parent && parent->group ? static_cast<QObject*>(parent->group)
                                                   : static_cast<QObject*>(&r);
        auto* band = new ReportBand(kind, tokens[2].key, owner);
        for (int i = 3; i < tokens.size(); ++i) {
            const Token& t = tokens[i];
            const QString k = t.key.toLower();
            if (k == QLatin1String("height"))
                band->height = number(t.value, src, line);
            else if (k == QLatin1String("auto"))
                band->autoHeight = true;
            else if (k == QLatin1String("hidden"))
                band->visible = false;
            else
                fail(src, line, QStringLiteral("unknown band setting: %1").arg(t.key));
        }
        // A sub-report keeps its own three bands, apart from the report's title, detail and
        // summary, so these kinds may occur again inside it.
        if (parent && parent->kind == Open::SubReport) {
            ReportElement* sub = parent->element;
            if (kind == ReportBandKind::Title)
                sub->subTitle = band;
            else if (kind == ReportBandKind::Detail)
                sub->subDetail = band;
            else if (kind == ReportBandKind::Summary)
                sub->subSummary = band;
            else
                fail(src, line, QStringLiteral("a sub-report has title, detail and summary bands only"));
        } else if (parent && parent->kind == Open::Group) {
            // The link goes both ways: the band knows its group and the group its header or
            // footer.
            band->group = parent->group;
            if (kind == ReportBandKind::GroupHeader)
                parent->group->header = band;
            else if (kind == ReportBandKind::GroupFooter)
                parent->group->footer = band;
            else
                fail(src, line, QStringLiteral("a group has header and footer bands only"));
        } else if (parent) {
            // What is left here is a parent of kind Band or Region. A sub-report inside a band may
            // still hold bands, because it is then the innermost block.
            fail(src, line, QStringLiteral("a band cannot stand inside a band"));
        } else {
            // Picks the report member to fill by its address, so one test covers duplicates for
            // all five kinds. A group header or footer has no slot here and leaves the pointer
            // null.
            ReportBand** slot = kind == ReportBandKind::Title        ? &r.titleBand
                                : kind == ReportBandKind::PageHeader ? &r.headerBand
                                : kind == ReportBandKind::Detail     ? &r.detailBand
                                : kind == ReportBandKind::PageFooter ? &r.footerBand
                                : kind == ReportBandKind::Summary    ? &r.summaryBand
                                                                     : nullptr;
            if (!slot)
                fail(src, line, QStringLiteral("group bands belong in a group"));
            if (*slot)
                fail(src, line, QStringLiteral("a second %1 band").arg(tokens[1].key));
            *slot = band;
        }
        // A band opens a block even when it holds no elements, so it needs its end line.
        stack.append(Open{Open::Band, band->objectName(), band, nullptr, nullptr});
    }

    // Reads a group, which then takes its header and footer from the band lines up to its end.
    // Several groups are written one after another, not inside each other.
    void groupLine(const QList<Token>& tokens) {
        if (!stack.isEmpty())
            fail(src, line, QStringLiteral("groups stand at the top level"));
        auto* group = new ReportGroup(tokens[1].key, &r);
        for (int i = 2; i < tokens.size(); ++i) {
            const Token& t = tokens[i];
            const QString k = t.key.toLower();
            // The name is kept whole here, unlike an element's field setting, which is split at
            // the dot.
            if (k == QLatin1String("field"))
                group->breakField = t.value;
            else if (k == QLatin1String("record"))
                group->perRecord = true;
            else if (k == QLatin1String("keep"))
                group->keepTogether = true;
            else
                fail(src, line, QStringLiteral("unknown group setting: %1").arg(t.key));
        }
        // One of the two is enough, and both may be given. An empty field= counts as missing.
        if (group->breakField.isEmpty() && !group->perRecord)
            fail(src, line, QStringLiteral("a group needs field= or record"));
        // The list keeps the order of the group lines in the layout.
        r.groups << group;
        stack.append(Open{Open::Group, group->objectName(), nullptr, group, nullptr});
    }

    void elementLine(ReportElementKind kind, const QList<Token>& tokens) {
        // Elements may stand in a band or a region, and regions may nest. A sub-report takes bands
        // only, so its elements go into those bands.
        if (stack.isEmpty() || stack.last().kind == Open::Group || stack.last().kind == Open::SubReport)
            fail(src, line, QStringLiteral("an element belongs in a band or region"));
        // Refers to an entry of the stack; the appends at the end may move it, so all use of the
        // parent comes before them.
        const Open& parent = stack.last();
        QObject* owner = parent.band ? static_cast<QObject*>(parent.band) : parent.element;
        auto* e = new ReportElement(kind, tokens[1].key, owner);
        // Names must be unique in the whole report, not just in one band. The test comes before
        // registerElement, so the element does not meet its own name.
        if (r.findElement(e->objectName()))
            fail(src, line, QStringLiteral("a second element named %1").arg(e->objectName()));
        if (parent.band) {
            parent.band->elements << e;
            e->band = parent.band;
        } else {
            // A region's child is listed in the region and not in the band's elements, but it
            // still gets the band. As the region got its own band the same way, this holds at any
            // nesting depth.
            parent.element->children << e;
            e->parentElement = parent.element;
            e->band = parent.element->band;
        }
        // Done before the settings, so the kind is already declared when text= sets the caption.
        if (kind == ReportElementKind::Label || kind == ReportElementKind::Memo)
            DeclareTextKind(e, TextKind::Caption);
        // Settings apply from left to right, so where two touch the same property the later one
        // wins.
        for (int i = 2; i < tokens.size(); ++i)
            setting(*e, tokens[i]);
        r.registerElement(e);
        // Only regions and sub-reports open a block here; other elements are complete on their one
        // line and take no end.
        if (kind == ReportElementKind::Region)
            stack.append(Open{Open::Region, e->objectName(), nullptr, nullptr, e});
        else if (kind == ReportElementKind::SubReport)
            stack.append(Open{Open::SubReport, e->objectName(), nullptr, nullptr, e});
    }

    // Applies one setting to an element of whatever kind; whether the setting suits the kind is
    // not checked. Flag words such as wrap or keep act by being present, and a value after them is
    // not looked at.
    void setting(ReportElement& e, const Token& t) {
        const QString k = t.key.toLower();
        const QString& v = t.value;
        if (k == QLatin1String("at")) {
            const auto [x, y] = pair(v, QLatin1Char(','), src, line);
            e.left = x;
            e.top = y;
        } else if (k == QLatin1String("size")) {
            const auto [w, h] = pair(v, QLatin1Char('x'), src, line);
            e.width = w;
            e.height = h;
        } else if (k == QLatin1String("font")) {
            e.font = ReportFont::Parse(v);
        } else if (k == QLatin1String("align")) {
            const QString a = v.toLower();
            if (a == QLatin1String("left"))
                e.align = ReportAlign::Left;
            else if (a == QLatin1String("center"))
                e.align = ReportAlign::Center;
            else if (a == QLatin1String("right"))
                e.align = ReportAlign::Right;
            else
                fail(src, line, QStringLiteral("align is left, center or right"));
        } else if (k == QLatin1String("wrap")) {
            e.wordWrap = true;
        } else if (k == QLatin1String("autosize")) {
            e.autoSize = true;
        } else if (k == QLatin1String("stretch")) {
            e.stretch = true;
        } else if (k == QLatin1String("keep")) {
            e.keepTogether = true;
        } else if (k == QLatin1String("hidden")) {
            e.visible = false;
        } else if (k == QLatin1String("opaque")) {
            e.transparent = false;
        } else if (k == QLatin1String("background")) {
            // A background colour also makes the element opaque, so opaque need not be given
            // beside it.
            e.background = color(v, src, line);
            e.transparent = false;
        } else if (k == QLatin1String("tag")) {
            e.tag = int(number(v, src, line));
        } else if (k == QLatin1String("text")) {
            e.setCaption(v);
        } else if (k == QLatin1String("field")) {
            // Split at the first dot, so orders.customer.name gives pipeline "orders" and field
            // "customer.name". Without a dot, or with one in front, there is no pipeline name and
            // the line fails.
            const int dot = int(v.indexOf(QLatin1Char('.')));
            if (dot <= 0)
                fail(src, line, QStringLiteral("field is pipeline.field"));
            e.pipelineName = v.left(dot);
            e.dataField = v.mid(dot + 1);
        } else if (k == QLatin1String("format")) {
            e.displayFormat = v;
        } else if (k == QLatin1String("shift")) {
            e.shiftRelativeTo = v;
        } else if (k == QLatin1String("weight")) {
            e.lineWeight = number(v, src, line);
        } else if (k == QLatin1String("style")) {
            const QString s = v.toLower();
            // Any word other than dot and dash gives a solid line.
            e.lineStyle = s == QLatin1String("dot")    ? ReportLineStyle::Dot
                          : s == QLatin1String("dash") ? ReportLineStyle::Dash
                                                       : ReportLineStyle::Solid;
        } else if (k == QLatin1String("vertical")) {
            e.vertical = true;
        } else if (k == QLatin1String("color")) {
            e.penColor = color(v, src, line);
            // One setting colours both lines and text. A font= further along the line replaces the
            // whole font, this colour included, so color belongs after font.
            e.font.color = e.penColor;
        } else if (k == QLatin1String("fill")) {
            e.fillColor = color(v, src, line);
        } else if (k == QLatin1String("nopen")) {
            e.noPen = true;
        } else if (k == QLatin1String("stretchimage")) {
            // Images keep their proportions unless this is given; stretch is a different setting.
            e.keepAspect = false;
        } else if (k == QLatin1String("variable")) {
            static const QHash<QString, ReportVariable> vars{
                {QStringLiteral("page"), ReportVariable::PageNumber},
                {QStringLiteral("pagecount"), ReportVariable::PageCount},
                {QStringLiteral("pageset"), ReportVariable::PageSet},
                {QStringLiteral("date"), ReportVariable::Date},
                {QStringLiteral("datetime"), ReportVariable::DateTime}};
            if (!vars.contains(v.toLower()))
                fail(src, line, QStringLiteral("unknown variable: %1").arg(v));
            e.variable = vars.value(v.toLower());
        } else if (k == QLatin1String("pipeline")) {
            e.pipelineName = v;
        } else if (k == QLatin1String("link")) {
            // Exactly one colon: link=id:order_id gives master field "id" and detail field
            // "order_id".
            const QStringList parts = v.split(QLatin1Char(':'));
            if (parts.size() != 2)
                fail(src, line, QStringLiteral("link is masterfield:detailfield"));
            e.masterField = parts[0];
            e.detailField = parts[1];
        } else {
            fail(src, line, QStringLiteral("unknown setting: %1").arg(t.key));
        }
    }

    Report& r;
    QString src;
    int line = 0;
    bool seenReport = false;
    // The innermost open block is last; empty means the top level, where groups and the report's
    // own bands stand.
    QList<Open> stack;
};

} // namespace

// Changes the report in place. The source name serves only for error messages.
void ParseReportLayout(Report& report, const QString& text, const QString& sourceName) {
    Parser(report, sourceName).parse(text);
}

void LoadReportLayout(Report& report, const QString& path) {
    // The comma expression runs the registration once, at the first load, and a static local does
    // this safely across threads. It has to come before the file is opened, or a ":/layouts/..."
    // path might not be found.
    static const bool resources = (InitLayoutResources(), true);
    Q_UNUSED(resources);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(path, 0, file.errorString());
    // The text is read as UTF-8. Errors from here on name the file without its folder:
    // ":/layouts/a.txt" becomes "a.txt".
    ParseReportLayout(report, QString::fromUtf8(file.readAll()), path.section(QLatin1Char('/'), -1));
}

} // namespace cv
