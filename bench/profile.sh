#!/usr/bin/env bash
# Profiles the start-up of the program and of the bare-Qt reference with callgrind (this machine's
# processor counters are not open to perf), from exec to the first paint (bench/callgrind.sh), under
# Xvfb + openbox, without a session bus. Prints each total, the ten largest inclusive costs of the
# program's own code, what the window icon costs each, and the top of each profile by inclusive cost.
#
#   bash bench/profile.sh [OUT_DIR]     (default: build-bench/profile)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${QCG_BENCH_BUILD:-build-bench}
out=${1:-$build/profile}

bash scripts/setup.sh valgrind libxcb1-dev
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-g >/dev/null
cmake --build "$build" --target quorvel-color-gen bare_qt_window map_probe >/dev/null
mkdir -p "$out"

source scripts/x-session.sh
source bench/callgrind.sh
trap x_session_stop EXIT
x_session_start 1280x1024x24 wm

# Lines of callgrind_annotate's inclusive listing that are the program's own code: a function of
# ours (the component layer, the form) or one in our sources, each function once, at its largest.
own_code() {
    awk '/^Ir +file:function/ {on = 1; next}
        on && match($0, /^ *[0-9,]+ +\( *[0-9.]+%\) +/) {
            rest = substr($0, RLENGTH + 1)
            sub(/ \[[^]]*\]$/, "", rest)
            colon = index(rest, ":")
            file = substr(rest, 1, colon - 1)
            fn = substr(rest, colon + 1)
            if (fn ~ /below main/ || !(file ~ /(^|\/)src\// || fn ~ /(^|[^A-Za-z0-9_])(vcl::|TForm1::)/))
                next
            if (seen[fn]++)
                next
            print substr($0, 1, RLENGTH) rest
        }'
}

for name in quorvel-color-gen bare_qt_window; do
    exe=$build/src/$name
    [ -x "$exe" ] || exe=$build/bench/$name
    rm -f "$out/$name".*.callgrind*
    callgrind_wrap "$out/$name.callgrind"
    # The probe ends the program with SIGTERM once mapped, painted and settled.
    env -u DBUS_SESSION_BUS_ADDRESS -u XDG_CURRENT_DESKTOP -u LC_ALL LANG=C \
        "$build/bench/map_probe" --settle 1000 --timeout 180 -- "${callgrind_cmd[@]}" "$exe" \
        >"$out/$name.probe" 2>"$out/$name.valgrind.log" || true
    profile=$(first_paint_profile "$out/$name.callgrind")
    if [ -z "$profile" ]; then
        echo "== $name: no first paint profiled (see $out/$name.valgrind.log)" >&2
        continue
    fi
    cp "$profile" "$out/$name.callgrind"
    echo "== $name: $(profile_total "$profile") instructions from exec to the first paint"
    { callgrind_annotate --inclusive=yes --threshold=100 "$out/$name.callgrind" 2>/dev/null || true; } |
        awk '/^Ir +file:function/ {on=1} on' >"$out/$name.top.txt"
    if [ "$name" = quorvel-color-gen ]; then
        echo "The ten largest inclusive costs of the program's own code:"
        own_code <"$out/$name.top.txt" | sed -n 1,10p
    fi
    echo "The window icon:"
    icon=$(grep -E '[^A-Za-z_](QIcon::QIcon|QApplication::setWindowIcon|QWindow::setIcon|QWidget::setWindowIcon)\(' \
        "$out/$name.top.txt" || true)
    if [ -n "$icon" ]; then sed -n 1,4p <<<"$icon"; else echo "  (not called before the first paint)"; fi
    echo "Top of the profile:"
    sed -n 1,30p "$out/$name.top.txt"
done
echo "Profiles in $out (open with callgrind_annotate or kcachegrind)."
