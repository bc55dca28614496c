#!/usr/bin/env bash
# Builds what is shipped twice, from two copies of the sources at two different paths, with files of
# two different times, under two time zones, two languages, two collations and two umasks, and
# checks that both builds give the same bytes: the Debian package, or the Windows .exe and its
# zip; and that every file packed carries the sources' time. The first copy is a checkout of its
# own, its last commit made at the changelog's time by an author of another time; the second has
# no history and lies inside another checkout, whose commit is of neither time: both take the
# changelog's time, the first from its commit and the second from the changelog.
#
#   check-reproducible.sh deb|windows SOURCE_DIR SCRATCH_DIR
set -euo pipefail
# The tools' output is read as it reads in English; each build sets its own language below.
export LC_ALL=C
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

# The copies find their time themselves, as a build of a user's does.
unset SOURCE_DATE_EPOCH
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
epoch=$(bash "$two/scripts/source-date-epoch.sh" "$two")
commit() { # FOLDER AUTHOR_TIME COMMITTER_TIME FILE...
    local folder=$1 author=$2 committer=$3
    shift 3
    git -C "$folder" init -q
    git -C "$folder" add -- "$@"
    GIT_AUTHOR_DATE="@$author +0000" GIT_COMMITTER_DATE="@$committer +0000" git -C "$folder" \
        -c user.name=builder -c user.email=builder@example.invalid commit -q -m sources
}
commit "$one" $((epoch - 86400)) "$epoch" .
: >"$scratch/two/elsewhere"
commit "$scratch/two" 1000000000 1000000000 elsewhere

(umask 022 && export TZ=UTC0 LC_ALL=C.UTF-8 && build "$one")
# The second under umask 077, Russian collation and another zone: the folders' modes, the order
# of names in a listing and the local time all differ from the first.
export kind source
export -f build
(umask 077 && LANG=ru_RU.UTF-8 bash "$source/tests/wine/with-locale.sh" \
    env -u LC_ALL LANG=C.UTF-8 LC_COLLATE=ru_RU.UTF-8 TZ=JST-9 bash -c 'build "$0"' "$two")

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
# Every member packed carries the sources' time.
if [ "$kind" = deb ]; then
    stamp=$(TZ=UTC0 date -d "@$epoch" '+%Y-%m-%d %H:%M')
    off=$(TZ=UTC0 dpkg-deb -c "${first[0]}" | awk -v t="$stamp" '$4 " " $5 != t' || true)
else
    stamp=$(TZ=UTC0 date -d "@$epoch" '+%Y%m%d.%H%M%S')
    off=$(TZ=UTC0 zipinfo -T "${first[1]}" | awk -v t="$stamp" 'NF == 8 && $1 ~ /^[-d]/ && $7 != t' || true)
fi
if [ -n "$off" ]; then
    failed=1
    echo "FAIL: members whose time is not the sources' ($stamp):"
    echo "$off"
fi
[ "$failed" -eq 0 ] || exit 1
echo "both builds gave the same bytes, every member of $stamp"
