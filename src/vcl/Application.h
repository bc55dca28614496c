#pragma once

#include "vcl/Component.h"

#include <string>
#include <string_view>

namespace vcl {

class TForm;

/// The application object: owns the forms, knows the main form and runs the event loop.
class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    /// Starts the toolkit. It is given only the program's name: no command-line option is read.
    void Initialize(std::string_view programName = {});

    /// Creates a form owned by the application; the first one becomes the main form.
    template <class Form> void CreateForm(Form*& reference) { reference = new Form(this); }

    /// Shows the main form and dispatches events until it closes.
    void Run();
    /// Ends the event loop.
    void Terminate();

    TForm* mainForm() const { return mainForm_; }

    /// The program's name towards the desktop and the caption of its message boxes.
    const std::string& title() const { return title_; }
    void setTitle(std::string_view title);

    void formCreated(TForm* form);
    void formClosed(TForm* form);

private:
    TForm* mainForm_ = nullptr;
    std::string title_;
};

/// The one application object of the program.
extern TApplication* Application;

} // namespace vcl
