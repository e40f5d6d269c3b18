#!/usr/bin/env bash
# A 300,000-point drawing to a plot file, against hp2xx turning the same plot from HP-GL into
# HP-GL. Usage: bench/bench_plot.sh build/orfiles [scratch-dir]
set -euo pipefail
bin=$1
dir=${2:-$(mktemp -d)}
mkdir -p "$dir"
/usr/bin/python3 - "$dir/big.odw" <<'PY'
import sys, math
with open(sys.argv[1], "w") as f:
    f.write("0 0 1000 1000 0\n40 1 0 0 0 0\n1.00000 16 1\n23 1 0 0 0 0\nOUTLINE\n")
    for e in range(1500):  # 1500 polylines of 200 points
        f.write("1 200 1.0000 0.0000 0 %d 0\n" % (1 + e % 8))
        for k in range(200):
            t = (e * 200 + k) * 0.001
            f.write("%.3f %.3f\n" % (500 + 480 * math.cos(t * 1.7), 500 + 480 * math.sin(t * 2.3)))
PY
t0=$(date +%s.%N)
"$bin" convert -q --force --to plot "$dir/big.odw" -o "$dir/big.plt"
t1=$(date +%s.%N)
hp2xx -q -m hpgl -f "$dir/again.hpgl" "$dir/big.plt"
t2=$(date +%s.%N)
echo "orfiles, 300000 points to a plot file: $(echo "$t1 - $t0" | bc) s"
echo "hp2xx, the same plot HP-GL to HP-GL:   $(echo "$t2 - $t1" | bc) s"
