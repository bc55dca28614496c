// The part of GTK 3's style sheets that names colours: @define-color and @import, and colour
// expressions with GTK's functions computed as GTK computes them (in doubles, shade() in HSL).
#include "vcl/qt/desktop/GtkTheme.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>

namespace vcl::qt::desktop {
namespace {

using Rgba = GtkRgba;

// The parser refuses numbers that are not finite, so the arithmetic here works on ordinary values;
// a factor beyond the range, as in shade(@bg, 5), ends at 0 or 1 instead of leaving it.
double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

// GTK's shade(): lightness and saturation scaled in HSL, the hue kept.
Rgba shade(const Rgba& c, double factor) {
    const double max = std::max({c.red, c.green, c.blue});
    const double min = std::min({c.red, c.green, c.blue});
    // For a grey max equals min, and saturation and hue keep these zeros, which also avoids
    // dividing by a zero delta below.
    double lightness = (max + min) / 2, saturation = 0, hue = 0;
    if (max != min) {
        // Neither divisor can be zero for channels within 0 to 1: the first needs max above min,
        // so the sum is above 0, and the second has min below 1.
        saturation = lightness <= 0.5 ? (max - min) / (max + min) : (max - min) / (2 - max - min);
        const double delta = max - min;
        // Comparing doubles exactly is right here, since max is a copy of one of the three
        // channels.
        if (c.red == max)
            hue = (c.green - c.blue) / delta;
        else if (c.green == max)
            hue = 2 + (c.blue - c.red) / delta;
        else
            hue = 4 + (c.red - c.green) / delta;
        // The hue was counted in sixths of the circle. Where red is the largest and blue exceeds
        // green it is negative, so -0.5 becomes -30 and then 330.
        hue *= 60;
        if (hue < 0)
            hue += 360;
    }
    // Pure red at factor 0.7 has lightness 0.5 and saturation 1, which become 0.35 and 0.7. Then
    // m2 is 0.35 * 1.7 = 0.595 and m1 is 0.7 - 0.595 = 0.105, and the result is red 0.595 with
    // green and blue 0.105.
    lightness = clamp01(lightness * factor);
    saturation = clamp01(saturation * factor);
    if (saturation == 0)
        return {lightness, lightness, lightness, c.alpha};
    const double m2 = lightness <= 0.5 ? lightness * (1 + saturation)
                                       : lightness + saturation - lightness * saturation;
    const double m1 = 2 * lightness - m2;
    auto channel = [&](double h) {
        // The hue lies from 0 up to 360 and the callers shift it by 120 either way, so one turn at
        // most is added or taken off.
        while (h > 360)
            h -= 360;
        while (h < 0)
            h += 360;
        if (h < 60)
            return m1 + (m2 - m1) * h / 60;
        if (h < 180)
            return m2;
        if (h < 240)
            return m1 + (m2 - m1) * (240 - h) / 60;
        return m1;
    };
    return {channel(hue + 120), channel(hue), channel(hue - 120), c.alpha};
}

// The colour names Pango knows (CSS's) that themes use.
struct NamedRgb {
    const char* name;
    // Packed as 0xRRGGBB; colour() takes it apart by shifts and gives it full alpha.
    unsigned rgb;
};
// Searched from the top with a name already in lower case, so an entry must be spelled in lower
// case to be found. A name absent here makes the whole expression fail.
constexpr NamedRgb colourNames[] = {
    {"white", 0xffffff},    {"black", 0x000000},     {"red", 0xff0000},
    {"green", 0x008000},    {"blue", 0x0000ff},      {"yellow", 0xffff00},
    {"orange", 0xffa500},   {"gray", 0x808080},      {"grey", 0x808080},
    {"cyan", 0x00ffff},     {"magenta", 0xff00ff},   {"purple", 0x800080},
    {"lime", 0x00ff00},     {"silver", 0xc0c0c0},    {"maroon", 0x800000},
    {"navy", 0x000080},     {"teal", 0x008080},      {"olive", 0x808000},
    {"aqua", 0x00ffff},     {"fuchsia", 0xff00ff},   {"darkgray", 0xa9a9a9},
    {"darkgrey", 0xa9a9a9}, {"lightgray", 0xd3d3d3}, {"lightgrey", 0xd3d3d3},
    {"dimgray", 0x696969},  {"dimgrey", 0x696969}};

// A recursive-descent reader over one expression. Each method reads on from pos_ and returns
// nothing on a mismatch; there is no going back, so a failure anywhere fails the whole expression.
// The text is a view and the lookup a reference: both must outlive the parser.
class Parser {
public:
    Parser(QStringView text, const ColourLookup& lookup, int depth)
        : text_(text), lookup_(lookup), depth_(depth) {}

