#!/usr/bin/env bash
# Checks that the icons in every form show one drawing: the scalable icon, drawn at a bitmap's
# size, comes close to that bitmap, and the Windows icon holds exactly the 32 x 32 bitmap.
#
#   check-icons.sh SOURCE_DIR SCRATCH_DIR
set -euo pipefail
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

ico=$source/resources/MAINICON.ico
images=$(identify -format '%m %wx%h\n' "$ico")
[ "$images" = "ICO 32x32" ] || problem "MAINICON.ico holds not one 32 x 32 image but: $images"
# 32 bits a pixel, in the icon directory entry (bytes 12-13) and in the bitmap header (36-37).
[ "$(od -An -tu2 -j12 -N2 "$ico" | tr -d ' ')" = 32 ] &&
    [ "$(od -An -tu2 -j36 -N2 "$ico" | tr -d ' ')" = 32 ] ||
    problem "MAINICON.ico is not 32 bits a pixel"
convert "$ico" "PNG32:$dest/ico.png"
differing=$(compare -metric AE "$dest/ico.png" "$source/resources/MAINICON.png" null: 2>&1) || true
[ "$differing" = 0 ] || problem "MAINICON.ico differs from MAINICON.png in $differing pixels"

if [ "$failures" -gt 0 ]; then
    echo "$failures problem(s) with the icons"
    exit 1
fi
echo "icons OK"
