# Sourced by the scripts that run the Windows build under Wine. Every prefix made here lives under
# a folder the caller names or a temporary one, never in ~/.wine, and each has its own wineserver.
#
#   wine_env PREFIX              exports what every Wine command here runs with, for PREFIX
#   wine_prefix_init PREFIX [graphics]
#                                makes a fresh prefix and waits until its wineserver has written the
#                                registry out; "null" for graphics gives windows without a display
#   wine_prefix_from_template TEMPLATE TO
#                                a fresh prefix at TO, cloned from TEMPLATE, which is made first if
#                                it is not there yet (once, under a lock, for tests side by side)
#   wine_prefix_clone FROM TO    a fresh prefix that shares the files of FROM through hard links
#                                (a prefix weighs hundreds of MiB, all of it read only but the
#                                registry, which is copied)
#   wine_set_dpi DPI             the pixels per inch of the current prefix, for programs started
#                                after it
#   wine_stop                    ends the current prefix's wineserver and every program in it
#   wine_session_start [DIR]     a fresh prefix under DIR or a new temporary folder, made once for a
#                                whole suite; wine_session_stop ends it and removes the folder if it
#                                made it (call it from the EXIT trap)
wine_env() {
    export WINEPREFIX=$1
    # Debian's Wine keeps its server's socket in a folder under TMPDIR, named in the prefix, and
    # leaves the folder behind: beside the prefix it goes when the prefix goes.
    export TMPDIR=$1-tmp
    mkdir -p "$TMPDIR"
    export WINEARCH=win64
    # No question about installing Mono or Gecko, which the programs here never use; no menu
    # entries or file associations written into the home folder; and no sound driver, which the
    # programs never use either and whose PulseAudio client leaves a folder in /tmp.
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winepulse.drv=d"
    export WINEDEBUG=-all
    # Wine's wrapper warns about a missing 32-bit Wine unless told which loader to use.
    [ -x /usr/lib/wine/wine64 ] && export WINELOADER=/usr/lib/wine/wine64
    return 0
}

wine_prefix_init() {
    local prefix=$1 graphics=${2:-}
    rm -rf "$prefix" "$prefix-tmp"
    mkdir -p "$(dirname "$prefix")"
    (
        wine_env "$prefix"
        wine wineboot --init >/dev/null 2>&1
        if [ -n "$graphics" ]; then
            wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d "$graphics" /f >/dev/null 2>&1
        fi
        # Until the server ends, the registry lives in its memory only.
        wineserver -w
    )
}

wine_prefix_clone() {
    local from=$1 to=$2 f
    rm -rf "$to" "$to-tmp"
    mkdir -p "$to"
    # Hard links need one file system; elsewhere the clone is a whole copy, only slower.
    cp -al "$from/." "$to/" 2>/dev/null || cp -a "$from/." "$to/"
    # The name of the server's folder is the template's own.
    rm -f "$to/wineserver"
    # Wine writes in place only outside system32 (the registry, win.ini): those get copies.
    while IFS= read -r -d '' f; do
        cp --remove-destination -p "$from/${f#"$to"/}" "$f"
    done < <(find "$to" -path "$to/drive_c/windows/system32" -prune -o -type f -print0)
}

wine_prefix_from_template() {
    local template=$1 to=$2
    mkdir -p "$(dirname "$template")"
    (
        flock 9
        if [ ! -f "$template/.qcg-ready" ]; then
            wine_prefix_init "$template"
            touch "$template/.qcg-ready"
        fi
    ) 9>"$template.lock"
    wine_prefix_clone "$template" "$to"
}

wine_set_dpi() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}

wine_stop() {
    # A server that already went (it lingers only a few seconds after its last program) is no
    # failure, also under set -e.
    if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
        wineserver -k 2>/dev/null || true
    fi
}

wine_session_dir=
wine_session_own=

wine_session_start() {
    if [ -n "${1:-}" ]; then
        wine_session_dir=$1
        mkdir -p "$wine_session_dir"
    else
        wine_session_dir=$(mktemp -d "${TMPDIR:-/tmp}/qcg-wine-XXXXXX")
        wine_session_own=1
    fi
    wine_prefix_init "$wine_session_dir/prefix"
    wine_env "$wine_session_dir/prefix"
}

wine_session_stop() {
    wine_stop
    [ -z "$wine_session_own" ] || rm -rf "$wine_session_dir"
    wine_session_dir= wine_session_own=
}
