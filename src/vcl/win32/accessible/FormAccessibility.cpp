/*
 * Presents a form to accessibility clients as one client object whose children are its windowless
 * controls and child windows, merged by parts() into a list sorted by position. A child's id is
 * its place in that list, which is built anew for each question. Questions about the form go to
 * the system's object, those about a child window to that window's own object, and those about a
 * windowless control are answered here. Changes and default actions travel as messages posted to
 * the form, so its window procedure has to pass its messages to handle().
 */
#include "vcl/win32/accessible/FormAccessibility.h"

#include "vcl/win32/accessible/Proxy.h"

#include <algorithm>
#include <utility>

namespace vcl::win32 {
namespace {

using namespace accessible;

// Posted to the form with a control's address in lParam: run its default action. handle() claims
// this message and the next by number alone, so no other message to the form may use either
// number.
constexpr UINT kDefaultAction = WM_APP + 2;
// Posted to the form: tell what changed since it was posted.
constexpr UINT kTellChanges = WM_APP + 3;

// The form's client object: the system's for the form itself, and its own answers for the
// windowless controls, which are simple elements of it. A child window is the child window's own
// object.
class FormObject final : public Proxy {
public:
    FormObject(IAccessible* standard, const FormAccessibility& owner)
        : Proxy(standard), owner_(&owner) {}

    // A client may keep its reference after the form has gone. With owner_ null, the overrides
    // below that need the owner answer kGone instead of following a dead pointer.
    void cutOff() override {
        owner_ = nullptr;
        Proxy::cutOff();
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
        if (child.vt != VT_I4 || child.lVal < 1 || child.lVal > long(parts.size()))
            return E_INVALIDARG;
        // giveChild() answers with an object for a child window but with a plain id for a
        // windowless control. The id becomes S_FALSE with a null `out`, which tells the client to
        // go on asking this object with that id; a failure to get the window's object is passed
        // on. The reference in `found` goes to the caller, so it is not released here.
        VARIANT found{};
        const HRESULT result = giveChild(parts, child.lVal, &found);
        if (found.vt != VT_DISPATCH)
            return FAILED(result) ? result : S_FALSE;
        *out = found.pdispVal;
        return S_OK;
    }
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
                // A simple element has no window whose state could be asked, so the form's is
                // added to the control's own: on a disabled form each windowless control reads as
                // unavailable too.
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
                // The text decides whether there is an action: a control that overrides
                // doDefaultAction() but leaves defaultAction empty cannot be triggered from here.
                if (part.control->accessibility().defaultAction.empty())
                    return DISP_E_MEMBERNOTFOUND;
                // S_OK says that the action was asked for, not that it ran: handle() drops it if
                // the control has gone or the form is disabled by then.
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
                // The answer is a screen position and a size, while part.rect holds client edges,
                // so only the corner is converted. With the client area's origin at (300, 200) on
                // the screen, a control at left 10, top 20, right 110, bottom 45 gives 310, 220,
                // 100 and 25.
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
        // Emptied first, so that the early returns below leave no stale value with the caller.
        out->vt = VT_EMPTY;
        const std::vector<Part> parts = owner_->parts();
        long to = 0;
        // First and last child are answered from parts(), because the system's object does not
        // know the windowless controls; other directions from the form itself lead out of it and
        // are left to that object.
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
        // Catches a step past either end, such as next from 3 of 3, which gives 4. It also catches
        // a form without children, where first gives 1 and last gives 0, and a direction from a
        // child other than next or previous, which leaves `to` at 0.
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
        POINT at{x, y};
        // The point comes in screen coordinates, but the parts' rectangles are in client
        // coordinates.
        ScreenToClient(owner_->hwnd(), &at);
        RECT client{};
        GetClientRect(owner_->hwnd(), &client);
        if (!PtInRect(&client, at))
            return S_FALSE;
        const std::vector<Part> parts = owner_->parts();
        // Where rectangles overlap, the first in reading order is taken. PtInRect() leaves out the
        // right and bottom edges, so neighbours that touch do not both claim a point.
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
        const HWND focus = GetFocus();
        const std::vector<Part> parts = owner_->parts();
        // The focus may lie in a window nested inside a child, hence IsChild(). The test for a
        // null window matters when nothing has the focus: `focus` is null then, and would equal
        // the null window of a windowless control.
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
        if (!owner_)
            return kGone;
        if (isSelf(child))
            return object(standard_, child);
        // An id names a place, not a control, so it is looked up in the present order and its
        // range is checked before it becomes an index. `part` points into this local list, which
        // lives until the answer is given.
        const std::vector<Part> parts = owner_->parts();
        if (child.vt != VT_I4 || child.lVal < 1 || child.lVal > long(parts.size()))
            return E_INVALIDARG;
        const Part& part = parts[std::size_t(child.lVal - 1)];
        if (!part.window)
            return own(part);
        IAccessible* window = clientObject(part.window);
        if (!window)
            return E_FAIL;
        // The window is asked about itself: its id among the form's children, say 3, would mean
        // something else to its own object.
        const HRESULT result = object(window, self());
        window->Release();
        return result;
    }

