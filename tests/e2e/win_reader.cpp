// Reads the program's main window from another process as a screen reader does, through Microsoft
// Active Accessibility, and prints what it finds: one JSON object a line, in UTF-8.
//
//   win_reader.exe              the form's client object, then each of its children
//   win_reader.exe press N      also does child N's default action
//   win_reader.exe hit X Y      also the child at screen point X, Y
//   win_reader.exe listen S     prints what the form and its field tell of themselves (focus,
//                               state, name, description and value changes) for S seconds,
//                               after a line {"listening": true}; the form may open later
//   win_reader.exe focus        the names of the foreground window's client object and of the
//                               focused window's, as a reader announces them
#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string utf8(const wchar_t* text, int length = -1) {
    if (!text)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    if (length < 0 && !out.empty())
        out.pop_back();
    return out;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// A BSTR property as a JSON value: null where the object has none.
template <class Get> std::string text(Get get) {
    BSTR value = nullptr;
    const HRESULT result = get(&value);
    std::string out = result == S_OK && value ? quoted(utf8(value, int(SysStringLen(value))))
                                              : std::string("null");
    SysFreeString(value);
    return out;
}

const char* roleName(long role) {
    switch (role) {
    case ROLE_SYSTEM_CLIENT:
        return "client";
    case ROLE_SYSTEM_WINDOW:
        return "window";
    case ROLE_SYSTEM_STATICTEXT:
        return "static text";
    case ROLE_SYSTEM_PUSHBUTTON:
        return "push button";
    case ROLE_SYSTEM_TEXT:
        return "editable text";
    default:
        return "other";
    }
}

VARIANT childId(long id) {
    VARIANT v{};
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

// Everything a reader asks of one object: `object` itself with CHILDID_SELF, or its simple element.
std::string describe(IAccessible* object, long id) {
    const VARIANT child = childId(id);
    std::string out = "{";
    VARIANT role{};
    object->get_accRole(child, &role);
    out += "\"role\": " + quoted(role.vt == VT_I4 ? roleName(role.lVal) : "none");
    VARIANT state{};
    object->get_accState(child, &state);
    out += ", \"state\": " + std::to_string(state.vt == VT_I4 ? state.lVal : -1);
    out += ", \"name\": " + text([&](BSTR* v) { return object->get_accName(child, v); });
    out += ", \"value\": " + text([&](BSTR* v) { return object->get_accValue(child, v); });
    out +=
        ", \"description\": " + text([&](BSTR* v) { return object->get_accDescription(child, v); });
    out += ", \"shortcut\": " +
           text([&](BSTR* v) { return object->get_accKeyboardShortcut(child, v); });
    out += ", \"action\": " + text([&](BSTR* v) { return object->get_accDefaultAction(child, v); });
    long x = 0, y = 0, w = 0, h = 0;
    if (object->accLocation(&x, &y, &w, &h, child) == S_OK)
        out += ", \"location\": [" + std::to_string(x) + ", " + std::to_string(y) + ", " +
               std::to_string(w) + ", " + std::to_string(h) + "]";
    return out + "}";
}

void print(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

[[noreturn]] void fail(const std::string& why) {
    print("{\"error\": " + quoted(why) + "}");
    std::exit(1);
}

constexpr wchar_t kFormClass[] = L"VclForm";

HWND findForm() {
    const HWND form = FindWindowW(kFormClass, nullptr);
    if (!form)
        fail("no window of class VclForm");
    return form;
}

// The child `id` of `root` as an object of its own, or `root` itself for a simple element.
IAccessible* childObject(IAccessible* root, long id, long& asked) {
    IDispatch* dispatch = nullptr;
    asked = id;
    if (root->get_accChild(childId(id), &dispatch) == S_OK && dispatch) {
        IAccessible* child = nullptr;
        dispatch->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&child));
        dispatch->Release();
        if (child) {
            asked = CHILDID_SELF;
            return child;
        }
    }
    root->AddRef();
    return root;
}

void walk(IAccessible* root) {
    print("{\"client\": " + describe(root, CHILDID_SELF) + "}");
    long count = 0;
    if (root->get_accChildCount(&count) != S_OK)
        fail("no child count");
    for (long id = 1; id <= count; ++id) {
        long asked = 0;
        IAccessible* object = childObject(root, id, asked);
        print("{\"child\": " + std::to_string(id) +
              ", \"object\": " + (asked == CHILDID_SELF ? "true" : "false") +
              ", \"is\": " + describe(object, asked) + "}");
        object->Release();
    }
}

struct Heard {
    DWORD event;
    HWND window;
    LONG object;
    LONG child;
};
std::vector<Heard> pending;

std::string className(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return utf8(name);
}

// Only noted here: the hook runs while the program waits for it, and a question asked back now
// would wait for the program.
void CALLBACK heard(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                    DWORD) {
    if (object == OBJID_CLIENT && window && className(GetAncestor(window, GA_ROOT)) == "VclForm")
        pending.push_back({event, window, object, child});
}

