/*
 * Sends a message to the installed runner if there is one, otherwise to the native box.
 */
#include "vcl/MessageBox.h"

#include "vcl/Application.h"
#include "vcl/WidgetSet.h"

namespace vcl {
namespace {

MessageRunner& runner() {
    static MessageRunner instance;
    return instance;
}

} // namespace

void ShowMessage(std::string_view text) {
    if (runner()) {
        runner()(text);
        return;
    }
    ws::showMessage(Application->title(), std::string(text));
}

// An empty function brings the native box back.
void setMessageRunner(MessageRunner r) {
    runner() = std::move(r);
}

} // namespace vcl
