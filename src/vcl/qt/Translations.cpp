#include "vcl/qt/Translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace vcl::qt {
namespace {

// Texts that reach the back end from code that does not use Qt, and which the back end looks up
// under the context given here when it shows them. Listed so that lupdate puts them into the .ts
// files; each must stay exactly as its source writes it.
[[maybe_unused]] const char* const kForeignTexts[] = {
    QT_TRANSLATE_NOOP("Unit1", "Quorvel Color gen, by the Quorvel Color gen developers: see the "
                               "project's README to reach us."),
};

} // namespace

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
