// Where GTK finds a theme, what the theme's resource bundle holds (read by GIO itself, loaded
// only when a theme has one, so that no other desktop pays for it), and the palette its colours
// give.
#include "vcl/qt/desktop/GtkTheme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <dlfcn.h>
#include <sys/stat.h>

#include <memory>

namespace vcl::qt::desktop {
namespace {

// A style sheet larger than this is no theme's.
constexpr qint64 maxSheetBytes = 8 * 1024 * 1024;
// All that one theme's sheets and imports may come to, however they import one another.
constexpr qint64 maxThemeBytes = 32 * 1024 * 1024;
// The minor version of the GTK 3 whose theme folders are searched, as GTK 3.24 searches them.
constexpr int gtkMinor = 24;

// The style sheets GTK carries inside itself, and what they draw.
struct BuiltinSheet {
    const char* path;
    GtkThemeColours::Builtin builtin;
};
constexpr BuiltinSheet builtinSheets[] = {
    {"/org/gtk/libgtk/theme/Adwaita/gtk.css", GtkThemeColours::Builtin::Light},
    {"/org/gtk/libgtk/theme/Adwaita/gtk-dark.css", GtkThemeColours::Builtin::Dark},
    {"/org/gtk/libgtk/theme/Adwaita/gtk-contained.css", GtkThemeColours::Builtin::Light},
    {"/org/gtk/libgtk/theme/Adwaita/gtk-contained-dark.css", GtkThemeColours::Builtin::Dark},
    {"/org/gtk/libgtk/theme/HighContrast/gtk.css", GtkThemeColours::Builtin::HighContrast},
    {"/org/gtk/libgtk/theme/HighContrast/gtk-contained.css",
     GtkThemeColours::Builtin::HighContrast},
    {"/org/gtk/libgtk/theme/HighContrast/gtk-contained-inverse.css",
     GtkThemeColours::Builtin::HighContrastInverse},
    {"/org/gtk/libgtk/theme/HighContrastInverse/gtk.css",
     GtkThemeColours::Builtin::HighContrastInverse},
};

GtkThemeColours::Builtin builtinSheet(const QString& path) {
    for (const BuiltinSheet& b : builtinSheets)
        if (path == QLatin1String(b.path))
            return b.builtin;
    return GtkThemeColours::Builtin::None;
}

std::optional<QByteArray> readRegularFile(const QString& path) {
    struct stat info {};
    const QByteArray local = QFile::encodeName(path);
    if (::stat(local.constData(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_size > maxSheetBytes)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray data = file.read(maxSheetBytes + 1);
    if (data.size() > maxSheetBytes)
        return std::nullopt;
    return data;
}

// A theme's gtk.gresource, read by GIO. GLib is in the process already (Qt's event loop runs on
// it); GIO is loaded for the bundle only.
class Resource {
public:
    explicit Resource(const QString& file) {
        if (!QFileInfo(file).isFile())
            return;
        // Straight to the loader, which finds GIO by its soname in the cache.
        void* gio = ::dlopen("libgio-2.0.so.0", RTLD_LAZY | RTLD_LOCAL);
        if (!gio)
            return;
        auto resolve = [gio](const char* name) { return ::dlsym(gio, name); };
        load_ = reinterpret_cast<LoadFn>(resolve("g_resource_load"));
        lookup_ = reinterpret_cast<LookupFn>(resolve("g_resource_lookup_data"));
        unref_ = reinterpret_cast<UnrefFn>(resolve("g_resource_unref"));
        bytesData_ = reinterpret_cast<BytesDataFn>(resolve("g_bytes_get_data"));
        bytesUnref_ = reinterpret_cast<UnrefFn>(resolve("g_bytes_unref"));
        errorFree_ = reinterpret_cast<UnrefFn>(resolve("g_error_free"));
        if (!load_ || !lookup_ || !unref_ || !bytesData_ || !bytesUnref_ || !errorFree_)
            return;
        void* error = nullptr;
        resource_ = load_(QFile::encodeName(file).constData(), &error);
        if (error)
            errorFree_(error);
    }
    ~Resource() {
        // GIO stays loaded: a library GLib has handed types to is not to be unloaded.
        if (resource_)
            unref_(resource_);
    }
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;

    std::optional<QByteArray> read(const QString& path) const {
        if (!resource_)
            return std::nullopt;
        void* error = nullptr;
        void* bytes = lookup_(resource_, path.toUtf8().constData(), 0, &error);
        if (error)
            errorFree_(error);
        if (!bytes)
            return std::nullopt;
        std::size_t size = 0;
        const void* data = bytesData_(bytes, &size);
        std::optional<QByteArray> result;
        if (size <= std::size_t(maxSheetBytes))
            result = QByteArray(static_cast<const char*>(data), qsizetype(size));
        bytesUnref_(bytes);
        return result;
    }

private:
    using LoadFn = void* (*)(const char*, void**);
    using LookupFn = void* (*)(void*, const char*, int, void**);
    using UnrefFn = void (*)(void*);
    using BytesDataFn = const void* (*)(void*, std::size_t*);

    LoadFn load_ = nullptr;
    LookupFn lookup_ = nullptr;
    UnrefFn unref_ = nullptr;
    BytesDataFn bytesData_ = nullptr;
    UnrefFn bytesUnref_ = nullptr;
    UnrefFn errorFree_ = nullptr;
    void* resource_ = nullptr;
};

QString dataHome(const QProcessEnvironment& env) {
    const QString given = env.value(QStringLiteral("XDG_DATA_HOME"));
    if (!given.isEmpty() && QDir::isAbsolutePath(given))
        return given;
    return env.value(QStringLiteral("HOME")) + QStringLiteral("/.local/share");
}

QStringList dataDirs(const QProcessEnvironment& env) {
    QStringList dirs;
    QString given = env.value(QStringLiteral("XDG_DATA_DIRS"));
    if (given.isEmpty())
        given = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString& dir : given.split(u':', Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(dir))
            dirs << dir;
    return dirs;
}

// What the sheet of a theme found in files comes to: its colours, or the builtin sheet it
// imports (Debian's Adwaita-dark folder is such a theme).
GtkThemeColours readSheet(const QString& path) {
    GtkThemeColours theme;
    const auto text = readRegularFile(path);
    if (!text)
        return theme;
    const QString dir = QFileInfo(path).absolutePath();
    std::unique_ptr<Resource> resource;
    qint64 left = maxThemeBytes - text->size();
    auto taken = [&left](std::optional<QByteArray> data) -> std::optional<QByteArray> {
        if (!data || data->size() > left)
            return std::nullopt;
        left -= data->size();
        return data;
    };
    const ImportReader read = [&](const QString& url,
                                  const QString& base) -> std::optional<GtkSheet> {
        static const QString scheme = QStringLiteral("resource://");
        QString target = url;
        if (!url.contains(QLatin1String("://"))) {
            // Relative to the importing sheet, in the bundle or in the folder.
            const qsizetype slash = base.lastIndexOf(u'/');
            target = base.left(slash + 1) + url;
            if (url.startsWith(u'/'))
                target = base.startsWith(scheme) ? scheme + url : url;
        } else if (url.startsWith(QLatin1String("file://"))) {
            target = url.mid(7);
        }
        if (target.startsWith(scheme)) {
            const QString inBundle = QDir::cleanPath(target.mid(scheme.size()));
            if (const auto builtin = builtinSheet(inBundle);
                builtin != GtkThemeColours::Builtin::None) {
                theme.builtin = builtin;
                return std::nullopt;
            }
            if (!resource)
                resource = std::make_unique<Resource>(dir + QStringLiteral("/gtk.gresource"));
            if (auto data = taken(resource->read(inBundle)))
                return GtkSheet{*data, scheme + inBundle};
            return std::nullopt;
        }
        if (auto data = taken(readRegularFile(QDir::cleanPath(target))))
            return GtkSheet{*data, QDir::cleanPath(target)};
        return std::nullopt;
    };
    QHash<QString, QString> definitions;
    collectGtkDefinitions({*text, path}, read, definitions);
    theme.colours = resolveGtkDefinitions(definitions);
    return theme;
}

QColor mixed(const QColor& a, const QColor& b, double f) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * f),
                            float(a.greenF() + (b.greenF() - a.greenF()) * f),
                            float(a.blueF() + (b.blueF() - a.blueF()) * f), 1.0f);
}

} // namespace

