// GTK's settings as GTK itself takes them: from its key files, read by GLib's rules, and from the
// desktop's settings manager, which outranks the files.
#include "vcl/qt/desktop/GtkSettings.h"

#include <QFile>
#include <QHash>
#include <QProcessEnvironment>
#include <QtEndian>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <variant>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vcl::qt::desktop {
namespace {

// GTK's users keep a few lines in a settings file; one past this size is not one, and counts for
// nothing, as a file GLib refuses does.
constexpr qint64 settingsFileLimit = 1 << 20;

using Member = std::variant<QString GtkSettings::*, std::optional<bool> GtkSettings::*,
                            std::optional<int> GtkSettings::*>;

// Each setting under its name in the settings file and over XSETTINGS, with the least value GTK
// accepts for a number.
struct Setting {
    const char* fileKey;
    const char* xsettingsName;
    Member member;
    int least = 0;
};
const Setting settings[] = {
    {"gtk-theme-name", "Net/ThemeName", &GtkSettings::themeName},
    {"gtk-font-name", "Gtk/FontName", &GtkSettings::fontName},
    {"gtk-application-prefer-dark-theme", nullptr, &GtkSettings::preferDark},
    {"gtk-cursor-blink", "Net/CursorBlink", &GtkSettings::cursorBlink},
    {"gtk-cursor-blink-time", "Net/CursorBlinkTime", &GtkSettings::cursorBlinkTime, 100},
    {"gtk-double-click-time", "Net/DoubleClickTime", &GtkSettings::doubleClickTime},
    {"gtk-double-click-distance", "Net/DoubleClickDistance", &GtkSettings::doubleClickDistance},
    {"gtk-dnd-drag-threshold", "Net/DndDragThreshold", &GtkSettings::dragThreshold, 1},
};

bool isSet(const QString& v) {
    return !v.isEmpty();
}
template <class T> bool isSet(const std::optional<T>& v) {
    return v.has_value();
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

QByteArray chopped(QByteArray s) {
    while (!s.isEmpty() && isSpace(s.back()))
        s.chop(1);
    return s;
}

// GLib's string value: its escapes undone, nothing else; quotes stay part of the value.
std::optional<QString> stringValue(const QByteArray& raw) {
    QByteArray out;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            out += raw[i];
            continue;
        }
        if (++i == raw.size())
            return std::nullopt;
        switch (raw[i]) {
        case 's':
            out += ' ';
            break;
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 'r':
            out += '\r';
            break;
        case '\\':
            out += '\\';
            break;
        default:
            return std::nullopt;
        }
    }
    if (!QUtf8StringView(out).isValidUtf8())
        return std::nullopt;
    return QString::fromUtf8(out);
}

std::optional<bool> boolValue(const QByteArray& raw) {
    const QByteArray v = chopped(raw);
    if (v == "true" || v == "1")
        return true;
    if (v == "false" || v == "0")
        return false;
    return std::nullopt;
}

std::optional<int> intValue(const QByteArray& raw, int least) {
    if (raw.isEmpty())
        return std::nullopt;
    const QByteArray text = raw; // strtol wants the terminating NUL QByteArray keeps
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text.constData(), &end, 10);
    if ((*end != '\0' && !isSpace(*end)) || errno == ERANGE || v < least || v > INT_MAX)
        return std::nullopt;
    return int(v);
}

// One [Settings] value into its setting, as GTK converts it; a value it cannot convert is left
// out, and the setting keeps what an earlier file gave it.
void take(GtkSettings& out, const Setting& s, const QByteArray& raw) {
    std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(out.*member)>;
            if constexpr (std::is_same_v<T, QString>) {
                if (auto v = stringValue(raw))
                    out.*member = *v;
            } else if constexpr (std::is_same_v<T, std::optional<bool>>) {
                out.*member = boolValue(raw);
            } else {
                out.*member = intValue(raw, s.least);
            }
        },
        s.member);
}

// A line of a key file as GLib sees it.
bool isComment(const QByteArray& line) {
    return line.isEmpty() || line.front() == '#';
}

// Everything of a line before its first NUL.
QByteArray upToNul(QByteArrayView line) {
    const qsizetype nul = line.indexOf('\0');
    return (nul < 0 ? line : line.first(nul)).toByteArray();
}

// "[Name]", with only blanks after the bracket; the name without '[', ']' or control characters.
// GLib checks the line up to its first NUL but takes the name up to the last ']' of the whole
// line, and then up to a NUL in it.
std::optional<QByteArray> groupName(const QByteArray& line, QByteArrayView full) {
    const qsizetype close = line.indexOf(']');
    if (close < 0)
        return std::nullopt;
    for (qsizetype i = close + 1; i < line.size(); ++i)
        if (line[i] != ' ' && line[i] != '\t')
            return std::nullopt;
    const QByteArray name = upToNul(full.sliced(1, full.lastIndexOf(']') - 1));
    if (name.isEmpty() || name.contains('[') || name.contains(']'))
        return std::nullopt;
    for (char c : name)
        if (uchar(c) < 0x20 || c == 0x7f)
            return std::nullopt;
    return name;
}

