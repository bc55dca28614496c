// A desktop portal's settings interface on the session bus, for the end-to-end tests and the
// benchmarks: it answers Read from the values it is given and, for each line "GROUP KEY VALUE" on
// its standard input, changes a value and sends SettingChanged, as the portal does when the user
// switches the desktop to dark. A value is a number (uint32), true or false, or a string.
//
//   fake_portal [GROUP KEY VALUE]...
//
// Prints "ready" once it owns its name.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QSocketNotifier>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString interface = QStringLiteral("org.freedesktop.portal.Settings");

QVariant valueOf(const QString& text) {
    if (text == QLatin1String("true") || text == QLatin1String("false"))
        return QVariant(text == QLatin1String("true"));
    bool ok = false;
    const uint n = text.toUInt(&ok);
    return ok ? QVariant(n) : QVariant(text);
}

} // namespace

class Settings : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    QMap<QString, QVariant> values;

    void change(const QString& group, const QString& key, const QVariant& value) {
        values[group + u' ' + key] = value;
        QDBusMessage signal = QDBusMessage::createSignal(path, interface, "SettingChanged");
        signal << group << key << QVariant::fromValue(QDBusVariant(value));
        QDBusConnection::sessionBus().send(signal);
    }

public slots:
    QDBusVariant Read(const QString& group, const QString& key) {
        const auto it = values.constFind(group + u' ' + key);
        if (it == values.constEnd()) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                           QStringLiteral("Requested setting not found"));
            return {};
        }
        // The portal's own answer: the value inside a second variant.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(*it)));
    }
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Settings settings;
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i + 2 < args.size(); i += 3)
        settings.values[args[i] + u' ' + args[i + 1]] = valueOf(args[i + 2]);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(path, &settings, QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        std::fprintf(stderr, "fake_portal: cannot take the portal's name on the session bus\n");
        return 1;
    }
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        std::string line;
        if (!std::getline(std::cin, line)) {
            QCoreApplication::quit();
            return;
        }
        const QStringList parts = QString::fromStdString(line).split(u' ');
        if (parts.size() == 3)
            settings.change(parts[0], parts[1], valueOf(parts[2]));
        std::printf("changed\n");
        std::fflush(stdout);
    });
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}

#include "fake_portal.moc"
