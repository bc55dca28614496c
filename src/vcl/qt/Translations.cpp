#include "vcl/qt/Translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace vcl::qt {

void installTranslations() {
    static bool done = false;
    if (done || !QCoreApplication::instance())
        return;
    done = true;
    // Owned by the application, so it goes when the application does; English needs none.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale::system(), QStringLiteral("quorvelcolorgen"), QStringLiteral("_"),
                         QStringLiteral(":/translations")))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace vcl::qt
