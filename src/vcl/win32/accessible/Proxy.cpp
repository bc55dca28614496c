/*
 * Looks up the system's accessibility functions by name when first asked and keeps them in one
 * shared table for the rest of the run. The give functions fill the out parameters of IAccessible
 * methods, and clientObject() fetches another window's object through the same table. Code that
 * allocates a string or fetches an object uses the table unchecked, so libraries() must have given
 * a table before; answerClient() tests this before it makes an object.
 */
#include "vcl/win32/accessible/Proxy.h"

namespace vcl::win32::accessible {
namespace {

template <class Function> Function function(HMODULE library, const char* name) {
    // Through a plain function pointer: GetProcAddress's type fits no real signature.
    return library ? reinterpret_cast<Function>(
                         reinterpret_cast<void (*)()>(GetProcAddress(library, name)))
                   : nullptr;
}

} // namespace

// The static is filled once, under the language's guard for local statics. A failed load is
// remembered too and not tried again.
const Libraries* libraries() {
    static const Libraries loaded = [] {
        // A single-threaded apartment: a reader in another process calls in through this
        // thread's message loop.
        using Initialize = HRESULT(WINAPI*)(LPVOID, DWORD);
        if (auto initialize = function<Initialize>(LoadLibraryW(L"ole32.dll"), "CoInitializeEx"))
            initialize(nullptr, COINIT_APARTMENTTHREADED);
        const HMODULE oleacc = LoadLibraryW(L"oleacc.dll");
        Libraries l;
        l.createStandard =
            function<decltype(l.createStandard)>(oleacc, "CreateStdAccessibleObject");
        l.lresultFromObject = function<decltype(l.lresultFromObject)>(oleacc, "LresultFromObject");
        l.objectFromWindow =
            function<decltype(l.objectFromWindow)>(oleacc, "AccessibleObjectFromWindow");
        l.allocString =
            function<decltype(l.allocString)>(LoadLibraryW(L"oleaut32.dll"), "SysAllocStringLen");
        return l;
    }();
    // A partly filled table counts as none, so callers test one pointer instead of four.
    const bool complete = loaded.createStandard && loaded.lresultFromObject &&
                          loaded.objectFromWindow && loaded.allocString;
    return complete ? &loaded : nullptr;
}

HRESULT giveString(const std::wstring& text, BSTR* out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    // An empty text yields a null string and S_FALSE, the same answer as giveNothing().
    if (text.empty())
        return S_FALSE;
    *out = libraries()->allocString(text.data(), UINT(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT giveNothing(BSTR* out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    return S_FALSE;
}

HRESULT giveLong(long value, VARIANT* out) {
    if (!out)
        return E_POINTER;
    out->vt = VT_I4;
    out->lVal = value;
    return S_OK;
}

bool isSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

VARIANT self() {
    VARIANT v{};
    v.vt = VT_I4;
    v.lVal = CHILDID_SELF;
    return v;
}

// The caller owns the reference it gets and must release it. A failed call gives nullptr.
IAccessible* clientObject(HWND window) {
    void* object = nullptr;
    if (FAILED(libraries()->objectFromWindow(window, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                             &object)))
        return nullptr;
    return static_cast<IAccessible*>(object);
}

void release(Proxy*& object) {
    if (!object)
        return;
    // Cutting off comes before letting go: if a reader still holds a reference, the count falls
    // from 2 to 1 and the object lives on, answering kGone instead of using the window's standard
    // object. Nulling the pointer lets answerClient() make a new one later.
    object->cutOff();
    object->Release();
    object = nullptr;
}

} // namespace vcl::win32::accessible
