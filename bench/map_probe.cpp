// Starts a program and reports how long it took, from just before exec, until the X server mapped a
// window of that process and until the program first drew into it; then its memory and, on request,
// the processor time it spends while idle.
//
//   map_probe [--settle MS] [--idle SECONDS] [--timeout SECONDS] [--title TITLE] -- PROGRAM
//   [ARGS...]
//
// With --title, only a window of that title counts: a program may map another window first (the
// hidden task-bar window of a Windows program under Wine), and a title given after the map counts
// from the moment it is given.
//
// Prints one line of key=value pairs on stdout; exit status 0 only when a window was mapped.
//
// A reparenting window manager redirects the client's map request and maps the client inside its
// frame, so watching the root's children alone would see only the frame. Each new child of the root
// therefore gets StructureNotify selected as soon as its CreateNotify arrives; the map comes
// through the window manager's round trips later, so the selection is in place by then, and a
// window that is already mapped when selected is caught by asking for its map state.
//
// The first drawing is seen through the DAMAGE extension, where the build has it: a damage object
// on each new child of the root, made before the window can be mapped, reports the first drawing
// into it. Qt gives its windows no background, so neither the map nor the window manager's frame
// draws into the client window: the first damage is the program's first paint reaching the server.
#include <xcb/xcb.h>
#ifdef QCG_HAVE_XCB_DAMAGE
#include <xcb/damage.h>
#endif

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <memory>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

long long nowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1'000'000'000LL + ts.tv_nsec;
}

template <class T> using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
    XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The window's UTF-8 title, else its legacy one; empty when it has neither.
std::string windowTitle(xcb_connection_t* c, xcb_window_t w, xcb_atom_t netWmName,
                        xcb_atom_t utf8String) {
    for (const auto& [name, type] :
         {std::pair{netWmName, utf8String},
          std::pair{xcb_atom_t(XCB_ATOM_WM_NAME), xcb_atom_t(XCB_ATOM_STRING)}}) {
        XcbReply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(c, xcb_get_property(c, 0, w, name, type, 0, 256), nullptr),
            &std::free);
        if (reply && reply->format == 8 && xcb_get_property_value_length(reply.get()) > 0)
            return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                               std::size_t(xcb_get_property_value_length(reply.get())));
    }
    return {};
}

long windowPid(xcb_connection_t* c, xcb_window_t w, xcb_atom_t netWmPid) {
    XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, netWmPid, XCB_ATOM_CARDINAL, 0, 1),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return -1;
    return long(*static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get())));
}

// A value from /proc/PID/status in kB, or -1.
long statusKb(pid_t pid, const char* key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    const std::string prefix = std::string(key) + ":";
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, prefix.size(), prefix) == 0)
            return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    return -1;
}

// utime + stime of the whole process, in clock ticks, or -1.
long long statTicks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name may hold spaces and parentheses: the fields start after the last ')'.
    const auto close = all.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(all.substr(close + 2));
    std::string field;
    long long utime = 0, stime = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14)
            utime = std::stoll(field);
        else if (i == 15) {
            stime = std::stoll(field);
            return utime + stime;
        }
    }
    return -1;
}

// Time on a processor of all the process's threads in nanoseconds (schedstat), or -1.
long long runNs(pid_t pid) {
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    DIR* tasks = opendir(dir.c_str());
    if (!tasks)
        return -1;
    long long sum = 0;
    while (const dirent* e = readdir(tasks)) {
        if (e->d_name[0] == '.')
            continue;
        std::ifstream in(dir + "/" + e->d_name + "/schedstat");
        long long ns = 0;
        if (in >> ns)
            sum += ns;
    }
    closedir(tasks);
    return sum;
}

