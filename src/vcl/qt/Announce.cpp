#include "vcl/qt/Announce.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QString>
#include <QWidget>

namespace vcl::qt {
namespace {

// A notification of no size, shown again for each announcement: the reader speaks it as it
// becomes shown, by its name.
class Announcer : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget* window) : QWidget(window) {
        setObjectName(QStringLiteral("announcer"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 0, 0);
        hide();
    }
};

// A notification of the application's own, as a desktop notification is: one in a dialog would
// be heard after the dialog's name and description each time.
class AnnouncerAccessible : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(Announcer* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification) {}

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(QCoreApplication::instance());
    }
};

QAccessibleInterface* accessibleAnnouncer(const QString&, QObject* object) {
    if (auto* announcer = qobject_cast<Announcer*>(object))
        return new AnnouncerAccessible(announcer);
    return nullptr;
}

} // namespace

void announce(QWidget* window, const QString& text) {
    if (!window || text.isEmpty() || !QAccessible::isActive())
        return;
    window = window->window();
    static const bool installed = (QAccessible::installFactory(accessibleAnnouncer), true);
    (void)installed;
    auto* announcer = window->findChild<Announcer*>(QString(), Qt::FindDirectChildrenOnly);
    if (!announcer)
        announcer = new Announcer(window);
    announcer->hide();
    announcer->setAccessibleName(text);
    announcer->show();
}

} // namespace vcl::qt

#include "Announce.moc"
