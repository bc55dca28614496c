// The floor of the peers' start-up benchmark (bench/peers.sh): a window of the program's size and
// title on bare Xlib, which draws the code six times in the server's default font when exposed. No
// toolkit, no fonts of its own, no theme: what is left is the cost of a process and an X connection.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdio.h>
#include <string.h>
#include <unistd.h>

int main(void) {
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fputs("bare_xlib_window: cannot open the display\n", stderr);
        return 1;
    }
    const int screen = DefaultScreen(d);
    // No background, as a Qt window has none: the first drawing the server sees is the program's.
    XSetWindowAttributes attrs;
    attrs.background_pixmap = None;
    attrs.event_mask = ExposureMask | StructureNotifyMask;
    const Window w = XCreateWindow(d, RootWindow(d, screen), 0, 0, 133, 156, 0, CopyFromParent,
                                   InputOutput, CopyFromParent, CWBackPixmap | CWEventMask, &attrs);

    const char* code = "0x000000AA";
    XStoreName(d, w, code);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), utf8, 8, PropModeReplace,
                    (const unsigned char*)code, (int)strlen(code));
    // The window manager and the benchmark's launcher find the window's process by this.
    const long pid = (long)getpid();
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    (const unsigned char*)&pid, 1);
    XSizeHints hints = {0};
    hints.flags = PMinSize | PMaxSize;
    hints.min_width = hints.max_width = 133;
    hints.min_height = hints.max_height = 156;
    XSetWMNormalHints(d, w, &hints);
    XClassHint cls = {"bare_xlib_window", "Bare_xlib_window"};
    XSetClassHint(d, w, &cls);

    const GC gc = DefaultGC(d, screen);
    XMapWindow(d, w);
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type != Expose || e.xexpose.count != 0)
            continue;
        XSetForeground(d, gc, WhitePixel(d, screen));
        XFillRectangle(d, w, gc, 0, 0, 133, 156);
        XSetForeground(d, gc, BlackPixel(d, screen));
        for (int line = 0; line < 6; ++line)
            XDrawString(d, w, gc, 5, 40 + 20 * line, code, (int)strlen(code));
        XFlush(d);
    }
}