void sleepMs(long ms) {
    timespec ts{ms / 1000, (ms % 1000) * 1'000'000L};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

int usage() {
    std::fprintf(stderr, "usage: map_probe [--settle MS] [--idle SECONDS] [--timeout SECONDS] "
                         "[--title TITLE] -- PROGRAM [ARGS...]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    long settleMs = 500;
    long idleS = 0;
    long timeoutS = 30;
    std::string title;
    int first = 1;
    for (; first < argc; ++first) {
        const std::string a = argv[first];
        if (a == "--") {
            ++first;
            break;
        }
        if (first + 1 >= argc)
            return usage();
        if (a == "--settle")
            settleMs = std::atol(argv[++first]);
        else if (a == "--idle")
            idleS = std::atol(argv[++first]);
        else if (a == "--timeout")
            timeoutS = std::atol(argv[++first]);
        else if (a == "--title")
            title = argv[++first];
        else
            return usage();
    }
    if (first >= argc)
        return usage();

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "map_probe: cannot open the display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t netWmPid = internAtom(c, "_NET_WM_PID");
    const xcb_atom_t netWmName = internAtom(c, "_NET_WM_NAME");
    const xcb_atom_t utf8String = internAtom(c, "UTF8_STRING");
    int damageEvent = -1;
#ifdef QCG_HAVE_XCB_DAMAGE
    if (const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_damage_id);
        ext && ext->present) {
        std::free(xcb_damage_query_version_reply(
            c, xcb_damage_query_version(c, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
            nullptr));
        damageEvent = ext->first_event + XCB_DAMAGE_NOTIFY;
    }
#endif
    const std::uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &rootMask);
    // A round trip, so that the selection is in force before the program can create anything.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

    const long long start = nowNs();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("map_probe: fork");
        return 2;
    }
    if (pid == 0) {
        close(xcb_get_file_descriptor(c));
        execvp(argv[first], argv + first);
        std::fprintf(stderr, "map_probe: cannot run %s: %s\n", argv[first], std::strerror(errno));
        _exit(127);
    }

    long long mapped = -1;
    long long painted = -1;
    [[maybe_unused]] xcb_window_t ours = XCB_NONE;
    const long long deadline = start + timeoutS * 1'000'000'000LL;
    // The first paint follows the map within milliseconds; a program that draws nothing within
    // this long after its map is reported without a paint time.
    const long long paintWait = 5'000'000'000LL;
    bool exited = false;
    int status = 0;
    rusage usage{};
    // A map seen for a window that is not (yet known to be) the program's; decided by its pid.
    auto isOurs = [&](xcb_window_t w) {
        return windowPid(c, w, netWmPid) == long(pid) &&
               (title.empty() || windowTitle(c, w, netWmName, utf8String) == title);
    };
    // The program's windows that are mapped but not (yet) of the title asked for.
    std::vector<xcb_window_t> untitled;
    auto waiting = [&] {
        if (mapped < 0)
            return nowNs() < deadline;
        return damageEvent >= 0 && painted < 0 && nowNs() < mapped + paintWait;
    };
    while (!exited && waiting()) {
        pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
        poll(&p, 1, 20);
        while (xcb_generic_event_t* raw = xcb_poll_for_event(c)) {
            const long long seen = nowNs();
            const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> ev(raw, &std::free);
            switch (raw->response_type & 0x7F) {
            case XCB_CREATE_NOTIFY: {
                const auto* e = reinterpret_cast<xcb_create_notify_event_t*>(raw);
                if (e->parent != root)
                    break;
                const std::uint32_t mask =
                    XCB_EVENT_MASK_STRUCTURE_NOTIFY |
                    (title.empty() ? 0u : std::uint32_t(XCB_EVENT_MASK_PROPERTY_CHANGE));
                xcb_change_window_attributes(c, e->window, XCB_CW_EVENT_MASK, &mask);
#ifdef QCG_HAVE_XCB_DAMAGE
                if (damageEvent >= 0)
                    xcb_damage_create(c, xcb_generate_id(c), e->window,
                                      XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
#endif
                XcbReply<xcb_get_window_attributes_reply_t> attrs(
                    xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, e->window),
                                                    nullptr),
                    &std::free);
                if (mapped < 0 && attrs && attrs->map_state != XCB_MAP_STATE_UNMAPPED) {
                    if (isOurs(e->window)) {
                        mapped = nowNs();
                        ours = e->window;
                    } else if (!title.empty() && windowPid(c, e->window, netWmPid) == long(pid)) {
                        untitled.push_back(e->window);
                    }
                }
                break;
            }
            case XCB_MAP_NOTIFY: {
                const auto* e = reinterpret_cast<xcb_map_notify_event_t*>(raw);
                if (mapped < 0 && isOurs(e->window)) {
                    mapped = seen;
                    ours = e->window;
                } else if (mapped < 0 && !title.empty() &&
                           windowPid(c, e->window, netWmPid) == long(pid)) {
                    untitled.push_back(e->window);
                }
                break;
            }
            case XCB_PROPERTY_NOTIFY: {
                const auto* e = reinterpret_cast<xcb_property_notify_event_t*>(raw);
                if (mapped < 0 && (e->atom == netWmName || e->atom == XCB_ATOM_WM_NAME) &&
                    std::find(untitled.begin(), untitled.end(), e->window) != untitled.end() &&
                    isOurs(e->window)) {
                    mapped = seen;
                    ours = e->window;
                }
                break;
            }
            default:
#ifdef QCG_HAVE_XCB_DAMAGE
                if (int(raw->response_type & 0x7F) == damageEvent) {
                    const auto* e = reinterpret_cast<xcb_damage_notify_event_t*>(raw);
                    if (painted < 0 && mapped >= 0 && e->drawable == ours)
                        painted = seen;
                }
#endif
                break;
            }
        }
        if (xcb_connection_has_error(c))
            break;
        if (wait4(pid, &status, WNOHANG, &usage) == pid)
            exited = true;
    }

    long hwm = -1, rss = -1, idleMs = -1;
    long long startupTicks = -1, startupNs = -1, idleNs = -1;
    if (mapped >= 0 && !exited) {
        startupTicks = statTicks(pid);
        startupNs = runNs(pid);
        sleepMs(settleMs);
        if (idleS > 0) {
            const long long t0 = statTicks(pid);
            const long long n0 = runNs(pid);
            sleepMs(idleS * 1000);
            idleMs = long((statTicks(pid) - t0) * 1000 / sysconf(_SC_CLK_TCK));
            idleNs = runNs(pid) - n0;
        }
        hwm = statusKb(pid, "VmHWM");
        rss = statusKb(pid, "VmRSS");
    }
    if (!exited) {
        kill(pid, SIGTERM);
        wait4(pid, &status, 0, &usage);
    }
    xcb_disconnect(c);

    if (mapped < 0) {
        std::fprintf(stderr, "map_probe: %s mapped no window (%s)\n", argv[first],
                     exited ? "it exited" : "timed out");
        return 1;
    }
    const long ticksPerS = sysconf(_SC_CLK_TCK);
    std::printf(
        "map_us=%lld paint_us=%lld startup_cpu_ms=%lld startup_run_us=%lld hwm_kb=%ld rss_kb=%ld "
        "maxrss_kb=%ld idle_cpu_ms=%ld idle_run_us=%lld\n",
        (mapped - start) / 1000, painted < 0 ? -1 : (painted - start) / 1000,
        startupTicks * 1000 / ticksPerS, startupNs / 1000, hwm, rss, usage.ru_maxrss, idleMs,
        idleNs < 0 ? -1 : idleNs / 1000);
    return 0;
}
