#!/usr/bin/env bash
# Benchmarks the program against the same window on bare Qt (bench/bare_qt_window.cpp): time from
# exec to the window being mapped and to its first paint, peak memory, processor time while idle,
# the cost of a keystroke and of the colour-code conversions, and of keys after a big paste; and
# the start-up of both on a plain X session and as on GNOME and XFCE (XDG_CURRENT_DESKTOP), each
# without and with a session bus whose desktop portal answers, and each in English (LANG=C) and in
# Russian (LANG=ru_RU.UTF-8), all starts of one run interleaved; the program against itself (A/A)
# in the same rounds, which shows how far two series of the very same starts stray on this machine;
# then the instructions each executes from exec to its first paint, counted by callgrind, which do
# not move with the machine's load. Prints the tables.
#
#   bash bench/run.sh [RUNS]      RUNS starts of each program in each setting (default 30)
#
# Environment: QCG_BENCH_IDLE (seconds of idle measured, default 10), QCG_BENCH_BUILD (build folder,
# default build-bench).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-30}
idle_s=${QCG_BENCH_IDLE:-10}
build=${QCG_BENCH_BUILD:-build-bench}

bash scripts/setup.sh
# What only the benchmarks need stays out of the test set-up.
bash scripts/setup.sh libxcb1-dev libxcb-damage0-dev

# Release code; -g only adds symbols for bench/profile.sh and changes no instruction.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-g >/dev/null
cmake --build "$build" --target quorvel-color-gen bare_qt_window map_probe bench_keystroke \
    bench_colorcode bench_paste fake_portal >/dev/null
ours=$build/src/quorvel-color-gen
ref=$build/bench/bare_qt_window

# Russian is measured as a desktop set to Russian has it, from the C library's locale archive. A
# machine without it would measure Russian as C (the C library falls back to C for a locale it
# lacks): there, as root, the run goes on in a mount namespace of its own, where an archive that
# also holds ru_RU.UTF-8 stands in for the system's, unseen by anything else. A locale compiled
# into a folder (LOCPATH) would not do: the C library maps its files whole, 2.6 MiB more than C
# against the archive's 0.7.
has_ru() { LC_ALL=C locale -a | tr 'A-Z' 'a-z' | sed 's/utf-\?8/utf8/' | grep -x ru_ru.utf8 >/dev/null; }
ru_note=
if ! has_ru; then
    if [ -z "${QCG_BENCH_LOCALE_NS:-}" ] && [ "$(id -u)" -eq 0 ] && unshare -m true 2>/dev/null; then
        archive=$(mktemp -d)
        mkdir -p "$archive/usr/lib/locale"
        cp -a /usr/lib/locale/. "$archive/usr/lib/locale/"
        localedef --prefix="$archive" -i ru_RU -f UTF-8 ru_RU.UTF-8 >/dev/null 2>&1 || true
        rc=0
        QCG_BENCH_LOCALE_NS=1 unshare -m bash -c \
            'mount --bind "$1/usr/lib/locale" /usr/lib/locale && exec bash "$2" "${@:3}"' \
            - "$archive" "$PWD/bench/run.sh" "$@" || rc=$?
        rm -rf "$archive"
        exit "$rc"
    fi
    ru_note=" (ru_RU.UTF-8 is not installed here: Russian measured as C)"
fi
probe=$build/bench/map_probe

source scripts/x-session.sh
source bench/stats.sh
source bench/callgrind.sh
source bench/session-bus.sh
trap x_session_stop EXIT
x_session_start 1280x1024x24 wm
work=$x_session_dir

# A session bus with a desktop portal that answers, for the starts that find a bus.
bench_bus_start "$build"