    // Text left over after a complete colour is an error, so "#fff" passes and "#fff 2" gives
    // nothing.
    std::optional<Rgba> whole() {
        auto c = colour();
        skipSpace();
        if (!c || pos_ != text_.size())
            return std::nullopt;
        return c;
    }

private:
    void skipSpace() {
        while (pos_ < text_.size() && text_[pos_].isSpace())
            ++pos_;
    }
    // White space is consumed even when the character does not match; the character itself is then
    // left for the next reader.
    bool take(QChar c) {
        skipSpace();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    QString word() {
        skipSpace();
        const qsizetype start = pos_;
        while (pos_ < text_.size() &&
               (text_[pos_].isLetterOrNumber() || text_[pos_] == u'_' || text_[pos_] == u'-'))
            ++pos_;
        return text_.mid(start, pos_ - start).toString();
    }
    std::optional<double> number() {
        skipSpace();
        const qsizetype start = pos_;
        while (pos_ < text_.size() &&
               (text_[pos_].isDigit() || text_[pos_] == u'.' || text_[pos_] == u'-' ||
                text_[pos_] == u'+' || text_[pos_] == u'e' || text_[pos_] == u'E'))
            ++pos_;
        bool ok = false;
        const double v = text_.mid(start, pos_ - start).toDouble(&ok);
        if (!ok || !std::isfinite(v))
            return std::nullopt;
        return v;
    }
    // An rgb() or rgba() channel: 0 to 255, or a percentage.
    std::optional<double> channel() {
        // "50%" gives 0.5, "128" gives 128 / 255, about 0.502, and "300" is held at 1.
        auto v = number();
        if (!v)
            return std::nullopt;
        if (take(u'%'))
            return clamp01(*v / 100);
        return clamp01(*v / 255);
    }

    std::optional<Rgba> hex() {
        const qsizetype start = pos_;
        // The mask keeps the argument within what isxdigit() accepts; the comparison after it then
        // rejects a non-ASCII character whose low seven bits happen to look like a hex digit.
        while (pos_ < text_.size() && std::isxdigit(text_[pos_].unicode() & 0x7f) &&
               text_[pos_].unicode() < 0x80)
            ++pos_;
        const qsizetype digits = pos_ - start;
        if (digits != 3 && digits != 6 && digits != 9 && digits != 12)
            return std::nullopt;
        const qsizetype each = digits / 3;
        // The largest value of one channel's digits, so every length spans 0 to 1: "f" is 15 / 15,
        // "80" is 128 / 255. Four or eight digits, a form with alpha, have been refused above.
        const double full = std::pow(16.0, double(each)) - 1;
        Rgba c;
        double* parts[] = {&c.red, &c.green, &c.blue};
        for (int i = 0; i < 3; ++i)
            *parts[i] = text_.mid(start + i * each, each).toUInt(nullptr, 16) / full;
        return c;
    }

    std::optional<Rgba> colour() {
        // Counts functions nested within one expression, to bound the recursion. An @name starts a
        // new parser at depth 0; loops between names are stopped by the lookup in
        // resolveGtkDefinitions().
        if (depth_ > 64)
            return std::nullopt;
        skipSpace();
        if (take(u'#'))
            return hex();
        if (take(u'@')) {
            const QString name = word();
            return lookup_(name);
        }
        // Colour and function names are matched without regard to case, whereas an @name above is
        // looked up exactly as written.
        const QString name = word().toLower();
        if (name.isEmpty())
            return std::nullopt;
        if (!take(u'(')) {
            if (name == QLatin1String("transparent"))
                return Rgba{0, 0, 0, 0};
            for (const NamedRgb& n : colourNames)
                if (name == QLatin1String(n.name))
                    return Rgba{(n.rgb >> 16) / 255.0, ((n.rgb >> 8) & 0xff) / 255.0,
                                (n.rgb & 0xff) / 255.0, 1};
            return std::nullopt;
        }
        // function() reads the arguments and stops before the closing parenthesis, which is
        // checked here for all of them.
        std::optional<Rgba> result = function(name);
        if (!result || !take(u')'))
            return std::nullopt;
        return result;
    }

    std::optional<Rgba> inner() {
        // An argument is followed by a comma or a parenthesis, so the nested parser is asked for
        // colour(), not whole(), and this one moves on by as much as it read.
        Parser nested(text_.mid(pos_), lookup_, depth_ + 1);
        auto c = nested.colour();
        pos_ += nested.pos_;
        return c;
    }

    std::optional<Rgba> function(const QString& name) {
        if (name == QLatin1String("rgb") || name == QLatin1String("rgba")) {
            Rgba c;
            auto r = channel();
            // Each channel is read only if the one before it and its comma were there, so testing
            // the last covers all three.
            auto g = r && take(u',') ? channel() : std::nullopt;
            auto b = g && take(u',') ? channel() : std::nullopt;
            if (!b)
                return std::nullopt;
            c = {*r, *g, *b, 1};
            if (name == QLatin1String("rgba")) {
                // Unlike the other channels, alpha is a plain number from 0 to 1 and takes no
                // percentage.
                auto a = take(u',') ? number() : std::nullopt;
                if (!a)
                    return std::nullopt;
                c.alpha = clamp01(*a);
            }
            return c;
        }
        if (name == QLatin1String("lighter") || name == QLatin1String("darker")) {
            auto c = inner();
            if (!c)
                return std::nullopt;
            return shade(*c, name == QLatin1String("lighter") ? 1.3 : 0.7);
        }
        if (name == QLatin1String("shade") || name == QLatin1String("alpha")) {
            auto c = inner();
            auto f = c && take(u',') ? number() : std::nullopt;
            if (!f)
                return std::nullopt;
            if (name == QLatin1String("shade"))
                return shade(*c, *f);
            // The factor multiplies the alpha the colour already has: alpha(rgba(0,0,0,0.5), 0.5)
            // gives 0.25.
            c->alpha = clamp01(c->alpha * *f);
            return c;
        }
        if (name == QLatin1String("mix")) {
            auto one = inner();
            auto two = one && take(u',') ? inner() : std::nullopt;
            auto f = two && take(u',') ? number() : std::nullopt;
            if (!f)
                return std::nullopt;
            // Factor 0 gives the first colour and 1 the second: from white to black at 0.25 each
            // channel is 1 + (0 - 1) * 0.25 = 0.75. A factor outside that range goes past either
            // colour until the clamp stops it.
            auto mix = [&](double x, double y) { return clamp01(x + (y - x) * *f); };
            return Rgba{mix(one->red, two->red), mix(one->green, two->green),
                        mix(one->blue, two->blue), mix(one->alpha, two->alpha)};
        }
        return std::nullopt;
    }

    QStringView text_;
    const ColourLookup& lookup_;
    int depth_;
    qsizetype pos_ = 0;
};

// The CSS scanner's view of a sheet: comments and strings stepped over, blocks skipped whole. A
// theme's sheet is a few hundred kilobytes of rules, stepped through once, byte by byte.
class Scanner {
public:
    // Keeps pointers into the byte array and copies nothing, so the array must stay alive and
    // unchanged while the scanner is in use.
    explicit Scanner(const QByteArray& text)
        : p_(text.constData()), end_(text.constData() + text.size()) {}

