#include "vcl/win32/accessible/FieldAccessibility.h"

#include "vcl/win32/accessible/Proxy.h"

namespace vcl::win32 {
namespace {

using namespace accessible;

// The system's object of the entry field, with the name and description its component gives.
class FieldObject final : public Proxy {
public:
    FieldObject(IAccessible* standard, HWND field, const std::wstring& name,
                const std::wstring& description)
        : Proxy(standard), field_(field), name_(&name), description_(&description) {}

    void cutOff() override {
        name_ = description_ = nullptr;
        Proxy::cutOff();
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override {
        if (name_ && isSelf(child) && !name_->empty())
            return giveString(*name_, out);
        return Proxy::get_accName(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
        if (description_ && isSelf(child) && !description_->empty())
            return giveString(*description_, out);
        return Proxy::get_accDescription(child, out);
    }

    // While a modal dialog holds the form, the field takes no keys, as the buttons take no
    // clicks; the system's object knows nothing of its form.
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* out) override {
        const HRESULT result = Proxy::get_accState(child, out);
        if (result == S_OK && name_ && isSelf(child) && out->vt == VT_I4 &&
            !IsWindowEnabled(GetAncestor(field_, GA_ROOT))) {
            out->lVal &= ~(STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED);
            out->lVal |= STATE_SYSTEM_UNAVAILABLE;
        }
        return result;
    }

private:
    HWND field_;
    const std::wstring* name_;
    const std::wstring* description_;
};

} // namespace

FieldAccessibility::~FieldAccessibility() {
    release(object_);
}

bool FieldAccessibility::handle(HWND field, UINT message, WPARAM wParam, LPARAM lParam,
                                LRESULT& result) {
    return answerClient(
        field, message, wParam, lParam, object_,
        [this, field](IAccessible* standard) -> Proxy* {
            return new FieldObject(standard, field, name_, description_);
        },
        result);
}

} // namespace vcl::win32