const char* eventName(DWORD event) {
    switch (event) {
    case EVENT_OBJECT_FOCUS:
        return "focus";
    case EVENT_OBJECT_STATECHANGE:
        return "state";
    case EVENT_OBJECT_NAMECHANGE:
        return "name";
    case EVENT_OBJECT_DESCRIPTIONCHANGE:
        return "description";
    case EVENT_OBJECT_VALUECHANGE:
        return "value";
    default:
        return nullptr;
    }
}

void tellHeard() {
    // A question waits in the message loop, where the hook may note more.
    while (!pending.empty()) {
        const Heard h = pending.front();
        pending.erase(pending.begin());
        const char* kind = eventName(h.event);
        if (!kind)
            continue;
        IAccessible* source = nullptr;
        VARIANT id{};
        if (AccessibleObjectFromEvent(h.window, DWORD(h.object), DWORD(h.child), &source, &id) !=
            S_OK) {
            print("{\"event\": " + quoted(kind) + ", \"window\": " + quoted(className(h.window)) +
                  ", \"child\": " + std::to_string(h.child) + ", \"unread\": true}");
            continue;
        }
        VARIANT state{};
        source->get_accState(id, &state);
        print("{\"event\": " + quoted(kind) + ", \"window\": " + quoted(className(h.window)) +
              ", \"child\": " + std::to_string(h.child) + ", \"name\": " +
              text([&](BSTR* v) { return source->get_accName(id, v); }) + ", \"description\": " +
              text([&](BSTR* v) { return source->get_accDescription(id, v); }) +
              ", \"value\": " + text([&](BSTR* v) { return source->get_accValue(id, v); }) +
              ", \"state\": " + std::to_string(state.vt == VT_I4 ? state.lVal : -1) + "}");
        source->Release();
    }
}

} // namespace

int main(int argc, char** argv) {
    CoInitialize(nullptr);
    const std::string command = argc > 1 ? argv[1] : "";

    if (command == "focus") {
        const HWND foreground = GetForegroundWindow();
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(GetWindowThreadProcessId(foreground, nullptr), &info);
        const auto nameOf = [](HWND window, LONG object) {
            IAccessible* a = nullptr;
            if (!window ||
                AccessibleObjectFromWindow(window, DWORD(object), __uuidof(IAccessible),
                                           reinterpret_cast<void**>(&a)) != S_OK ||
                !a)
                return std::string("null");
            VARIANT self{};
            self.vt = VT_I4;
            self.lVal = CHILDID_SELF;
            const std::string name = text([&](BSTR* v) { return a->get_accName(self, v); });
            a->Release();
            return name;
        };
        print("{\"window\": " + nameOf(foreground, OBJID_CLIENT) +
              ", \"focus\": " + nameOf(info.hwndFocus, OBJID_CLIENT) + "}");
        CoUninitialize();
        return 0;
    }

    if (command == "listen" && argc == 3) {
        // Every process's, so that what the form tells as it first shows is heard too.
        const HWINEVENTHOOK hook =
            SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_VALUECHANGE, nullptr, heard, 0, 0,
                            WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
        if (!hook)
            fail("SetWinEventHook failed");
        print("{\"listening\": true}");
        const DWORD end = GetTickCount() + DWORD(std::atoi(argv[2]) * 1000);
        while (GetTickCount() < end) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, end - GetTickCount(), QS_ALLINPUT);
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&message);
            tellHeard();
        }
        UnhookWinEvent(hook);
        CoUninitialize();
        return 0;
    }

    const HWND form = findForm();
    IAccessible* root = nullptr;
    const HRESULT found = AccessibleObjectFromWindow(
        form, DWORD(OBJID_CLIENT), __uuidof(IAccessible), reinterpret_cast<void**>(&root));
    if (found != S_OK || !root)
        fail("AccessibleObjectFromWindow failed: " + std::to_string(long(found)));
    walk(root);
    if (command == "press" && argc == 3) {
        const HRESULT result = root->accDoDefaultAction(childId(std::atoi(argv[2])));
        print("{\"pressed\": " + std::to_string(std::atoi(argv[2])) +
              ", \"result\": " + std::to_string(long(result)) + "}");
    } else if (command == "hit" && argc == 4) {
        VARIANT at{};
        const HRESULT result = root->accHitTest(std::atoi(argv[2]), std::atoi(argv[3]), &at);
        std::string found = "null";
        if (at.vt == VT_I4)
            found = std::to_string(at.lVal);
        else if (at.vt == VT_DISPATCH) {
            found = "\"object\"";
            at.pdispVal->Release();
        }
        print("{\"hit\": " + found + ", \"result\": " + std::to_string(long(result)) + "}");
    }
    root->Release();
    CoUninitialize();
    return 0;
}