# Each start gets a desktop and a language, and nothing of the caller's own session.
desktops=(x11 gnome xfce x11+bus gnome+bus xfce+bus)
langs=(C ru_RU.UTF-8)
# Words put before the program (callgrind's, to count instructions).
probe_wrap=()
probe_once() { # PROGRAM DESKTOP LANG [PROBE OPTIONS...]
    local program=$1 desktop=$2 lang=$3
    shift 3
    local opts=("$@")
    [ ${#opts[@]} -gt 0 ] || opts=(--settle 300)
    local e=(env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u GNOME_DESKTOP_SESSION_ID
        -u DBUS_SESSION_BUS_ADDRESS -u GTK_THEME -u QT_QPA_PLATFORMTHEME -u LC_ALL -u LC_MESSAGES
        -u LANGUAGE -u LOCPATH "LANG=$lang")
    case $desktop in
    gnome) e+=(XDG_CURRENT_DESKTOP=GNOME) ;;
    x11+bus) e+=("DBUS_SESSION_BUS_ADDRESS=$bus") ;;
    gnome+bus) e+=(XDG_CURRENT_DESKTOP=GNOME "DBUS_SESSION_BUS_ADDRESS=$bus") ;;
    xfce) e+=(XDG_CURRENT_DESKTOP=XFCE) ;;
    xfce+bus) e+=(XDG_CURRENT_DESKTOP=XFCE "DBUS_SESSION_BUS_ADDRESS=$bus") ;;
    esac
    "${e[@]}" "$probe" "${opts[@]}" -- "${probe_wrap[@]}" "$program" 2>/dev/null
}
configs=()
for d in "${desktops[@]}"; do
    for l in "${langs[@]}"; do
        configs+=("ours $d $l" "ref $d $l")
    done
done
# The program against itself, with a bus and without, in English.
aa_desktops=(x11 x11+bus)
for d in "${aa_desktops[@]}"; do configs+=("aa $d C"); done
file_of() { echo "$work/$1.$2.$3"; }
program_of() { if [ "$1" = ref ]; then echo "$ref"; else echo "$ours"; fi; }

# One start of each first, so that none pays alone for a cold page cache or font cache.
for c in "${configs[@]}"; do
    read -r who d l <<<"$c"
    probe_once "$(program_of "$who")" "$d" "$l" >/dev/null
    : >"$(file_of "$who" "$d" "$l")"
