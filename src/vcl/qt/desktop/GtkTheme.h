#pragma once

// A GTK 3 theme's own colours, read as GTK reads them: the theme's style sheet found where GTK
// looks for it, its imports followed into the theme's compiled resource bundle, and its
// @define-color chains resolved with GTK's colour functions.

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QPalette>
#include <QString>

#include <functional>
#include <optional>

class QProcessEnvironment;

namespace vcl::qt::desktop {

/// The colours a style sheet names with @define-color, by name.
using NamedColours = QHash<QString, QColor>;

/// A style sheet as read: its text and its own address ("resource:///…" or a file's path), which
/// the addresses of its imports are relative to.
struct GtkSheet {
    QByteArray text;
    QString url;
};
/// Reads what an @import names from the sheet at `base`; nothing where it cannot be read.
using ImportReader =
    std::function<std::optional<GtkSheet>(const QString& url, const QString& base)>;
/// A colour as GTK computes with it: each channel a double from 0 to 1.
struct GtkRgba {
    double red = 0, green = 0, blue = 0, alpha = 1;
    QColor toQColor() const;
};
/// The colour a colour's name stands for, where it is defined.
using ColourLookup = std::function<std::optional<GtkRgba>(const QString& name)>;

/// The colour a GTK colour expression gives ("#fafafa", "@theme_bg_color", "shade(@x, 0.9)",
/// "mix(#fff, @y, 0.5)", "alpha(black, 0.35)", "lighter(…)", "darker(…)", "rgb(…)", "rgba(…)"),
/// a name standing for what `lookup` gives; nothing where GTK would reject it.
std::optional<GtkRgba> parseGtkColour(QStringView expression, const ColourLookup& lookup);

/// The @define-color expressions of the sheet and of what it imports (read through `read`, in
/// place), by name, a later definition replacing an earlier one as in GTK.
void collectGtkDefinitions(const GtkSheet& sheet, const ImportReader& read,
                           QHash<QString, QString>& definitions, int depth = 0);

/// Every definition resolved as GTK resolves it when a colour is looked up: a name stands for its
/// last definition wherever that is. A definition that cannot be resolved (an unknown name, a
/// loop) names no colour.
NamedColours resolveGtkDefinitions(const QHash<QString, QString>& definitions);

/// What a GTK theme comes to.
struct GtkThemeColours {
    /// The theme GTK itself carries: Adwaita, HighContrast, or their inverse or dark variants,
    /// whose palettes the program keeps as tables.
    enum class Builtin { None, Light, Dark, HighContrast, HighContrastInverse };
    Builtin builtin = Builtin::None;
    /// A theme of the desktop's own: the colours its style sheet names.
    NamedColours colours;
};

/// The style sheet GTK takes for the theme `name` with `variant` ("" or "dark"), searched where
/// GTK searches: $XDG_DATA_HOME/themes, ~/.themes, $XDG_DATA_DIRS/themes, in gtk-3.24, gtk-3.22,
/// … gtk-3.0; empty where there is none.
QString findGtkThemeSheet(const QString& name, const QString& variant,
                          const QProcessEnvironment& env);

/// The theme GTK draws for `name` and `variant`, falling back as GTK does: without the variant,
/// then to Adwaita.
GtkThemeColours readGtkTheme(const QString& name, const QString& variant,
                             const QProcessEnvironment& env);

/// The palette a theme's named colours give, each role from the colour GTK draws it with, over
/// `fallback` for what the theme leaves unnamed; nothing where the theme names no window colour.
std::optional<QPalette> paletteFromGtkColours(const NamedColours& colours,
                                              const QPalette& fallback);

/// Whether a window colour is a dark one: darker than half way.
bool isDarkWindowColour(const QColor& window);

} // namespace vcl::qt::desktop