// GLib's key: no '[' or ']' except one trailing locale "[xx]", no blank at either end.
bool isKeyName(const QByteArray& key) {
    if (key.isEmpty() || key.front() == ' ' || key.back() == ' ')
        return false;
    const qsizetype open = key.indexOf('[');
    const QByteArray name = open < 0 ? key : key.left(open);
    if (name.isEmpty() || name.contains(']'))
        return false;
    return open < 0 || (key.back() == ']' && key.indexOf('[', open + 1) < 0 &&
                        key.indexOf(']') == key.size() - 1);
}

// A setting's type, and which of ours it is: nothing for one the program does not take.
struct XSetting {
    enum Type { Integer = 0, String = 1, Colour = 2 };
    int type;
    const Setting* known;
};

// The XSETTINGS property as its owner wrote it: a header, then each setting's own header and its
// value, read by its type. Every length is checked against the data before it is used.
class XSettingsReader {
public:
    explicit XSettingsReader(const QByteArray& data)
        : data_(data), base_(reinterpret_cast<const uchar*>(data.constData())) {}

    // The header: the byte order, three bytes unused, the serial, then the number of settings;
    // nothing where the data is too short for it.
    std::optional<quint32> header() {
        if (data_.size() < 12)
            return std::nullopt;
        bigEndian_ = data_[0] != 0;
        pos_ = 12;
        return u32(8);
    }
    // Whether the reader is still inside the data.
    bool within() const { return pos_ <= data_.size(); }

    // A setting's header: its type, a byte unused, the length of its name, the name, the serial
    // of its last change; after it, the reader is at the value.
    std::optional<XSetting> setting() {
        if (pos_ + 4 > data_.size())
            return std::nullopt;
        const int type = base_[pos_];
        const qsizetype nameLength = u16(pos_ + 2);
        const qsizetype nameAt = pos_ + 4;
        pos_ = nameAt + padded(nameLength) + 4;
        if (!within())
            return std::nullopt;
        return XSetting{type, named(data_.mid(nameAt, nameLength))};
    }
    // An integer, 32 bits and signed: a switch or a number.
    bool integer(const Setting* setting, GtkSettings& out) {
        if (pos_ + 4 > data_.size())
            return false;
        const qint32 value = qint32(u32(pos_));
        if (setting)
            std::visit(
                [&](auto member) {
                    using T = std::remove_reference_t<decltype(out.*member)>;
                    if constexpr (std::is_same_v<T, std::optional<bool>>)
                        out.*member = value != 0;
                    else if constexpr (std::is_same_v<T, std::optional<int>>)
                        out.*member =
                            value >= setting->least ? std::optional(int(value)) : std::nullopt;
                },
                setting->member);
        pos_ += 4;
        return true;
    }
    // A string: its length in 32 bits, then its bytes in UTF-8, padded.
    bool string(const Setting* setting, GtkSettings& out) {
        if (pos_ + 4 > data_.size())
            return false;
        const qsizetype length = u32(pos_);
        if (length > data_.size() - pos_ - 4)
            return false;
        if (setting && std::holds_alternative<QString GtkSettings::*>(setting->member))
            out.*std::get<QString GtkSettings::*>(setting->member) =
                QString::fromUtf8(data_.mid(pos_ + 4, length));
        pos_ += 4 + padded(length);
        return true;
    }
    // A colour, four channels of 16 bits: no setting the program takes is one.
    bool colour() {
        pos_ += 8;
        return true;
    }

private:
    quint16 u16(qsizetype at) const {
        return bigEndian_ ? qFromBigEndian<quint16>(base_ + at)
                          : qFromLittleEndian<quint16>(base_ + at);
    }
    quint32 u32(qsizetype at) const {
        return bigEndian_ ? qFromBigEndian<quint32>(base_ + at)
                          : qFromLittleEndian<quint32>(base_ + at);
    }
    static qsizetype padded(qsizetype n) { return (n + 3) & ~qsizetype(3); }
    static const Setting* named(const QByteArray& name) {
        for (const Setting& s : settings)
            if (s.xsettingsName && name == s.xsettingsName)
                return &s;
        return nullptr;
    }

    const QByteArray& data_;
    const uchar* base_;
    bool bigEndian_ = false;
    qsizetype pos_ = 0;
};

