#pragma once

// What the form's and the field's objects for Microsoft Active Accessibility build on: a proxy of
// the system's standard object of a window, and the system's libraries for it, which are loaded
// on the first question, never at start-up.

#include "vcl/win32/Window.h"

#include <oleacc.h>

#include <atomic>
#include <string>

namespace vcl::win32::accessible {

// What a reader that still holds an object hears once its window has gone.
constexpr HRESULT kGone = CO_E_OBJNOTCONNECTED;

// The system's libraries for accessibility, loaded on the first question: a run that no reader
// asks pays nothing for them.
struct Libraries {
    decltype(&CreateStdAccessibleObject) createStandard = nullptr;
    decltype(&LresultFromObject) lresultFromObject = nullptr;
    decltype(&AccessibleObjectFromWindow) objectFromWindow = nullptr;
    decltype(&SysAllocStringLen) allocString = nullptr;
};
/// Nothing where one of them is missing.
const Libraries* libraries();

HRESULT giveString(const std::wstring& text, BSTR* out);
HRESULT giveNothing(BSTR* out);
HRESULT giveLong(long value, VARIANT* out);
bool isSelf(const VARIANT& child);
VARIANT self();
// The client object of a child window, which answers its own WM_GETOBJECT.
IAccessible* clientObject(HWND window);

// An IAccessible that passes every question on to the system's standard object of a window, until
// it is cut off from it; the form's and the field's objects answer some questions themselves.
class Proxy : public IAccessible {
public:
    explicit Proxy(IAccessible* standard) : standard_(standard) {}
    Proxy(const Proxy&) = delete;
    Proxy& operator=(const Proxy&) = delete;
    virtual ~Proxy() { cutOff(); }

    virtual void cutOff() {
        if (standard_)
            standard_->Release();
        standard_ = nullptr;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out)
            return E_POINTER;
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) ||
            iid == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (!left)
            delete this;
        return left;
    }

    // No type information: readers call the methods of IAccessible itself.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** out) override {
        return standard_ ? standard_->get_accParent(out) : kGone;
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* out) override {
        return standard_ ? standard_->get_accChildCount(out) : kGone;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        return standard_ ? standard_->get_accChild(child, out) : kGone;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override {
        return standard_ ? standard_->get_accName(child, out) : kGone;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* out) override {
        return standard_ ? standard_->get_accValue(child, out) : kGone;
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
        return standard_ ? standard_->get_accDescription(child, out) : kGone;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* out) override {
        return standard_ ? standard_->get_accRole(child, out) : kGone;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* out) override {
        return standard_ ? standard_->get_accState(child, out) : kGone;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* out) override {
        return standard_ ? standard_->get_accHelp(child, out) : kGone;
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return standard_ ? standard_->get_accHelpTopic(file, child, topic) : kGone;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override {
        return standard_ ? standard_->get_accKeyboardShortcut(child, out) : kGone;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override {
        return standard_ ? standard_->get_accFocus(out) : kGone;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override {
        return standard_ ? standard_->get_accSelection(out) : kGone;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override {
        return standard_ ? standard_->get_accDefaultAction(child, out) : kGone;
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return standard_ ? standard_->accSelect(flags, child) : kGone;
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        return standard_ ? standard_->accLocation(left, top, width, height, child) : kGone;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* out) override {
        return standard_ ? standard_->accNavigate(direction, start, out) : kGone;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* out) override {
        return standard_ ? standard_->accHitTest(x, y, out) : kGone;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standard_ ? standard_->accDoDefaultAction(child) : kGone;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard_ ? standard_->put_accName(child, name) : kGone;
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_ ? standard_->put_accValue(child, value) : kGone;
    }

protected:
    IAccessible* standard_;

private:
    std::atomic<ULONG> references_{1};
};

// Makes `object` on the first question from `window`'s WM_GETOBJECT for its client, and answers
// with it.
template <class Make>
bool answerClient(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Proxy*& object,
                  Make make, LRESULT& result) {
    // The object id is a 32-bit value, whatever the width of lParam.
    if (message != WM_GETOBJECT || DWORD(lParam) != DWORD(OBJID_CLIENT))
        return false;
    const Libraries* l = libraries();
    if (!l)
        return false;
    if (!object) {
        void* standard = nullptr;
        if (FAILED(
                l->createStandard(window, DWORD(OBJID_CLIENT), __uuidof(IAccessible), &standard)))
            return false;
        object = make(static_cast<IAccessible*>(standard));
    }
    result = l->lresultFromObject(__uuidof(IAccessible), wParam, object);
    return true;
}

/// Cuts `object` off from its window and lets go of it: a reader may hold it still.
void release(Proxy*& object);

} // namespace vcl::win32::accessible
