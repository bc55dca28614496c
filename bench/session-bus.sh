# Sourced by the benchmarks, after scripts/x-session.sh's x_session_start.
#   bench_bus_start BUILD   starts a session bus of the benchmark's own, and on it a desktop portal
#                           (BUILD's tests/e2e/fake_portal) that answers as GNOME's does on a light
#                           desktop; sets bus, its address. x_session_stop ends both.
bench_bus_start() {
    local dir=$x_session_dir
    dbus-daemon --session --nofork --print-address=1 >"$dir/bus" 2>/dev/null &
    x_session_pids+=($!)
    for _ in $(seq 100); do [ -s "$dir/bus" ] && break; sleep 0.05; done
    bus=$(head -n1 "$dir/bus")
    [ -n "$bus" ] || { echo "the session bus did not start" >&2; return 1; }
    mkfifo "$dir/portal.in"
    exec 7<>"$dir/portal.in" # the portal runs as long as its input stays open
    DBUS_SESSION_BUS_ADDRESS=$bus "$1/tests/e2e/fake_portal" \
        org.freedesktop.appearance color-scheme 0 org.gnome.desktop.interface gtk-theme Adwaita \
        org.gnome.desktop.interface font-name "Sans 10" <&7 >"$dir/portal.out" &
    x_session_pids+=($!)
    for _ in $(seq 100); do grep -q ready "$dir/portal.out" 2>/dev/null && break; sleep 0.05; done
    grep -q ready "$dir/portal.out" || { echo "the fake portal did not start" >&2; return 1; }
}
