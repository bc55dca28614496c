#!/usr/bin/env bash
# Runs the install rules into a scratch tree and checks what a desktop finds there.
#
#   check-install.sh CMAKE BUILD_DIR SCRATCH_DIR
set -euo pipefail
# The tools' output is read as it reads in English, whatever the language of the desktop.
export LC_ALL=C
cmake=$1
build=$2
dest=$3
source=$(cd "$(dirname "$0")/.." && pwd)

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
scalable=share/icons/hicolor/scalable/apps/quorvel-color-gen.svg
copyright=share/doc/quorvel-color-gen/copyright
changelog=share/doc/quorvel-color-gen/changelog.gz
manual=share/man/man1/quorvel-color-gen.1.gz
sizes=(16 24 32 48 64 128 256)
expected=("$program" "$desktop" "$metainfo" "$scalable" "$copyright" "$changelog" "$manual")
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

if [ -f "$root/$scalable" ]; then
    head -c 200 "$root/$scalable" | grep -q '<svg ' || problem "$scalable is no SVG"
    grep -q 'viewBox="0 0 256 256"' "$root/$scalable" || problem "$scalable is not square"
fi

# Debian reads both files compressed and the changelog as its own format; man must read the page
# without a warning, as lintian does.
for file in "$changelog" "$manual"; do
    [ -f "$root/$file" ] || continue
    gzip -t "$root/$file" 2>/dev/null || problem "$file is not gzip-compressed"
done
if [ -f "$root/$changelog" ]; then
    gzip -dc "$root/$changelog" >"$dest/changelog"
    parsed=$(dpkg-parsechangelog -l "$dest/changelog" 2>&1) || true
    grep -q '^Source: quorvel-color-gen$' <<<"$parsed" && ! grep -q 'warning' <<<"$parsed" ||
        problem "$changelog is no clean Debian changelog of quorvel-color-gen: $parsed"
    project_version=$(sed -n 's/^project([^ ]* VERSION \([^ ]*\) .*/\1/p' "$source/CMakeLists.txt")
    changelog_version=$(sed -n 's/^Version: //p' <<<"$parsed")
    [ "$changelog_version" = "$project_version" ] ||
        problem "the changelog's last version $changelog_version is not $project_version"
    release=$(sed -n 's:.*<release version="\([^"]*\)".*:\1:p' "$root/$metainfo" | head -1)
    [ "$release" = "$project_version" ] ||
        problem "the AppStream file's last release $release is not $project_version"
fi
if [ -f "$root/$manual" ]; then
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
        man --warnings -E UTF-8 -l -Tutf8 -Z "$root/$manual" 2>&1 >/dev/null) ||
        problem "man cannot read $manual"
    [ -z "$warnings" ] || problem "man warns about $manual: $warnings"
fi
if [ -f "$root/$copyright" ]; then
    head -1 "$root/$copyright" | grep -q '^Format: .*/copyright-format/1.0/$' ||
        problem "$copyright is not in the machine-readable format"
fi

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
