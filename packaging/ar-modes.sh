#!/usr/bin/env bash
# Gives every member of an ar archive (a .deb: debian-binary, control.tar.*, data.tar.*) the mode
# 644, as dpkg-deb writes them: cpack takes each member's mode from the file it packed, which the
# umask of whoever builds has cut, so that one built under umask 077 would differ in those bytes.
#
#   ar-modes.sh ARCHIVE
set -euo pipefail
export LC_ALL=C
archive=$1
size=$(stat -c %s "$archive")
[ "$(head -c 7 "$archive")" = '!<arch>' ] || { echo "$archive is no ar archive" >&2; exit 1; }
field() { dd if="$archive" bs=1 skip="$1" count="$2" status=none; }
# Each member: a header of 60 bytes (name 16, time 12, owner 6, group 6, mode 8, size 10, "`\n"),
# then its bytes, padded to an even length.
offset=8
while [ "$offset" -lt "$size" ]; do
    [ "$(field $((offset + 58)) 2 | od -An -tx1 | tr -d ' \n')" = 600a ] ||
        { echo "$archive: no member header at $offset" >&2; exit 1; }
    length=$(field $((offset + 48)) 10 | tr -d ' ')
    printf '%-8s' 100644 | dd of="$archive" bs=1 seek=$((offset + 40)) conv=notrunc status=none
    offset=$((offset + 60 + length + length % 2))
done
