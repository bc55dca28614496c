/*
 * Answers WM_GETOBJECT for a form's client area and for the entry field, so that a screen reader
 * gets an IAccessible that describes them. Both handle() methods go through answerClient(), which
 * makes one object per owner on the first question and wraps the system's standard object in it. A
 * form's children are numbered from one by their place in FormAccessibility::parts(), and
 * questions, navigation, hit tests and events rely on that same numbering. Readers may keep an
 * object longer than its window lives, so the owners' destructors cut the object off before they
 * give up their reference to it.
 */
#include "vcl/win32/Accessible.h"

#include <oleacc.h>

#include <algorithm>
#include <atomic>

namespace vcl::win32 {
namespace {

// Posted by postDefaultAction() and taken up in handle(), with the control's address in lParam. It
// has to differ from every other WM_APP message the form's window uses.
constexpr UINT kDefaultAction = WM_APP + 2;
// What a reader that still holds an object hears once its window has gone.
constexpr HRESULT kGone = CO_E_OBJNOTCONNECTED;

// The system's libraries for accessibility, loaded on the first question: a run that no reader
// asks pays nothing for them.
struct Libraries {
    // decltype takes the signatures from the headers without calling the functions, so these four
    // members create no link-time dependency on the libraries.
    decltype(&CreateStdAccessibleObject) createStandard = nullptr;
    decltype(&LresultFromObject) lresultFromObject = nullptr;
    decltype(&AccessibleObjectFromWindow) objectFromWindow = nullptr;
    decltype(&SysAllocStringLen) allocString = nullptr;
};

// Gives null both when the library did not load and when it lacks the name, so a caller needs one
// test for either case.
template <class Function> Function function(HMODULE library, const char* name) {
    // Through a plain function pointer: GetProcAddress's type fits no real signature.
    return library ? reinterpret_cast<Function>(
                         reinterpret_cast<void (*)()>(GetProcAddress(library, name)))
                   : nullptr;
}

// The static is filled once, on the first call, and a failed load is not tried again. The
// apartment is therefore set up on whichever thread asks first.
const Libraries* libraries() {
    static const Libraries loaded = [] {
        // A single-threaded apartment: a reader in another process calls in through this
        // thread's message loop.
        using Initialize = HRESULT(WINAPI*)(LPVOID, DWORD);
        // The result is not looked at: if COM was already initialised on this thread, that earlier
        // choice stands and loading goes on.
        if (auto initialize = function<Initialize>(LoadLibraryW(L"ole32.dll"), "CoInitializeEx"))
            initialize(nullptr, COINIT_APARTMENTTHREADED);
        // The libraries are not freed again, since the pointers taken from them are used until the
        // program ends.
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
    // All four or none: with one missing, answerClient() declines the question, and no object
    // comes into being that would later call a null pointer.
    const bool complete = loaded.createStandard && loaded.lresultFromObject &&
                          loaded.objectFromWindow && loaded.allocString;
    return complete ? &loaded : nullptr;
}

// Hands the caller a new BSTR, which the caller frees. An empty text gives null and S_FALSE, the
// usual way to say that there is no such property. libraries() needs no test here, because the
// objects that call this are made only after it has succeeded.
HRESULT giveString(const std::wstring& text, BSTR* out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (text.empty())
        return S_FALSE;
    *out = libraries()->allocString(text.data(), UINT(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

// The same answer as giveString() gives for an empty text, for properties that a windowless
// control does not have.
HRESULT giveNothing(BSTR* out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    return S_FALSE;
}

// Serves roles and states as well as child ids, which all travel as VT_I4.
HRESULT giveLong(long value, VARIANT* out) {
    if (!out)
        return E_POINTER;
    out->vt = VT_I4;
    out->lVal = value;
    return S_OK;
}

// CHILDID_SELF is zero, which is why the ids of children start at one. A variant of another type
// is not self, and the range checks then refuse it too.
bool isSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

VARIANT self() {
    VARIANT v{};
    v.vt = VT_I4;
    v.lVal = CHILDID_SELF;
    return v;
}

// The client object of a child window, which answers its own WM_GETOBJECT.
IAccessible* clientObject(HWND window) {
    void* object = nullptr;
    // This sends WM_GETOBJECT to the window, so a child with an object of its own, such as an
    // entry field with a FieldObject, answers with that. The reference returned belongs to the
    // caller.
    if (FAILED(libraries()->objectFromWindow(window, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                             &object)))
        return nullptr;
    return static_cast<IAccessible*>(object);
}

} // namespace

// An IAccessible that passes every question on to the system's standard object of a window, until
// it is cut off from it; the objects below answer some questions themselves.
class AccessibleObject : public IAccessible {
public:
    // Takes over the caller's reference to `standard` without adding one; cutOff() releases it.
    explicit AccessibleObject(IAccessible* standard) : standard_(standard) {}
    AccessibleObject(const AccessibleObject&) = delete;
    AccessibleObject& operator=(const AccessibleObject&) = delete;
    // Within a destructor the call reaches this class's cutOff(), not an override. After an
    // earlier cut-off it finds null and does nothing.
    virtual ~AccessibleObject() { cutOff(); }

    // Leaves the object itself alive for readers that still hold it, but from now on the
    // forwarding methods answer kGone. It may be called more than once. An override has to call
    // this version as well, or the standard object stays referenced until the destructor.
    virtual void cutOff() {
        if (standard_)
            standard_->Release();
        standard_ = nullptr;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out)
            return E_POINTER;
        // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all
        // three, and asking for IUnknown gives the same address each time, as COM requires.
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
        // The count is kept in a local because the member is gone once the object has deleted
        // itself.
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

    // From here to put_accValue() the child id is passed on unchanged, so it means what the
    // system's object takes it to mean. A class that numbers children itself has to override each
    // method that takes or returns such an id; FormObject leaves just the parent and the selection
    // to these.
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
    // One owned reference, or null once cut off; every forwarding method tests it first.
    IAccessible* standard_;

private:
    // Starts at one, for the pointer of the owner that makes the object; release() gives that one
    // up.
    std::atomic<ULONG> references_{1};
};

namespace {

// The form's client object: the system's for the form itself, and its own answers for the
// windowless controls, which are simple elements of it. A child window is the child window's own
// object.
class FormObject final : public AccessibleObject {
public:
    // The owner is borrowed, not kept alive, and so must call cutOff() before it goes.
    FormObject(IAccessible* standard, const FormAccessibility& owner)
        : AccessibleObject(standard), owner_(&owner) {}

    // With owner_ null, the overrides below answer kGone before they touch the form or the
    // standard object. They test owner_ alone and then use standard_ freely, so the two must be
    // cleared together.
    void cutOff() override {
        owner_ = nullptr;
        AccessibleObject::cutOff();
    }

    HRESULT STDMETHODCALLTYPE get_accChildCount(long* out) override {
        if (!owner_)
            return kGone;
        if (!out)
            return E_POINTER;
        *out = long(owner_->parts().size());
        return S_OK;
    }
    // A windowless control is a simple element, with no object of its own.
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        if (!owner_)
            return kGone;
        if (!out)
            return E_POINTER;
        *out = nullptr;
        const std::vector<Part> parts = owner_->parts();
        // Valid ids run from 1 to the number of parts. With three parts, 1 to 3 pass, while 0 (the
        // form itself) and 4 are refused.
        if (child.vt != VT_I4 || child.lVal < 1 || child.lVal > long(parts.size()))
            return E_INVALIDARG;
        VARIANT found{};
        // giveChild() gives an object for a child window and a plain number for a windowless
        // control. The number becomes S_FALSE with a null object, which tells the reader to go on
        // asking the form with the id.
        const HRESULT result = giveChild(parts, child.lVal, &found);
        if (found.vt != VT_DISPATCH)
            return FAILED(result) ? result : S_FALSE;
        *out = found.pdispVal;
        return S_OK;
    }
    // The pattern of most methods below: the first function puts the question to a real object,
    // the second answers for a windowless control, and answer() picks one of them.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override {
        return answer(
            child, [&](IAccessible* a, VARIANT c) { return a->get_accName(c, out); },
            [&](const Part& part) { return giveString(part.control->accessibility().name, out); });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* out) override {
        return answer(
            child, [&](IAccessible* a, VARIANT c) { return a->get_accValue(c, out); },
            [&](const Part&) { return giveNothing(out); });
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
        return answer(
            child, [&](IAccessible* a, VARIANT c) { return a->get_accDescription(c, out); },
            [&](const Part& part) {
                return giveString(part.control->accessibility().description, out);
            });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* out) override {
        return answer(
            child, [&](IAccessible* a, VARIANT c) { return a->get_accRole(c, out); },
            [&](const Part& part) { return giveLong(part.control->accessibility().role, out); });
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* out) override {
        return answer(
            child, [&](IAccessible* a, VARIANT c) { return a->get_accState(c, out); },
            [&](const Part& part) {
                // A windowless control has no window whose state could be read, so the form's is
                // added to its own. A control with state 0 on a disabled form, for example,
                // reports STATE_SYSTEM_UNAVAILABLE.
                const HWND form = owner_->hwnd();
                return giveLong(part.control->accessibility().state |
                                    (IsWindowVisible(form) ? 0 : STATE_SYSTEM_INVISIBLE) |
                                    (IsWindowEnabled(form) ? 0 : STATE_SYSTEM_UNAVAILABLE),
                                out);
            });
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* out) override {
        return answer(
            child, [&](IAccessible* a, VARIANT c) { return a->get_accHelp(c, out); },
            [&](const Part&) { return giveNothing(out); });
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return answer(
            child, [&](IAccessible* a, VARIANT c) { return a->get_accHelpTopic(file, c, topic); },
            [&](const Part&) { return giveNothing(file); });
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override {
        return answer(
            child, [&](IAccessible* a, VARIANT c) { return a->get_accKeyboardShortcut(c, out); },
            [&](const Part& part) {
                return giveString(part.control->accessibility().shortCut, out);
            });
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override {
        return answer(
            child, [&](IAccessible* a, VARIANT c) { return a->get_accDefaultAction(c, out); },
            [&](const Part& part) {
                return giveString(part.control->accessibility().defaultAction, out);
            });
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return answer(
            child, [&](IAccessible* a, VARIANT c) { return a->accDoDefaultAction(c); },
            [&](const Part& part) {
                // Without a text for its default action a control counts as having none, matching
                // what get_accDefaultAction() reports.
                if (part.control->accessibility().defaultAction.empty())
                    return DISP_E_MEMBERNOTFOUND;
                // Posted rather than run here, so that the reader's call returns at once even if
                // the action opens a modal dialog. S_OK thus means that the action was asked for,
                // not that it has been done.
                owner_->postDefaultAction(*part.control);
                return S_OK;
            });
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        // Nothing windowless takes the focus or a selection.
        return answer(
            child, [&](IAccessible* a, VARIANT c) { return a->accSelect(flags, c); },
            [&](const Part&) { return DISP_E_MEMBERNOTFOUND; });
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        return answer(
            child,
            [&](IAccessible* a, VARIANT c) { return a->accLocation(left, top, width, height, c); },
            [&](const Part& part) {
                if (!left || !top || !width || !height)
                    return E_POINTER;
                // Part rectangles are in the form's client coordinates, but the reader expects
                // screen coordinates and a size. With the client area's corner at (300, 200), a
                // part from (10, 20) to (110, 45) gives left 310, top 220, width 100 and height
                // 25.
                POINT corner{part.rect.left, part.rect.top};
                ClientToScreen(owner_->hwnd(), &corner);
                *left = corner.x;
                *top = corner.y;
                *width = part.rect.right - part.rect.left;
                *height = part.rect.bottom - part.rect.top;
                return S_OK;
            });
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return answer(
            child, [&](IAccessible* a, VARIANT c) { return a->put_accName(c, name); },
            [&](const Part&) { return E_NOTIMPL; });
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return answer(
            child, [&](IAccessible* a, VARIANT c) { return a->put_accValue(c, value); },
            [&](const Part&) { return E_NOTIMPL; });
    }

    // From the form to its first or last child, and between children in reading order.
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* out) override {
        if (!owner_)
            return kGone;
        if (!out)
            return E_POINTER;
        // Set first, so that a step that leads nowhere returns an empty variant with S_FALSE.
        out->vt = VT_EMPTY;
        const std::vector<Part> parts = owner_->parts();
        // Zero is no child's id, so a direction that none of the branches handles, such as up or
        // left from a child, ends as S_FALSE below.
        long to = 0;
        if (isSelf(start) && (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD))
            to = direction == NAVDIR_FIRSTCHILD ? 1 : long(parts.size());
        else if (isSelf(start))
            return standard_->accNavigate(direction, start, out);
        else if (start.vt != VT_I4 || start.lVal < 1 || start.lVal > long(parts.size()))
            return E_INVALIDARG;
        else if (direction == NAVDIR_NEXT)
            to = start.lVal + 1;
        else if (direction == NAVDIR_PREVIOUS)
            to = start.lVal - 1;
        // Covers both ends and a form without children. With three parts, next from 3 gives 4 and
        // previous from 1 gives 0; on an empty form the first child would be 1 and the last 0.
        // None of these is a child.
        if (to < 1 || to > long(parts.size()))
            return S_FALSE;
        return giveChild(parts, to, out);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* out) override {
        if (!owner_)
            return kGone;
        if (!out)
            return E_POINTER;
        out->vt = VT_EMPTY;
        // Into client coordinates, the ones that the part rectangles use.
        POINT at{x, y};
        ScreenToClient(owner_->hwnd(), &at);
        RECT client{};
        GetClientRect(owner_->hwnd(), &client);
        // A point on the title bar or border, or off the window, is not in the client object at
        // all; a bare spot inside it is the form itself, answered at the end.
        if (!PtInRect(&client, at))
            return S_FALSE;
        const std::vector<Part> parts = owner_->parts();
        // Where parts overlap, the first in reading order wins, whatever lies on top on the
        // screen.
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (PtInRect(&parts[i].rect, at))
                return giveChild(parts, long(i + 1), out);
        return giveLong(CHILDID_SELF, out);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override {
        if (!owner_)
            return kGone;
        if (!out)
            return E_POINTER;
        // The focus may sit in a window nested inside a child, as with the edit field of a combo
        // box; IsChild() then still leads to the direct child that is numbered here.
        const HWND focus = GetFocus();
        const std::vector<Part> parts = owner_->parts();
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (parts[i].window && (parts[i].window == focus || IsChild(parts[i].window, focus)))
                return giveChild(parts, long(i + 1), out);
        return standard_->get_accFocus(out);
    }

private:
    using Part = FormAccessibility::Part;

    // Answers a question about `child`: the form itself and a child window through their objects,
    // as `object` asks them; a windowless control through `own`.
    template <class Object, class Own> HRESULT answer(VARIANT child, Object object, Own own) {
        // The tests run in a fixed order: cut off, the form itself, an id out of range, then the
        // kind of part. `own` therefore always gets a valid windowless part, and `object` a live
        // object.
        if (!owner_)
            return kGone;
        if (isSelf(child))
            return object(standard_, child);
        const std::vector<Part> parts = owner_->parts();
        if (child.vt != VT_I4 || child.lVal < 1 || child.lVal > long(parts.size()))
            return E_INVALIDARG;
        const Part& part = parts[std::size_t(child.lVal - 1)];
        if (!part.window)
            return own(part);
        IAccessible* window = clientObject(part.window);
        if (!window)
            return E_FAIL;
        // The child's object does not know the form's numbering. If part 3 is a window, a question
        // about id 3 is put to that window's object as one about CHILDID_SELF. The reference from
        // clientObject() is held just for this one question.
        const HRESULT result = object(window, self());
        window->Release();
        return result;
    }

    // `id` must lie between 1 and the number of parts; it is not checked here, so callers do that
    // first. For a child window the reference in `out` passes to the caller.
    static HRESULT giveChild(const std::vector<Part>& parts, long id, VARIANT* out) {
        const Part& part = parts[std::size_t(id - 1)];
        if (!part.window)
            return giveLong(id, out);
        out->vt = VT_DISPATCH;
        out->pdispVal = clientObject(part.window);
        if (out->pdispVal)
            return S_OK;
        // Undone, so that nobody who clears the variant releases a null object.
        out->vt = VT_EMPTY;
        return E_FAIL;
    }

    // Null once cut off.
    const FormAccessibility* owner_;
};

// The system's object of the entry field, with the name and description its component gives.
class FieldObject final : public AccessibleObject {
public:
    // Keeps the addresses and not the texts, so a later change to either string shows at the next
    // question. Both strings must live until cutOff().
    FieldObject(IAccessible* standard, const std::wstring& name, const std::wstring& description)
        : AccessibleObject(standard), name_(&name), description_(&description) {}

    void cutOff() override {
        name_ = description_ = nullptr;
        AccessibleObject::cutOff();
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override {
        // An empty name falls through to the one the system's object finds. After a cut-off name_
        // is null, and the base class then answers kGone.
        if (name_ && isSelf(child) && !name_->empty())
            return giveString(*name_, out);
        return AccessibleObject::get_accName(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
        if (description_ && isSelf(child) && !description_->empty())
            return giveString(*description_, out);
        return AccessibleObject::get_accDescription(child, out);
    }

private:
    const std::wstring* name_;
    const std::wstring* description_;
};

// Makes `object` on the first question from `window`'s WM_GETOBJECT for its client, and answers
// with it.
template <class Make>
bool answerClient(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                  AccessibleObject*& object, Make make, LRESULT& result) {
    // The object id is a 32-bit value, whatever the width of lParam.
    if (message != WM_GETOBJECT || DWORD(lParam) != DWORD(OBJID_CLIENT))
        return false;
    // On a false return `result` is untouched and the message counts as not handled.
    const Libraries* l = libraries();
    if (!l)
        return false;
    // Made once and used again for later questions, until release(). If the standard object cannot
    // be had, `object` stays null and the next question tries again.
    if (!object) {
        void* standard = nullptr;
        if (FAILED(
                l->createStandard(window, DWORD(OBJID_CLIENT), __uuidof(IAccessible), &standard)))
            return false;
        // The reference to the standard object passes to the new object here.
        object = make(static_cast<IAccessible*>(standard));
    }
    // The value has to go back as the result of WM_GETOBJECT, since it is what the system turns
    // into the reader's pointer. The reader's references are separate from the owner's, which
    // stays in `object`.
    result = l->lresultFromObject(__uuidof(IAccessible), wParam, object);
    return true;
}

// Cut off first: Release() may delete the object, and if a reader still holds it, it must no
// longer reach the window's data. Setting null makes a second call harmless.
void release(AccessibleObject*& object) {
    if (!object)
        return;
    object->cutOff();
    object->Release();
    object = nullptr;
}

} // namespace

FormAccessibility::FormAccessibility(const FormWindow& form,
                                     const std::vector<Windowless*>& controls)
    : form_(form), controls_(controls) {}

FormAccessibility::~FormAccessibility() {
    release(object_);
}

bool FormAccessibility::handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // Arrives through the message queue some time after the reader's request, so the form may have
    // changed in between.
    if (message == kDefaultAction) {
        // Only if the control is still there, and not while a modal dialog holds the form, as
        // with its keys.
        auto* control = reinterpret_cast<Windowless*>(lParam);
        // Until the address is found in the list it is merely compared, never followed, as the
        // control may have been deleted since the message was posted.
        if (std::find(controls_.begin(), controls_.end(), control) != controls_.end() &&
            IsWindowEnabled(hwnd()))
            control->doDefaultAction();
        result = 0;
        return true;
    }
    return answerClient(
        hwnd(), message, wParam, lParam, object_,
        [this](IAccessible* standard) -> AccessibleObject* {
            return new FormObject(standard, *this);
        },
        result);
}

void FormAccessibility::changed(const Windowless& control, DWORD event) const {
    // Nobody reads a form that is not shown; the events would only slow its start.
    const HWND window = hwnd();
    if (!window || !IsWindowVisible(window))
        return;
    // The event carries a child id, so it has to come from the same order that FormObject uses to
    // look ids up: the second part in reading order is reported as 2. A control that is not in the
    // list raises nothing.
    const std::vector<Part> all = parts();
    const auto found =
        std::find_if(all.begin(), all.end(), [&](const Part& p) { return p.control == &control; });
    if (found != all.end())
        NotifyWinEvent(event, window, OBJID_CLIENT, LONG(found - all.begin() + 1));
}

// Built anew for each question, so ids follow the present layout. Moving, adding or removing a
// control can renumber the others, and an id should not be kept across such a change. In each part
// either `control` or `window` is set, never both.
std::vector<FormAccessibility::Part> FormAccessibility::parts() const {
    std::vector<Part> all;
    for (Windowless* control : controls_)
        all.push_back({control, nullptr, control->rect()});
    const HWND form = hwnd();
    // Walks the direct children only; what lies inside them is left to their own objects.
    for (HWND child = GetWindow(form, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r{};
        GetWindowRect(child, &r);
        // The rectangle is mapped as two points, its corners, from the screen to the form's client
        // area, so that it compares with the rectangles of the windowless controls.
        MapWindowPoints(HWND_DESKTOP, form, reinterpret_cast<POINT*>(&r), 2);
        all.push_back({nullptr, child, r});
    }
    // By top edge, then by left edge. Parts at (left 80, top 10), (5, 10) and (0, 40) come out as
    // the second, the first, the third. Tops must be equal to count as one row: a part at (5, 11)
    // follows one at (80, 10). Where both edges are equal, the stable sort keeps windowless
    // controls ahead of child windows.
    std::stable_sort(all.begin(), all.end(), [](const Part& a, const Part& b) {
        return a.rect.top != b.rect.top ? a.rect.top < b.rect.top : a.rect.left < b.rect.left;
    });
    return all;
}

// The message carries a bare address and keeps nothing alive, which is why handle() looks the
// control up again. The cast drops const because the action runs on the control itself.
void FormAccessibility::postDefaultAction(const Windowless& control) const {
    PostMessageW(hwnd(), kDefaultAction, 0,
                 reinterpret_cast<LPARAM>(const_cast<Windowless*>(&control)));
}

// The object points to the name and description given to it, so it is cut off here, in the
// destructor's body, before any member is destroyed.
FieldAccessibility::~FieldAccessibility() {
    release(object_);
}

bool FieldAccessibility::handle(HWND field, UINT message, WPARAM wParam, LPARAM lParam,
                                LRESULT& result) {
    // The object is tied to the field of the first question, and later calls use it again whatever
    // `field` they pass, so one FieldAccessibility serves one window.
    return answerClient(
        field, message, wParam, lParam, object_,
        [this](IAccessible* standard) -> AccessibleObject* {
            return new FieldObject(standard, name_, description_);
        },
        result);
}

} // namespace vcl::win32
