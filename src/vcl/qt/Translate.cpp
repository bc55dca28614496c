/*
 * Asks Qt's installed translators; text without a translation comes back unchanged.
 */
#include "vcl/WidgetSet.h"

#include <QCoreApplication>

namespace vcl::ws {

std::string translate(const char* context, const char* text) {
    return QCoreApplication::translate(context, text).toStdString();
}

} // namespace vcl::ws