QString findGtkThemeSheet(const QString& name, const QString& variant,
                          const QProcessEnvironment& env) {
    // A name with a path in it names no theme folder.
    if (name.isEmpty() || name.contains(u'/') || name == QLatin1String("..") ||
        variant.contains(u'/'))
        return {};
    const QString file =
        variant.isEmpty() ? QStringLiteral("gtk.css") : QStringLiteral("gtk-%1.css").arg(variant);
    QStringList bases{dataHome(env) + QStringLiteral("/themes"),
                      env.value(QStringLiteral("HOME")) + QStringLiteral("/.themes")};
    for (const QString& dir : dataDirs(env))
        bases << dir + QStringLiteral("/themes");
    // GTK's own theme folder, where its data lies.
    bases << QStringLiteral("/usr/share/themes");
    for (const QString& base : bases)
        for (int minor = gtkMinor; minor >= 0; minor -= 2) {
            const QString path =
                QStringLiteral("%1/%2/gtk-3.%3/%4").arg(base, name).arg(minor).arg(file);
            if (QFileInfo(path).isFile())
                return path;
        }
    return {};
}

GtkThemeColours readGtkTheme(const QString& name, const QString& variant,
                             const QProcessEnvironment& env) {
    // GTK takes the name of Adwaita's old dark theme for its dark variant.
    if (name == QLatin1String("Adwaita-dark"))
        return readGtkTheme(QStringLiteral("Adwaita"), QStringLiteral("dark"), env);
    // GTK looks among the sheets it carries first, then in the theme folders; failing both it
    // drops the variant, and then takes Adwaita.
    const QString builtinPath =
        variant.isEmpty()
            ? QStringLiteral("/org/gtk/libgtk/theme/%1/gtk.css").arg(name)
            : QStringLiteral("/org/gtk/libgtk/theme/%1/gtk-%2.css").arg(name, variant);
    if (const auto builtin = builtinSheet(builtinPath); builtin != GtkThemeColours::Builtin::None)
        return {builtin, {}};
    const QString sheet = findGtkThemeSheet(name, variant, env);
    if (!sheet.isEmpty())
        return readSheet(sheet);
    if (!variant.isEmpty())
        return readGtkTheme(name, QString(), env);
    if (name != QLatin1String("Adwaita"))
        return readGtkTheme(QStringLiteral("Adwaita"), QString(), env);
    return {GtkThemeColours::Builtin::Light, {}};
}

