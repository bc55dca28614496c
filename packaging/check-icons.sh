#!/usr/bin/env bash
# Checks that the icons in every form show one drawing: the scalable icon, drawn at a bitmap's
# size, comes close to that bitmap, and the Windows icon holds the drawing at each of its sizes.
#
#   check-icons.sh SOURCE_DIR SCRATCH_DIR
set -euo pipefail
# The tools' output is read as it reads in English, whatever the language of the desktop.
export LC_ALL=C
source=$1
dest=$2
rm -rf "$dest"
mkdir -p "$dest"
theme=$source/resources/icons/hicolor

failures=0
problem() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Over the grey of a panel, as a desktop shows them. The two are drawn differently (gradients
# against a sampled sphere), so they differ a little everywhere, least at 128 x 128, whose line
# widths the scalable icon takes; a layer missing or misplaced differs by more than these limits.
declare -A limits=([48]=0.055 [128]=0.03 [256]=0.045)
for size in 48 128 256; do
    limit=${limits[$size]}
    rsvg-convert -w "$size" -h "$size" "$theme/scalable/apps/quorvel-color-gen.svg" \
        -o "$dest/svg-$size.png"
    for form in svg bitmap; do
        input=$dest/svg-$size.png
        [ $form = svg ] || input=$theme/${size}x${size}/apps/quorvel-color-gen.png
        convert "$input" -background '#c0c0c0' -flatten "$dest/$form-$size-flat.png"
    done
    # compare prints the distance on stderr and exits 1 when the images differ at all.
    distance=$(compare -metric RMSE "$dest/svg-$size-flat.png" "$dest/bitmap-$size-flat.png" \
        null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p') || true
    [ -n "$distance" ] || { problem "no distance for $size x $size"; continue; }
    echo "scalable icon against the $size x $size bitmap: RMSE $distance"
    awk -v d="$distance" -v l="$limit" 'BEGIN { exit !(d <= l) }' ||
        problem "the scalable icon at $size x $size is $distance from the bitmap (at most $limit)"
done

# The Windows icon: one image for each size Windows asks for at 100 to 200 % and for Explorer's
# largest view, each the generator's drawing at that size, 32 bits a pixel (with alpha), the
# largest as PNG.
ico=$source/resources/MAINICON.ico
ico_sizes=(16 20 24 32 40 48 64 256)
u() { od -An -tu"$1" -j"$2" -N"$1" "$ico" | tr -d ' '; } # BYTES OFFSET: a little-endian number
[ "$(u 2 0)" = 0 ] && [ "$(u 2 2)" = 1 ] || problem "MAINICON.ico is no icon file"
count=$(u 2 4)
[ "$count" = ${#ico_sizes[@]} ] || problem "MAINICON.ico holds $count images, not ${#ico_sizes[@]}"
for i in "${!ico_sizes[@]}"; do
    [ "$i" -lt "$count" ] || break
    size=${ico_sizes[$i]}
    entry=$((6 + 16 * i))
    # The directory entry: width and height (0 for 256), then the bits a pixel at byte 6.
    [ "$(u 1 $entry)" = $((size % 256)) ] && [ "$(u 1 $((entry + 1)))" = $((size % 256)) ] ||
        { problem "image $i of MAINICON.ico is not $size x $size"; continue; }
    [ "$(u 2 $((entry + 6)))" = 32 ] || problem "the $size x $size icon is not 32 bits a pixel"
    offset=$(u 4 $((entry + 12)))
    if [ "$size" -ge 256 ]; then
        [ "$(od -An -tx1 -j"$offset" -N8 "$ico" | tr -d ' \n')" = 89504e470d0a1a0a ] ||
            problem "the $size x $size icon is not stored as PNG"
    else
        # A bitmap header of 40 bytes, 32 bits a pixel at its byte 14.
        [ "$(u 4 "$offset")" = 40 ] && [ "$(u 2 $((offset + 14)))" = 32 ] ||
            problem "the $size x $size icon is no 32-bit bitmap"
    fi
    drawn=$theme/${size}x${size}/apps/quorvel-color-gen.png
    if [ ! -f "$drawn" ]; then
        drawn=$dest/drawn-$size.png
        python3 "$source/tools/make_icon.py" --size "$size" "$drawn" >/dev/null
    fi
    convert "$ico[$i]" "PNG32:$dest/ico-$size.png"
    differing=$(compare -metric AE "$dest/ico-$size.png" "$drawn" null: 2>&1) || true
    [ "$differing" = 0 ] ||
        problem "the $size x $size icon differs from the drawing in $differing pixels"
done
differing=$(compare -metric AE "$theme/32x32/apps/quorvel-color-gen.png" \
    "$source/resources/MAINICON.png" null: 2>&1) || true
[ "$differing" = 0 ] || problem "MAINICON.png differs from the 32 x 32 bitmap in $differing pixels"

if [ "$failures" -gt 0 ]; then
    echo "$failures problem(s) with the icons"
    exit 1
fi
echo "icons OK"
