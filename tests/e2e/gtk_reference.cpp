// A GTK 3 window as GTK draws it: the colours its style context names, one "NAME #rrggbbaa" a
// line (or "NAME none"), for the names given on the command line, in 8 bits as Qt rounds them.
// The desktop theme's test holds the program's palette against it.
#include <gtk/gtk.h>

#include <cstdio>

namespace {

unsigned eight(double channel) {
    // As QColor keeps a colour (16 bits) and gives it back in 8.
    const auto wide = static_cast<unsigned>(channel * 65535.0 + 0.5);
    return (wide * 255 + 32767) / 65535;
}

} // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWidget* entry = gtk_entry_new();
    gtk_container_add(GTK_CONTAINER(window), entry);
    GtkStyleContext* context = gtk_widget_get_style_context(entry);
    for (int i = 1; i < argc; ++i) {
        GdkRGBA c;
        if (gtk_style_context_lookup_color(context, argv[i], &c))
            std::printf("%s #%02x%02x%02x%02x\n", argv[i], eight(c.red), eight(c.green),
                        eight(c.blue), eight(c.alpha));
        else
            std::printf("%s none\n", argv[i]);
    }
    return 0;
}
