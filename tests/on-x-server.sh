#!/usr/bin/env bash
# Runs a test program on an X server of its own, with no window manager: the server picks a free
# display number itself, so tests run side by side never race for one.
#
#   on-x-server.sh PROGRAM [ARGS...]
set -euo pipefail
source "$(dirname "$0")/../scripts/x-session.sh"
trap x_session_stop EXIT
x_session_start 1024x768x24
export QT_QPA_PLATFORM=xcb
"$@"
