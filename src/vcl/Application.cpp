#include "vcl/Application.h"

#include "vcl/Form.h"
#include "vcl/WidgetSet.h"

namespace vcl {
namespace {

// Never destroyed: a toolkit may end the process with exit() from inside the event loop when the
// display goes away, after its own globals are gone, and forms taken down then would crash. On
// the way out of Run() the forms go before the toolkit does.
TApplication& instance = *new TApplication;

} // namespace

TApplication* Application = &instance;

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() {
    destroyComponents();
}

void TApplication::Initialize(std::string_view name) {
    ws::initialize(name.empty() ? std::string("program") : std::string(name));
}

void TApplication::Run() {
    if (!mainForm_)
        return;
    mainForm_->show();
    ws::runLoop();
    // The forms go before the toolkit they stand on.
    destroyComponents();
    mainForm_ = nullptr;
    ws::finalize();
}

void TApplication::Terminate() {
    ws::quit();
}

void TApplication::setTitle(std::string_view title) {
    if (title == title_)
        return;
    title_ = title;
    ws::setApplicationTitle(title_);
    changed("Title");
}

void TApplication::formCreated(TForm* form) {
    if (!mainForm_)
        mainForm_ = form;
}

void TApplication::formClosed(TForm* form) {
    if (form == mainForm_)
        Terminate();
}

} // namespace vcl