bool isDarkWindowColour(const QColor& window) {
    return window.toHsl().lightnessF() < 0.5f;
}

std::optional<QPalette> paletteFromGtkColours(const NamedColours& colours,
                                              const QPalette& fallback) {
    const auto window = colours.constFind(QStringLiteral("theme_bg_color"));
    if (window == colours.cend())
        return std::nullopt;
    QPalette palette = fallback;
    auto named = [&](std::initializer_list<const char*> names) -> std::optional<QColor> {
        for (const char* n : names)
            if (const auto it = colours.constFind(QLatin1String(n)); it != colours.cend())
                return it->toRgb();
        return std::nullopt;
    };
    auto set = [&](QPalette::ColorGroup group, QPalette::ColorRole role,
                   const std::optional<QColor>& colour) {
        if (colour)
            palette.setColor(group, role, *colour);
    };
    // Each role as GTK draws it: in a window with the focus, in one without (GTK's backdrop), and
    // unavailable (insensitive); what a theme leaves unnamed for the last two is the first.
    struct Role {
        QPalette::ColorRole role;
        std::initializer_list<const char*> active, inactive, disabled;
    };
    const Role roles[] = {
        {QPalette::Window,
         {"theme_bg_color"},
         {"theme_unfocused_bg_color"},
         {"insensitive_bg_color"}},
        {QPalette::Button,
         {"theme_bg_color"},
         {"theme_unfocused_bg_color"},
         {"insensitive_bg_color"}},
        {QPalette::WindowText,
         {"theme_fg_color"},
         {"theme_unfocused_fg_color"},
         {"insensitive_fg_color"}},
        {QPalette::ButtonText,
         {"theme_fg_color"},
         {"theme_unfocused_fg_color"},
         {"insensitive_fg_color"}},
        {QPalette::Base,
         {"theme_base_color"},
         {"theme_unfocused_base_color"},
         {"insensitive_base_color"}},
        {QPalette::Text,
         {"theme_text_color"},
         {"theme_unfocused_text_color"},
         {"insensitive_fg_color"}},
        {QPalette::Highlight,
         {"theme_selected_bg_color"},
         {"theme_unfocused_selected_bg_color"},
         {"theme_unfocused_selected_bg_color"}},
        {QPalette::HighlightedText,
         {"theme_selected_fg_color"},
         {"theme_unfocused_selected_fg_color"},
         {"theme_unfocused_selected_fg_color"}},
        {QPalette::ToolTipBase, {"theme_tooltip_bg_color", "tooltip_background_color"}, {}, {}},
        {QPalette::ToolTipText, {"theme_tooltip_fg_color", "tooltip_foreground_color"}, {}, {}},
    };
    for (const Role& r : roles) {
        const auto active = named(r.active);
        if (!active)
            continue;
        const auto inactive = named(r.inactive);
        const auto disabled = named(r.disabled);
        set(QPalette::Active, r.role, active);
        set(QPalette::Inactive, r.role, inactive ? inactive : active);
        set(QPalette::Disabled, r.role, disabled ? disabled : active);
    }
    // The shades a style draws edges with, from the window colour as Qt's GTK theme takes them,
    // and the theme's borders for the frames.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor bg = palette.color(group, QPalette::Window);
        palette.setColor(group, QPalette::Light, bg.lighter(125));
        palette.setColor(group, QPalette::Midlight, mixed(bg, bg.lighter(125), 0.5));
        palette.setColor(group, QPalette::Dark, bg.lighter(80));
        palette.setColor(group, QPalette::Shadow, bg.lighter(70));
        palette.setColor(group, QPalette::Mid, named({"borders"}).value_or(bg.darker(150)));
        palette.setColor(group, QPalette::AlternateBase,
                         palette.color(group, QPalette::Base).lighter(93));
        QColor placeholder = palette.color(group, QPalette::Text);
        placeholder.setAlphaF(0.5f);
        palette.setColor(group, QPalette::PlaceholderText, placeholder);
        palette.setColor(group, QPalette::Link, palette.color(group, QPalette::Highlight));
    }
    return palette;
}

} // namespace vcl::qt::desktop