    // `id` must already be within 1 to parts.size(), as the callers check; id 1 is parts[0]. For a
    // child window the caller receives a reference to release.
    static HRESULT giveChild(const std::vector<Part>& parts, long id, VARIANT* out) {
        const Part& part = parts[std::size_t(id - 1)];
        if (!part.window)
            return giveLong(id, out);
        out->vt = VT_DISPATCH;
        out->pdispVal = clientObject(part.window);
        if (out->pdispVal)
            return S_OK;
        // On failure the type must not stay VT_DISPATCH: get_accChild() goes by it to tell whether
        // there is an object.
        out->vt = VT_EMPTY;
        return E_FAIL;
    }

    const FormAccessibility* owner_;
};

} // namespace

// Both are kept by reference, so the form and its list must outlive this object; controls added
// later are seen without further notice.
FormAccessibility::FormAccessibility(const FormWindow& form,
                                     const std::vector<Windowless*>& controls)
    : form_(form), controls_(controls) {}

FormAccessibility::~FormAccessibility() {
    release(object_);
}

bool FormAccessibility::handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == kTellChanges) {
        tellPending();
        result = 0;
        return true;
    }
    if (message == kDefaultAction) {
        // Only if the control is still there, and not while a modal dialog holds the form, as
        // with its keys.
        auto* control = reinterpret_cast<Windowless*>(lParam);
        // The address is only compared until it is found in the list, since the control may have
        // been destroyed after the message was posted.
        if (std::find(controls_.begin(), controls_.end(), control) != controls_.end() &&
            IsWindowEnabled(hwnd()))
            control->doDefaultAction();
        result = 0;
        return true;
    }
    return answerClient(
        hwnd(), message, wParam, lParam, object_,
        [this](IAccessible* standard) -> Proxy* { return new FormObject(standard, *this); },
        result);
}

// A pending entry has either a control or a child window, and tellPending() tells them apart by
// whether `child` is null.
void FormAccessibility::changed(const Windowless& control, DWORD event) const {
    tell({&control, nullptr, event});
}

void FormAccessibility::changed(HWND child, DWORD event) const {
    tell({nullptr, child, event});
}

// Pending addresses are compared, not followed, but a later control could be given the same
// address and would then be announced with this one's event. If the queue becomes empty here, the
// message already posted does no harm.
void FormAccessibility::forget(const Windowless& control) {
    std::erase_if(pending_, [&](const Pending& p) { return p.control == &control; });
}

void FormAccessibility::tell(Pending pending) const {
    // Nobody reads a form that is not shown; the events would only slow its start.
    const HWND window = hwnd();
    if (!window || !IsWindowVisible(window))
        return;
    if (std::find(pending_.begin(), pending_.end(), pending) != pending_.end())
        return;
    // One message serves the whole batch, so it is posted only for the first entry. If posting
    // fails, nothing is queued: a queue left filled without a message would keep later changes
    // from posting one.
    if (pending_.empty() && !PostMessageW(window, kTellChanges, 0, 0))
        return;
    pending_.push_back(pending);
}

void FormAccessibility::tellPending() const {
    const HWND window = hwnd();
    // Taken out before anything is told, so a change reported meanwhile starts a new batch with
    // its own message instead of altering the list being walked. If the form has been hidden
    // since, the batch is dropped.
    const std::vector<Pending> all = std::exchange(pending_, {});
    if (!window || !IsWindowVisible(window))
        return;
    // Ids are worked out now rather than when the change came, because controls may have moved
    // since.
    const std::vector<Part> shown = parts();
    for (const Pending& p : all) {
        if (p.child) {
            // forget() covers only windowless controls; a child window destroyed in the meantime
            // is passed over here.
            if (IsChild(window, p.child))
                NotifyWinEvent(p.event, p.child, OBJID_CLIENT, CHILDID_SELF);
            continue;
        }
        const auto found = std::find_if(shown.begin(), shown.end(), [&](const Part& part) {
            return part.control == p.control;
        });
        // A windowless control is announced on the form's window under its id: the one at index 2
        // is told as 3, the id under which a client then asks for it.
        if (found != shown.end())
            NotifyWinEvent(p.event, window, OBJID_CLIENT, LONG(found - shown.begin() + 1));
    }
}

std::vector<FormAccessibility::Part> FormAccessibility::parts() const {
    std::vector<Part> all;
    for (Windowless* control : controls_)
        all.push_back({control, nullptr, control->rect()});
    const HWND form = hwnd();
    for (HWND child = GetWindow(form, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r{};
        GetWindowRect(child, &r);
        // Both corners are converted as two points, which puts child windows in the same client
        // coordinates as the controls, so that the sort can compare them.
        MapWindowPoints(HWND_DESKTOP, form, reinterpret_cast<POINT*>(&r), 2);
        all.push_back({nullptr, child, r});
    }
    // Tops are compared exactly: a control at top 40 comes before one at 41, even if it stands
    // further right. Parts with the same corner keep the order they were added in, windowless
    // controls first.
    std::stable_sort(all.begin(), all.end(), [](const Part& a, const Part& b) {
        return a.rect.top != b.rect.top ? a.rect.top < b.rect.top : a.rect.left < b.rect.left;
    });
    return all;
}

void FormAccessibility::postDefaultAction(const Windowless& control) const {
    // The const is cast away because handle() will call doDefaultAction(), which is not const.
    PostMessageW(hwnd(), kDefaultAction, 0,
                 reinterpret_cast<LPARAM>(const_cast<Windowless*>(&control)));
}

} // namespace vcl::win32
