// A desktop settings manager as GNOME's and XFCE's publish their settings to GTK programs: it owns
// the XSETTINGS selection of screen 0, announces itself on the root window as a manager that
// starts while programs run does, and holds the given settings in its window's property, a value
// of digits as a number and any other as a string; each line "NAME=VALUE" on its standard input
// sets one more, or changes one, as the desktop does when the user picks another theme. It ends
// when its input closes, and its window goes with it.
//
//   fake_xsettings NAME=VALUE...     e.g. Net/ThemeName=Adwaita-dark Net/CursorBlinkTime=900
//
// Prints "ready" once it owns the selection, and "changed" after each change.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <string>

namespace {

void put32(std::string& out, unsigned v) {
    out.append(reinterpret_cast<const char*>(&v), 4); // in the machine's order, as announced
}

void pad(std::string& out) {
    while (out.size() % 4)
        out.push_back('\0');
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

// The property's bytes for these settings, with the given serial.
std::string encode(const std::map<std::string, std::string>& settings, unsigned serial) {
    std::string data;
    const unsigned one = 1;
    data.push_back(*reinterpret_cast<const char*>(&one) ? 0 : 1); // LSBFirst 0, MSBFirst 1
    data.append(3, '\0');
    put32(data, serial);
    put32(data, unsigned(settings.size()));
    for (const auto& [name, value] : settings) {
        const bool number =
            !value.empty() && value.find_first_not_of("-0123456789") == std::string::npos;
        data.push_back(number ? 0 : 1); // an integer or a string
        data.push_back('\0');
        const unsigned short length = static_cast<unsigned short>(name.size());
        data.append(reinterpret_cast<const char*>(&length), 2);
        data += name;
        pad(data);
        put32(data, serial); // serial of its last change
        if (number) {
            put32(data, unsigned(std::stoi(value)));
            continue;
        }
        put32(data, unsigned(value.size()));
        data += value;
        pad(data);
    }
    return data;
}

void set(std::map<std::string, std::string>& settings, const std::string& assignment) {
    const auto eq = assignment.find('=');
    if (eq != std::string::npos)
        settings[assignment.substr(0, eq)] = assignment.substr(eq + 1);
}

} // namespace

int main(int argc, char** argv) {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "fake_xsettings: cannot open the display\n");
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    std::map<std::string, std::string> settings;
    for (int i = 1; i < argc; ++i)
        set(settings, argv[i]);

    const xcb_window_t w = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t property = atom(c, "_XSETTINGS_SETTINGS");
    unsigned serial = 1;
    auto publish = [&] {
        const std::string data = encode(settings, serial++);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, property, property, 8,
                            uint32_t(data.size()), data.data());
        xcb_flush(c);
    };
    publish();
    const xcb_atom_t selection = atom(c, "_XSETTINGS_S0");
    xcb_set_selection_owner(c, w, selection, XCB_CURRENT_TIME);
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    const bool owned = owner && owner->owner == w;
    std::free(owner);
    if (!owned) {
        std::fprintf(stderr, "fake_xsettings: another settings manager runs\n");
        return 1;
    }
    // The announcement every manager makes once it owns its selection.
    xcb_client_message_event_t announce{};
    announce.response_type = XCB_CLIENT_MESSAGE;
    announce.format = 32;
    announce.window = screen->root;
    announce.type = atom(c, "MANAGER");
    announce.data.data32[0] = XCB_CURRENT_TIME;
    announce.data.data32[1] = selection;
    announce.data.data32[2] = w;
    xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&announce));
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    std::printf("ready\n");
    std::fflush(stdout);
    for (std::string line; std::getline(std::cin, line);) {
        set(settings, line);
        publish();
        // A round trip, so that the change has reached the server before the test looks.
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        std::printf("changed\n");
        std::fflush(stdout);
    }
    xcb_disconnect(c);
    return 0;
}
