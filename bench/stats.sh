# Sourced by the benchmarks: figures from map_probe's lines (key=value pairs, one line a start).
#   field KEY                 the values of KEY, one a line, from stdin
#   median                    the median of the numbers on stdin
#   paired_ratios KEY A B     KEY's ratio A/B of each start of file A to the start of file B made in
#                             the same round, one a line
#   spread KEY A B            their median [10th-90th percentile]: a burst of load elsewhere on the
#                             machine hits both starts of a round, so this is steadier than the
#                             ratio of the two medians; run on a file and a second series of the
#                             very same program (A/A), it shows how far the set-up itself strays
#   ms, mb, ratio             a time in µs as ms, a size in kB as MiB, a/b (or "-" when one is missing)
field() { sed -n "s/.*\b$1=\(-\?[0-9]*\).*/\1/p"; }
median() { sort -n | awk '{v[NR]=$1} END {if (!NR) exit; if (NR%2) print v[(NR+1)/2]; else print (v[NR/2]+v[NR/2+1])/2}'; }
paired_ratios() {
    paste -d' ' <(field "$1" <"$2") <(field "$1" <"$3") | awk '$1 > 0 && $2 > 0 {printf "%.4f\n", $1 / $2}'
}
spread() {
    paired_ratios "$@" | sort -n | awk '{v[NR]=$1} END {
        if (!NR) {print "-"; exit}
        m = (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2
        lo = v[int(0.1*(NR-1))+1]; hi = v[NR-int(0.1*(NR-1))]
        printf "%.3f [%.3f-%.3f]", m, lo, hi}'
}
ms() { awk -v v="$1" 'BEGIN {printf "%.1f ms", v / 1000}'; }
mb() { awk -v v="$1" 'BEGIN {printf "%.1f MiB", v / 1024}'; }
ratio() {
    if [ -n "$1" ] && [ -n "$2" ]; then awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f", a / b}'; else echo -; fi
}