    // More than a question: it moves to the start of the next statement or rule. Call it before
    // peek(), which reads a byte without checking for the end.
    bool atEnd() {
        skipSpaceAndComments();
        return p_ >= end_;
    }
    char peek() const { return *p_; }

    // Up to and past the next `;` outside parentheses and strings; nothing for a rule, whose
    // block is skipped whole.
    QByteArray statement() {
        // The text returned leaves out the semicolon but keeps any comments inside. A last
        // statement with no semicolon is returned up to the end of the sheet.
        const char* start = p_;
        // A semicolon in parentheses belongs to the value, as in url(data:image/png;base64,...). A
        // stray closing parenthesis does not take the count below 0, or no later semicolon would
        // end the statement.
        int parens = 0;
        while (p_ < end_) {
            skipPlain();
            if (p_ >= end_)
                break;
            if (skipStringOrComment())
                continue;
            const char c = *p_++;
            if (c == '(')
                ++parens;
            else if (c == ')')
                parens = std::max(0, parens - 1);
            else if (c == ';' && parens == 0)
                return QByteArray(start, p_ - 1 - start);
            else if (c == '{') {
                skipBlock();
                return {};
            }
        }
        return QByteArray(start, end_ - start);
    }

    // Past a rule: its selector and its block, found by memchr, a selector's strings and
    // comments stepped over.
    void skipRule() {
        while (p_ < end_) {
            const void* brace = std::memchr(p_, '{', std::size_t(end_ - p_));
            const char* open = brace ? static_cast<const char*>(brace) : end_;
            // Each search runs only up to the nearest find so far, so q ends at the first byte
            // that matters. In a[title="{"] { the quote comes before the brace, and the string is
            // skipped before a brace is looked for again.
            const char* q = open;
            for (char c : {'"', '\'', '/', ';'})
                if (const void* at = std::memchr(p_, c, std::size_t(q - p_)))
                    q = static_cast<const char*>(at);
            p_ = q;
            if (q == open) {
                if (open < end_) {
                    ++p_;
                    skipBlock();
                }
                return;
            }
            // A slash that opens no comment is stepped over as plain text. A semicolon before any
            // brace ends a stray statement, so that the next rule's block is not taken for its
            // own.
            if (!skipStringOrComment() && *p_++ == ';')
                return;
        }
    }

private:
    bool comment() const { return p_ + 1 < end_ && p_[0] == '/' && p_[1] == '*'; }
    // Past a string or a comment where one starts; whether one did.
    bool skipStringOrComment() {
        // Needs p_ before end_. A lone slash is left where it is, and the caller must step over it
        // or it would loop on the spot.
        if (*p_ == '"' || *p_ == '\'') {
            skipString(*p_);
            return true;
        }
        if (!comment())
            return false;
        skipComment();
        return true;
    }
    void skipComment() {
        for (const char* q = p_ + 2; q < end_;) {
            const void* star = std::memchr(q, '*', std::size_t(end_ - q));
            if (!star)
                break;
            q = static_cast<const char*>(star) + 1;
            if (q < end_ && *q == '/') {
                p_ = q + 1;
                return;
            }
        }
        p_ = end_;
    }
    void skipSpaceAndComments() {
        while (p_ < end_) {
            if (std::isspace(static_cast<unsigned char>(*p_)))
                ++p_;
            else if (comment())
                skipComment();
            else
                break;
        }
    }
    void skipString(char quote) {
        ++p_;
        while (p_ < end_ && *p_ != quote) {
            // A backslash takes the next byte with it, so an escaped quote does not end the
            // string.
            if (*p_ == '\\' && p_ + 1 < end_)
                ++p_;
            ++p_;
        }
        p_ = std::min(p_ + 1, end_);
    }
    // The first byte in [from, to) that may open a block, a string or a comment; `to` if none.
    static const char* firstOpening(const char* from, const char* to) {
        // Shrinking the range with each find keeps the later searches short and leaves the
        // earliest of the four.
        const char* first = to;
        for (char c : {'{', '"', '\'', '/'})
            if (const void* at = std::memchr(from, c, std::size_t(first - from)))
                first = static_cast<const char*>(at);
        return first;
    }

