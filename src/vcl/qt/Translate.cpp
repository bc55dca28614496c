/*
 * Looks texts up in Qt's installed translations, returning UTF-8.
 */
#include "vcl/WidgetSet.h"

#include <QCoreApplication>

namespace vcl {

std::string ws::translate(const char* context, const char* text) {
    return QCoreApplication::translate(context, text).toStdString();
}

} // namespace vcl
