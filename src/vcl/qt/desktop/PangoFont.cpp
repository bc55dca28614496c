// A Pango font description read as pango_font_description_from_string() reads it: from the end,
// the size, then style, weight, stretch and variant words, and what is left the family list.
#include "vcl/qt/desktop/DesktopTheme.h"

#include <QStringList>

#include <cmath>
#include <vector>

namespace vcl::qt::desktop {
namespace {

// What Pango gives a description without a size, and GTK too.
constexpr double defaultPoints = 10;
// The largest size Pango takes; a larger number is no size to it.
constexpr double maxPangoSize = 1000000;

struct StyleWord {
    const char* word;
    enum { Style, Weight, Stretch, Caps, Ignored } kind;
    int value;
};
constexpr StyleWord styleWords[] = {
    {"Normal", StyleWord::Ignored, 0},
    {"Roman", StyleWord::Style, QFont::StyleNormal},
    {"Oblique", StyleWord::Style, QFont::StyleOblique},
    {"Italic", StyleWord::Style, QFont::StyleItalic},
    {"Small-Caps", StyleWord::Caps, QFont::SmallCaps},
    {"All-Small-Caps", StyleWord::Caps, QFont::SmallCaps},
    {"Petite-Caps", StyleWord::Caps, QFont::SmallCaps},
    {"All-Petite-Caps", StyleWord::Caps, QFont::SmallCaps},
    {"Unicase", StyleWord::Caps, QFont::MixedCase},
    {"Title-Caps", StyleWord::Caps, QFont::MixedCase},
    {"Thin", StyleWord::Weight, 100},
    {"Ultra-Light", StyleWord::Weight, 200},
    {"Extra-Light", StyleWord::Weight, 200},
    {"Light", StyleWord::Weight, 300},
    {"Semi-Light", StyleWord::Weight, 350},
    {"Demi-Light", StyleWord::Weight, 350},
    {"Book", StyleWord::Weight, 380},
    {"Regular", StyleWord::Weight, 400},
    {"Medium", StyleWord::Weight, 500},
    {"Semi-Bold", StyleWord::Weight, 600},
    {"Demi-Bold", StyleWord::Weight, 600},
    {"Bold", StyleWord::Weight, 700},
    {"Ultra-Bold", StyleWord::Weight, 800},
    {"Extra-Bold", StyleWord::Weight, 800},
    {"Heavy", StyleWord::Weight, 900},
    {"Black", StyleWord::Weight, 900},
    {"Ultra-Heavy", StyleWord::Weight, 1000},
    {"Extra-Heavy", StyleWord::Weight, 1000},
    {"Ultra-Black", StyleWord::Weight, 1000},
    {"Extra-Black", StyleWord::Weight, 1000},
    {"Ultra-Condensed", StyleWord::Stretch, QFont::UltraCondensed},
    {"Extra-Condensed", StyleWord::Stretch, QFont::ExtraCondensed},
    {"Condensed", StyleWord::Stretch, QFont::Condensed},
    {"Semi-Condensed", StyleWord::Stretch, QFont::SemiCondensed},
    {"Semi-Expanded", StyleWord::Stretch, QFont::SemiExpanded},
    {"Expanded", StyleWord::Stretch, QFont::Expanded},
    {"Extra-Expanded", StyleWord::Stretch, QFont::ExtraExpanded},
    {"Ultra-Expanded", StyleWord::Stretch, QFont::UltraExpanded},
    // Gravity, which a horizontal desktop does not use.
    {"Not-Rotated", StyleWord::Ignored, 0},
    {"South", StyleWord::Ignored, 0},
    {"Upside-Down", StyleWord::Ignored, 0},
    {"North", StyleWord::Ignored, 0},
    {"Rotated-Left", StyleWord::Ignored, 0},
    {"East", StyleWord::Ignored, 0},
    {"Rotated-Right", StyleWord::Ignored, 0},
    {"West", StyleWord::Ignored, 0},
};

const StyleWord* styleWord(QStringView word) {
    for (const StyleWord& w : styleWords)
        if (word.compare(QLatin1String(w.word), Qt::CaseInsensitive) == 0)
            return &w;
    return nullptr;
}

// The last word of text[0, end): its start, or -1 where there is none. Words end at blanks and
// at any of `stops`.
qsizetype lastWord(const QString& text, qsizetype end, QStringView stops, qsizetype& length) {
    while (end > 0 && text[end - 1].isSpace())
        --end;
    qsizetype start = end;
    while (start > 0 && !text[start - 1].isSpace() && !stops.contains(text[start - 1]))
        --start;
    length = end - start;
    return length > 0 ? start : -1;
}

// A size as Pango reads one: a number of points, or of pixels with "px" after it, from 0 to
// Pango's largest. Anything else (inf, nan, 1e300, -3) is no size.
bool parseSize(QStringView word, double& size, bool& pixels) {
    pixels = word.endsWith(QLatin1String("px"));
    if (pixels)
        word.chop(2);
    bool ok = false;
    const double value = word.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0 || value > maxPangoSize)
        return false;
    size = value;
    return true;
}

} // namespace

QFont fontFromPangoName(const QString& name) {
    qsizetype length = 0;
    qsizetype end = name.size();
    double size = 0;
    bool pixels = false;
    if (const qsizetype start = lastWord(name, end, {}, length);
        start >= 0 && parseSize(QStringView(name).mid(start, length), size, pixels))
        end = start;
    std::vector<const StyleWord*> words;
    for (qsizetype start = lastWord(name, end, u",", length); start >= 0;
         start = lastWord(name, end, u",", length)) {
        const StyleWord* w = styleWord(QStringView(name).mid(start, length));
        if (!w)
            break;
        words.push_back(w);
        end = start;
    }
    // The family list as Qt splits one, at commas, quotes taken off.
    QString families = name.left(end).trimmed();
    if (families.endsWith(u','))
        families.chop(1);
    QFont font = families.trimmed().isEmpty() ? QFont() : QFont(families.trimmed());
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    // Pango reads the words from the end, each over any of its kind after it.
    for (const StyleWord* word : words) {
        const StyleWord& w = *word;
        switch (w.kind) {
        case StyleWord::Style:
            font.setStyle(QFont::Style(w.value));
            break;
        case StyleWord::Weight:
            font.setWeight(QFont::Weight(w.value));
            break;
        case StyleWord::Stretch:
            font.setStretch(w.value);
            break;
        case StyleWord::Caps:
            font.setCapitalization(QFont::Capitalization(w.value));
            break;
        case StyleWord::Ignored:
            break;
        }
    }
    // A size of 0 is no size to GTK, which then draws its default.
    if (size <= 0)
        font.setPointSizeF(defaultPoints);
    else if (pixels)
        font.setPixelSize(int(std::lround(size)));
    else
        font.setPointSizeF(size);
    return font;
}

} // namespace vcl::qt::desktop
