#include "vcl/qt/Font.h"

#include "vcl/WidgetSet.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>

#include <map>

namespace vcl::qt {
namespace {

// Liberation Sans has the metrics of the sans serif the classic forms were drawn with, so their
// captions keep fitting the buttons they were designed for.
constexpr const char* kSansSerifSubstitutes[] = {"Liberation Sans", "Arimo", "DejaVu Sans"};

// The family is settled once per name and handed to Qt alone: a family the system lacks would
// have Qt work out a whole fallback list for it, for every script it meets.
QString resolvedFamily(const std::string& name) {
    static std::map<std::string, QString> resolved;
    if (const auto found = resolved.find(name); found != resolved.end())
        return found->second;
    QString family = QString::fromStdString(name);
    if (!QFontDatabase::hasFamily(family) && name == "MS Sans Serif") {
        for (const char* substitute : kSansSerifSubstitutes) {
            if (QFontDatabase::hasFamily(QString::fromLatin1(substitute))) {
                family = QString::fromLatin1(substitute);
                break;
            }
        }
    }
    resolved.emplace(name, family);
    return family;
}

} // namespace

QFont toQFont(const TFont& font) {
    QFont f(resolvedFamily(font.name));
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

} // namespace vcl::qt

namespace vcl::ws {

int textHeight(const TFont& font) {
    return QFontMetrics(qt::toQFont(font)).height();
}

} // namespace vcl::ws