    void skipBlock() {
        // The caller has already stepped past the opening brace, hence 1. In "a { b } }" the inner
        // brace raises the depth to 2 and the two closing ones bring it to 0.
        int depth = 1;
        while (p_ < end_ && depth > 0) {
            // Most blocks are a run of declarations up to their brace: found by memchr.
            const void* close = std::memchr(p_, '}', std::size_t(end_ - p_));
            if (!close) {
                p_ = end_;
                break;
            }
            const char* closing = static_cast<const char*>(close);
            // The closing brace found may sit in a string, a comment or an inner block, as in
            // content: "}". It counts only if nothing opens before it; otherwise the opening is
            // dealt with first and the search starts again.
            p_ = firstOpening(p_, closing);
            if (p_ == closing) {
                ++p_;
                --depth;
                continue;
            }
            if (p_ >= end_)
                break;
            if (skipStringOrComment())
                continue;
            const char c = *p_++;
            if (c == '{')
                ++depth;
            else if (c == '}')
                --depth;
        }
    }

    // Steps over the bytes that mean nothing to the scanner, most of a sheet.
    void skipPlain() {
        static constexpr auto special = [] {
            std::array<bool, 256> table{};
            for (unsigned char c : {'"', '\'', '/', '{', '}', '(', ')', ';'})
                table[c] = true;
            return table;
        }();
        // The cast matters: bytes of UTF-8 text are negative where char is signed and would index
        // outside the table.
        while (p_ < end_ && !special[static_cast<unsigned char>(*p_)])
            ++p_;
    }

