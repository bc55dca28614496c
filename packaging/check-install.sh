#!/usr/bin/env bash
# Runs the install rules into a scratch tree and checks what a desktop finds there.
#
#   check-install.sh CMAKE BUILD_DIR SCRATCH_DIR
set -euo pipefail
cmake=$1
build=$2
dest=$3

rm -rf "$dest"
mkdir -p "$dest"
DESTDIR=$dest "$cmake" --install "$build" --prefix /usr >/dev/null
root=$dest/usr

failures=0
problem() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

program=bin/quorvel-color-gen
desktop=share/applications/quorvel-color-gen.desktop
metainfo=share/metainfo/org.quorvel.ColorGen.metainfo.xml
sizes=(32 64 128 256)
expected=("$program" "$desktop" "$metainfo")
for size in "${sizes[@]}"; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/quorvel-color-gen.png")
done

# Exactly these files: a test program or a benchmark installed by mistake would ship in the package.
actual=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$actual" != "$wanted" ]; then
    problem "installed files differ from the expected ones:"
    diff <(echo "$wanted") <(echo "$actual") | sed -n 's/^[<>]/  &/p' || true
fi
[ -x "$root/$program" ] || problem "$program is not executable"

# An icon in a size folder of another size is scaled by the desktop, blurred or cut.
for size in "${sizes[@]}"; do
    icon=$root/share/icons/hicolor/${size}x${size}/apps/quorvel-color-gen.png
    [ -f "$icon" ] || continue
    signature=$(od -An -tx1 -N8 "$icon" | tr -d ' \n')
    [ "$signature" = 89504e470d0a1a0a ] || { problem "$icon is no PNG"; continue; }
    # IHDR: width and height, big-endian, at bytes 16 and 20.
    read -r w h < <(od -An -tu1 -j16 -N8 "$icon" |
        awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [ "$w" = "$size" ] && [ "$h" = "$size" ] || problem "the ${size}x${size} icon is ${w}x${h}"
done

# The names in the entry and the AppStream file must be those of the installed files.
if [ -f "$root/$desktop" ]; then
    exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$root/$desktop")
    [ -n "$exec_name" ] && [ -x "$root/bin/$exec_name" ] ||
        problem "Exec=$exec_name names no installed program"
    icon_name=$(sed -n 's/^Icon=//p' "$root/$desktop")
    compgen -G "$root/share/icons/hicolor/*/apps/$icon_name.png" >/dev/null ||
        problem "Icon=$icon_name names no installed icon"
fi
if [ -f "$root/$metainfo" ]; then
    id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$root/$metainfo")
    [ "$(basename "$metainfo")" = "$id.metainfo.xml" ] ||
        problem "the AppStream file of $id is named $(basename "$metainfo")"
    launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$root/$metainfo")
    [ -n "$launchable" ] && [ -f "$root/share/applications/$launchable" ] ||
        problem "launchable $launchable is no installed desktop entry"
    binary=$(sed -n 's:.*<binary>\(.*\)</binary>.*:\1:p' "$root/$metainfo")
    [ -n "$binary" ] && [ -x "$root/bin/$binary" ] ||
        problem "provided binary $binary is not installed"
fi

if [ "$failures" -gt 0 ]; then
    echo "$failures problem(s) in the installed tree $dest"
    exit 1
fi
echo "installed tree OK: ${#expected[@]} files"
