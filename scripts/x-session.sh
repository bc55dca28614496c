# Sourced by scripts that need a display of their own.
#   x_session_start WxHxD [wm]   starts an Xvfb that picks a free display number (so it runs beside
#                                any other), with openbox on it when asked; sets DISPLAY, a fresh
#                                XDG_RUNTIME_DIR, and x_session_dir, a scratch folder for the caller
#   x_session_stop               ends what x_session_start started; call it from the EXIT trap
x_session_pids=()
x_session_dir=

x_session_start() {
    x_session_dir=$(mktemp -d)
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$x_session_dir/display" \
        >"$x_session_dir/xvfb.log" 2>&1 &
    x_session_pids+=($!)
    for _ in $(seq 200); do [ -s "$x_session_dir/display" ] && break; sleep 0.05; done
    if [ ! -s "$x_session_dir/display" ]; then
        echo "Xvfb did not start" >&2
        cat "$x_session_dir/xvfb.log" >&2
        return 1
    fi
    export DISPLAY=":$(head -n1 "$x_session_dir/display")"
    export XDG_RUNTIME_DIR=$x_session_dir/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
    if [ "${2:-}" = wm ]; then
        openbox >"$x_session_dir/openbox.log" 2>&1 &
        x_session_pids+=($!)
        for _ in $(seq 100); do
            LC_ALL=C xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
            sleep 0.05
        done
    fi
}

x_session_stop() {
    local pid
    for pid in "${x_session_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    x_session_pids=()
    [ -z "$x_session_dir" ] || rm -rf "$x_session_dir"
}
