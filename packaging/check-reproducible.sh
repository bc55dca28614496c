#!/usr/bin/env bash
# Builds what is shipped twice, from two copies of the sources at two different paths, with files of
# two different times, under two time zones and two languages, and checks that both builds give
# the same bytes: the Debian package, or the Windows .exe and its zip. Both build with umask 022:
# cpack writes the modes of the package's own three members through the umask.
#
#   check-reproducible.sh deb|windows SOURCE_DIR SCRATCH_DIR
set -euo pipefail
kind=$1
source=$(cd "$2" && pwd -P)
scratch=$3
case $kind in
deb | windows) ;;
*) echo "usage: check-reproducible.sh deb|windows SOURCE_DIR SCRATCH_DIR" >&2; exit 2 ;;
esac

rm -rf "$scratch"
mkdir -p "$scratch"
trap 'rm -rf "$scratch"' EXIT

# The copies have no history: both take the time of the last commit of the sources they copy.
SOURCE_DATE_EPOCH=$(bash "$source/scripts/source-date-epoch.sh" "$source")
export SOURCE_DATE_EPOCH
# The rest of the suite runs beside.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-4}

# The files of the sources as they are now, edits not yet committed included; nothing built.
source_files() {
    if git -C "$source" rev-parse --git-dir >/dev/null 2>&1; then
        git -C "$source" ls-files -z --cached --others --exclude-standard
    else
        (cd "$source" && find . -path './build*' -prune -o -type f -print0)
    fi
}
copy_sources() { # DEST TIME
    mkdir -p "$1"
    (cd "$source" && source_files | while IFS= read -r -d '' file; do
        if [ -e "$file" ]; then printf '%s\0' "$file"; fi
    done | xargs -0 cp --parents -t "$1")
    find "$1" -exec touch -h -d "$2" {} +
}

build() { # COPY
    if [ "$kind" = deb ]; then
        cmake -S "$1" -B "$1/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQCG_TESTS=OFF \
            -DQCG_BENCH=OFF && cmake --build "$1/build-release" --target package
    else
        bash "$1/scripts/build-windows.sh"
    fi >"$1.log" 2>&1 || { echo "FAIL: the build in $1 failed:"; tail -n 30 "$1.log"; exit 1; }
}
shipped() { # COPY: what a user downloads, one file a line
    if [ "$kind" = deb ]; then
        ls "$1"/build-release/quorvel-color-gen_*.deb
    else
        ls "$1/build-windows/src/quorvel-color-gen.exe" \
            "$1"/build-windows/quorvel-color-gen-*-win64.zip
    fi
}

one=$scratch/one/quorvel-color-gen
two=$scratch/two/at/a/deeper/path/qcg
copy_sources "$one" "2001-02-03 04:05:06 UTC"
copy_sources "$two" now
(umask 022 && export TZ=UTC0 LC_ALL=C.UTF-8 && build "$one")
(umask 022 && export TZ=JST-9 LC_ALL=C && build "$two")

failed=0
mapfile -t first < <(shipped "$one")
mapfile -t second < <(shipped "$two")
[ ${#first[@]} -gt 0 ] && [ ${#first[@]} -eq ${#second[@]} ] ||
    { echo "FAIL: the builds shipped ${#first[@]} and ${#second[@]} files"; exit 1; }
for i in "${!first[@]}"; do
    a=${first[$i]} b=${second[$i]}
    sum_a=$(sha256sum <"$a" | cut -d' ' -f1)
    sum_b=$(sha256sum <"$b" | cut -d' ' -f1)
    echo "$sum_a  ${a#"$scratch/"}"
    echo "$sum_b  ${b#"$scratch/"}"
    if [ "$sum_a" != "$sum_b" ]; then
        failed=1
        echo "FAIL: $(basename "$a") differs in $(cmp -l "$a" "$b" 2>/dev/null | wc -l) bytes" \
            "($(stat -c %s "$a") and $(stat -c %s "$b") long)"
        # Which members of a package differ, in their listing (modes, owners, times) or content.
        if [ "$kind" = deb ]; then
            diff <(dpkg-deb -c "$a") <(dpkg-deb -c "$b") || true
            diff <(dpkg-deb -I "$a" md5sums) <(dpkg-deb -I "$b" md5sums) || true
        elif [[ $a == *.zip ]]; then
            diff <(zipinfo -l "$a") <(zipinfo -l "$b") || true
        fi
    fi
done
[ "$failed" -eq 0 ] || exit 1
echo "both builds gave the same bytes"