done
n=${#configs[@]}
for i in $(seq "$runs"); do
    # Each round begins one further along the list, so that no start always follows the same one.
    for j in $(seq 0 $((n - 1))); do
        read -r who d l <<<"${configs[$(((i + j) % n))]}"
        probe_once "$(program_of "$who")" "$d" "$l" >>"$(file_of "$who" "$d" "$l")"
    done
done
cp "$work/ours.x11.C" "$work/ours"
cp "$work/ref.x11.C" "$work/ref"
cp "$work/aa.x11.C" "$work/aa"

# Instructions from exec to the first paint, twice each, so that the spread of a count shows too.
count_desktops=(x11 x11+bus gnome gnome+bus xfce xfce+bus)
declare -A counts
for d in "${count_desktops[@]}"; do
    for who in ours ref; do
        for k in 1 2; do
            callgrind_wrap "$work/cg.$who.$d.$k"
            probe_wrap=("${callgrind_cmd[@]}")
            probe_once "$(program_of "$who")" "$d" C --settle 1000 --timeout 180 >/dev/null || true
            probe_wrap=()
            f=$(first_paint_profile "$work/cg.$who.$d.$k")
            counts[$who.$d.$k]=$([ -z "$f" ] || profile_total "$f")
        done
    done
done

stat_of() { field "$2" <"$work/$1" | median; }
map_o=$(stat_of ours map_us) map_r=$(stat_of ref map_us)
paint_o=$(stat_of ours paint_us) paint_r=$(stat_of ref paint_us)
cpu_o=$(stat_of ours startup_run_us) cpu_r=$(stat_of ref startup_run_us)
hwm_o=$(stat_of ours hwm_kb) hwm_r=$(stat_of ref hwm_kb)
idle_o=$(probe_once "$ours" x11 C --settle 1000 --idle "$idle_s")
idle_r=$(probe_once "$ref" x11 C --settle 1000 --idle "$idle_s")

keys=$(QT_QPA_PLATFORM=offscreen "$build/bench/bench_keystroke")
conv=$("$build/bench/bench_colorcode")
# Offscreen, then on the X server, where each key's repaint also travels to the display.
paste_off=$(QT_QPA_PLATFORM=offscreen "$build/bench/bench_paste" 1 16)
paste_x=$("$build/bench/bench_paste" 1 16)

# The median of the ratios of starts made in the same round (bench/stats.sh).
paired() { # FIELD [FILE FILE]
    paired_ratios "$1" "${2:-$work/ours}" "${3:-$work/ref}" | median | xargs printf '%.3f'
}
idle_of() {
    printf '%s ms (%s us run)' "$(field idle_cpu_ms <<<"$1")" "$(field idle_run_us <<<"$1")"
}

echo
echo "Benchmarks: $runs starts of each, interleaved, under Xvfb + openbox; $(nproc) cores; $(date -u '+%F %H:%M UTC');"
echo "load average at the end $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Plain X session, LANG=C; paired: the median of the ratios of the starts of one round, with"
echo "the 10th and 90th percentiles; A/A: the program against itself in the same rounds:"
printf '%-34s %-10s %-10s %-30s %s\n' "" "ours" "bare Qt" "ours/bare (paired [p10-p90])" "A/A (paired [p10-p90])"
row() { # LABEL FIELD OURS REF
    printf '%-34s %-10s %-10s %-30s %s\n' "$1" "$3" "$4" \
        "$(ratio "$5" "$6") ($(spread "$2" "$work/ours" "$work/ref"))" "$(spread "$2" "$work/ours" "$work/aa")"
}
row "exec to mapped, median" map_us "$(ms "$map_o")" "$(ms "$map_r")" "$map_o" "$map_r"
row "exec to first paint, median" paint_us "$(ms "$paint_o")" "$(ms "$paint_r")" "$paint_o" "$paint_r"
row "CPU until mapped, median" startup_run_us "$(ms "$cpu_o")" "$(ms "$cpu_r")" "$cpu_o" "$cpu_r"
row "peak RSS (VmHWM), median" hwm_kb "$(mb "$hwm_o")" "$(mb "$hwm_r")" "$hwm_o" "$hwm_r"
printf '%-34s %-10s %-10s\n' "idle CPU over ${idle_s} s (utime+stime)" "$(idle_of "$idle_o")" "$(idle_of "$idle_r")"
echo
echo "Instructions from exec to the first paint (callgrind, LANG=C; two counts of each), beside"
echo "the paired time to the first paint of the same setting:"
printf '%-12s %-22s %-22s %-12s %s\n' "" "ours" "bare Qt" "ours/bare" "time ours/bare (paired)"
for d in "${count_desktops[@]}"; do
    printf '%-12s %-22s %-22s %-12s %s\n' "$d" \
        "$(mega "${counts[ours.$d.1]}") / $(mega "${counts[ours.$d.2]}")" \
        "$(mega "${counts[ref.$d.1]}") / $(mega "${counts[ref.$d.2]}")" \
        "$(ratio "${counts[ours.$d.1]}" "${counts[ref.$d.1]}")" \
        "$(paired paint_us "$(file_of ours "$d" C)" "$(file_of ref "$d" C)")"
done
echo
echo "Exec to mapped by desktop and language (gnome, xfce: XDG_CURRENT_DESKTOP=GNOME, XFCE; +bus: with a session"
echo "bus and the desktop portal answering)$ru_note, medians of the same rounds; the last column is ours"
echo "against ours on the plain X session in the same language and with the same bus or none, paired"
echo "round by round:"
printf '%-28s %-10s %-10s %-10s %-10s %-10s %s\n' "" "ours" "bare Qt" "ours/bare" "ours RSS" \
    "bare RSS" "ours/ours x11"
for d in "${desktops[@]}"; do
    for l in "${langs[@]}"; do
        # Against the plain X session with the same bus or none: without one, Qt starts a D-Bus
        # autolaunch helper at every start.
        o=$(file_of ours "$d" "$l") r=$(file_of ref "$d" "$l")
        base=${d/gnome/x11}
        base=$(file_of ours "${base/xfce/x11}" "$l")
        printf '%-28s %-10s %-10s %-10s %-10s %-10s %s\n' "$d LANG=$l" \
            "$(ms "$(field map_us <"$o" | median)")" "$(ms "$(field map_us <"$r" | median)")" \
            "$(paired map_us "$o" "$r")" "$(mb "$(field hwm_kb <"$o" | median)")" \
            "$(mb "$(field hwm_kb <"$r" | median)")" "$(paired map_us "$o" "$base")"
    done
done
# The program in place of bare Qt: how far the ratio strays when nothing differs.
for d in "${aa_desktops[@]}"; do
    o=$(file_of ours "$d" C) a=$(file_of aa "$d" C)
    printf '%-28s %-10s %-10s %-10s %-10s %-10s %s\n' "A/A $d LANG=C" \
        "$(ms "$(field map_us <"$o" | median)")" "$(ms "$(field map_us <"$a" | median)")" \
        "$(spread map_us "$o" "$a")" "$(mb "$(field hwm_kb <"$o" | median)")" \
        "$(mb "$(field hwm_kb <"$a" | median)")"
done
echo
echo "$keys"
echo "$conv"
echo
echo "$paste_off"
echo "$paste_x"