// A settings file's text where it is a regular file no larger than settingsFileLimit. A FIFO
// with no writer, a device or a socket in its place is passed over without a wait: it is looked
// at before it is opened, opened without blocking, and looked at again once open, in case
// another file took its place between the two.
std::optional<QByteArray> readSettingsFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    auto acceptable = [](const struct stat& info) {
        return S_ISREG(info.st_mode) && info.st_size <= settingsFileLimit;
    };
    struct stat info {};
    if (::stat(name.constData(), &info) != 0 || !acceptable(info))
        return std::nullopt;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<QByteArray> text;
    if (::fstat(fd, &info) == 0 && acceptable(info)) {
        text.emplace();
        char chunk[4096];
        for (;;) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR)
                continue;
            // A file that fails to read, or has grown past the limit since, is not taken.
            if (n < 0 || text->size() + n > settingsFileLimit) {
                text.reset();
                break;
            }
            if (n == 0)
                break;
            text->append(chunk, n);
        }
    }
    ::close(fd);
    return text;
}

} // namespace

GtkSettings overridden(GtkSettings base, const GtkSettings& over) {
    for (const Setting& s : settings)
        std::visit(
            [&](auto member) {
                if (isSet(over.*member))
                    base.*member = over.*member;
            },
            s.member);
    return base;
}

GtkSettings parseGtkSettings(const QByteArray& text) {
    QHash<QByteArray, QByteArray> values; // the [Settings] group's, the last of a key winning
    bool inSettings = false;
    bool inGroup = false;
    for (qsizetype from = 0; from < text.size();) {
        qsizetype end = text.indexOf('\n', from);
        if (end < 0)
            end = text.size();
        QByteArrayView full(text.constData() + from, end - from);
        from = end + 1;
        if (full.endsWith('\r'))
            full.chop(1);
        while (!full.isEmpty() && isSpace(full.front()))
            full = full.sliced(1);
        // GLib sees a line as a C string: what follows a NUL is not there, but for a group's name.
        const QByteArray line = upToNul(full);
        if (isComment(line))
            continue;
        if (line.front() == '[') {
            const auto name = groupName(line, full);
            if (!name)
                return {};
            inGroup = true;
            inSettings = *name == "Settings";
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        // Anything else, or a key before any group, makes GLib refuse the whole file.
        if (eq <= 0 || !inGroup)
            return {};
        const QByteArray key = chopped(line.left(eq));
        if (!isKeyName(key))
            return {};
        qsizetype at = eq + 1;
        while (at < line.size() && isSpace(line[at]))
            ++at;
        if (inSettings)
            values.insert(key, line.mid(at));
    }
    GtkSettings out;
    for (const Setting& s : settings) {
        const auto it = values.constFind(s.fileKey);
        if (it != values.constEnd())
            take(out, s, *it);
    }
    return out;
}

QStringList gtkSettingsFiles(const QProcessEnvironment& env, const QString& root) {
    const QString name = QStringLiteral("/gtk-3.0/settings.ini");
    QStringList files = {root + QStringLiteral("/usr/share") + name,
                         root + QStringLiteral("/etc") + name};
    QString dirs = env.value(QStringLiteral("XDG_CONFIG_DIRS"));
    if (dirs.isEmpty())
        dirs = QStringLiteral("/etc/xdg");
    const QStringList system = dirs.split(u':', Qt::SkipEmptyParts);
    // The first of XDG_CONFIG_DIRS is the most important, so it is read last of them.
    for (auto it = system.crbegin(); it != system.crend(); ++it)
        files << *it + name;
    QString home = env.value(QStringLiteral("XDG_CONFIG_HOME"));
    if (home.isEmpty() && !env.value(QStringLiteral("HOME")).isEmpty())
        home = env.value(QStringLiteral("HOME")) + QStringLiteral("/.config");
    if (!home.isEmpty())
        files << home + name;
    return files;
}

GtkSettings readGtkSettingsFiles(const QProcessEnvironment& env, const QString& root) {
    GtkSettings merged;
    for (const QString& path : gtkSettingsFiles(env, root))
        if (const std::optional<QByteArray> text = readSettingsFile(path))
            merged = overridden(merged, parseGtkSettings(*text));
    return merged;
}

GtkSettings parseXSettings(const QByteArray& data) {
    XSettingsReader in(data);
    const std::optional<quint32> count = in.header();
    if (!count)
        return {};
    GtkSettings out;
    for (quint32 i = 0; i < *count; ++i) {
        const std::optional<XSetting> setting = in.setting();
        if (!setting)
            return {};
        bool read = false;
        switch (setting->type) {
        case XSetting::Integer:
            read = in.integer(setting->known, out);
            break;
        case XSetting::String:
            read = in.string(setting->known, out);
            break;
        case XSetting::Colour:
            read = in.colour();
            break;
        }
        if (!read || !in.within())
            return {};
    }
    return out;
}

} // namespace vcl::qt::desktop
