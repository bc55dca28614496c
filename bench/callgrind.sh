# Sourced by the benchmarks that count instructions to the first paint (bench/run.sh,
# bench/profile.sh). Times move with whatever else the machine runs; the instructions a program
# executes do not, or by a few hundredths of a percent (the event loop turns a little more or less
# often while the X server answers), so these counts compare two programs on a busy machine.
#
# callgrind writes a profile each time a backing store's flush returns (the first is the first
# paint reaching the X server: the window's first damage); the first of them holds everything
# from exec to the first paint.
#
#   callgrind_wrap PREFIX    sets callgrind_cmd, the words to put before the program, profiles
#                            going to PREFIX.<pid>.<n>
#   first_paint_profile PREFIX   the file holding exec to the first paint, or nothing
#   profile_total FILE           the instructions that file counts
callgrind_cmd=()

callgrind_wrap() {
    rm -f "$1".*
    callgrind_cmd=(valgrind --tool=callgrind --dump-after='QBackingStore::flush*'
        "--callgrind-out-file=$1.%p")
}

# Qt forks a D-Bus autolaunch helper when no session bus is set; the fork execs at once and writes
# no profile, so the only first dump under PREFIX is the program's.
first_paint_profile() {
    local f
    for f in "$1".*.1; do [ -f "$f" ] && echo "$f" && return; done
    return 0
}

profile_total() { sed -n 's/^summary: *//p' "$1" | head -n1; }

# Instructions as millions with two decimals, or "-" when there is no count.
mega() { if [ -n "$1" ]; then awk -v v="$1" 'BEGIN {printf "%.2f M", v / 1e6}'; else echo -; fi; }