    const char* p_;
    const char* end_;
};

// The address an @import names: url("…"), url(…) or "…".
QString importUrl(QByteArray rest) {
    rest = rest.trimmed();
    if (rest.startsWith("url(")) {
        // The last parenthesis is taken, so an address may contain some itself. What follows it is
        // dropped: url("gtk.css") screen gives gtk.css.
        const qsizetype close = rest.lastIndexOf(')');
        if (close < 0)
            return {};
        rest = rest.mid(4, close - 4).trimmed();
    } else {
        // Looks for the closing quote from the second byte, past the opening one, and cuts off
        // whatever follows; the quotes themselves come off below.
        const qsizetype end = rest.indexOf(rest.startsWith('"') ? '"' : '\'', 1);
        if (end > 0)
            rest = rest.left(end + 1);
    }
    if (rest.size() >= 2 && (rest.startsWith('"') || rest.startsWith('\'')) &&
        rest.endsWith(rest[0]))
        rest = rest.mid(1, rest.size() - 2);
    return QString::fromUtf8(rest);
}

} // namespace

QColor GtkRgba::toQColor() const {
    // Sixteen bits a channel keep more of the computed value than eight would: 0.5 becomes 32768
    // of 65535.
    auto wide = [](double v) { return quint16(std::lround(clamp01(v) * 65535)); };
    return QColor::fromRgba64(wide(red), wide(green), wide(blue), wide(alpha));
}

std::optional<GtkRgba> parseGtkColour(QStringView expression, const ColourLookup& lookup) {
    Parser parser(expression, lookup, 0);
    return parser.whole();
}

// Walks the sheet from top to bottom and enters an import where it stands, so definitions end up
// in the order the style sheets give them. Values are stored as text and not computed yet, because
// a name they use may be defined or replaced further on.
void collectGtkDefinitions(const GtkSheet& sheet, const ImportReader& read,
                           QHash<QString, QString>& definitions, int depth) {
    // GTK follows imports as deep as they go; a loop is cut here.
    if (depth > 16)
        return;
    Scanner scan(sheet.text);
    while (!scan.atEnd()) {
        if (scan.peek() != '@') {
            scan.skipRule();
            continue;
        }
        // For an at-rule with a block this is empty and matches neither case below, so the rule is
        // passed over.
        const QByteArray statement = scan.statement();
        if (statement.startsWith("@import")) {
            const QString url = importUrl(statement.mid(7));
            if (url.isEmpty())
                continue;
            // The reader also gets this sheet's own address along with the one imported. An import
            // it returns nothing for is skipped, and the rest of the sheet still counts.
            if (const auto imported = read(url, sheet.url))
                collectGtkDefinitions(*imported, read, definitions, depth + 1);
        } else if (statement.startsWith("@define-color")) {
            // 13 is the length of "@define-color". From "@define-color bg shade(@base, 0.9)" the
            // name is bg and the value shade(@base, 0.9).
            const QString rest = QString::fromUtf8(statement.mid(13)).trimmed();
            qsizetype space = 0;
            while (space < rest.size() && !rest[space].isSpace())
                ++space;
            // A name without a value defines nothing and leaves an earlier definition in place.
            if (space == 0 || space == rest.size())
                continue;
            // insert() replaces an earlier value, so the last definition of a name wins, also over
            // one from an import above it.
            definitions.insert(rest.left(space), rest.mid(space + 1).trimmed());
        }
    }
}

// Computes each name on demand: the parser calls the lookup for every @name, which parses that
// name's definition in turn. Colours already found are reused, so the hash's order does not affect
// the result.
NamedColours resolveGtkDefinitions(const QHash<QString, QString>& definitions) {
    QHash<QString, GtkRgba> resolved;
    QHash<QString, bool> busy;
    // Given its type rather than auto because the lambda passes itself on to the parser.
    ColourLookup lookup = [&](const QString& name) -> std::optional<GtkRgba> {
        if (const auto it = resolved.constFind(name); it != resolved.cend())
            return *it;
        const auto def = definitions.constFind(name);
        if (def == definitions.cend() || busy.value(name))
            return std::nullopt;
        // Must be set before parsing, which may come back to this name. With a as @b and b as @a,
        // the second request for a gets nothing, and both names stay unresolved instead of
        // recursing without end.
        busy.insert(name, true);
        const auto colour = parseGtkColour(*def, lookup);
        busy.insert(name, false);
        if (colour)
            resolved.insert(name, *colour);
        return colour;
    };
    NamedColours colours;
    // Names whose expression fails are left out of the result, not given a substitute colour.
    for (auto it = definitions.cbegin(); it != definitions.cend(); ++it)
        if (const auto c = lookup(it.key()))
            colours.insert(it.key(), c->toQColor());
    return colours;
}

} // namespace vcl::qt::desktop
