#include "vcl/Font.h"

#include <QFont>
#include <QFontMetrics>
#include <QStringList>

namespace vcl {
namespace {

// Liberation Sans has the metrics of the sans serif the classic forms were drawn with, so their
// captions keep fitting the buttons they were designed for.
void registerSubstitutes() {
    static const bool once = [] {
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   QStringList()
                                       << QStringLiteral("Liberation Sans")
                                       << QStringLiteral("Arimo") << QStringLiteral("DejaVu Sans"));
        return true;
    }();
    (void)once;
}

} // namespace

QFont toQFont(const TFont& font) {
    registerSubstitutes();
    QFont f(QString::fromStdString(font.name));
    f.setStyleHint(QFont::SansSerif);
    f.setBold(font.bold);
    if (font.height < 0) {
        f.setPixelSize(-font.height);
    } else if (font.height > 0) {
        // A cell height includes the internal leading: shrink the em until the cell fits.
        f.setPixelSize(font.height);
        const int cell = QFontMetrics(f).height();
        if (cell > font.height)
            f.setPixelSize(std::max(1, font.height * font.height / cell));
    }
    return f;
}

} // namespace vcl
