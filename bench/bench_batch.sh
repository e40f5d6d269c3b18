#!/usr/bin/env bash
# Batch throughput of convert -j N: 200 drawings of the samples' kinds (native 2-D and 3-D and
# DXF, a few hundred kilobytes each) translated to DXF, at -j 1, 2, 4, 8.
set -euo pipefail
bin=$(cd "$(dirname "${1:-build/orfiles}")" && pwd)/$(basename "${1:-build/orfiles}")
work=$(mktemp -d "${TMPDIR:-/tmp}/orfiles-batch-XXXXXX")
trap 'rm -rf "$work"' EXIT
/usr/bin/env python3 - "$work" <<'PY'
import sys, random
work = sys.argv[1]
random.seed(7)
def native(path, three_d):
    out = ["0 0 1000 1000 0" + (" 0 100" if three_d else ""), "40 1 0 0 0 0", "1.00000 16 1"]
    for e in range(1500):
        n = 20
        out.append(f"4 {n} 1.0000 0.0000 0 {1 + e % 15} 0")
        for p in range(n):
            pt = f"{random.uniform(0, 1000):.4f} {random.uniform(0, 1000):.4f}"
            out.append(pt + (f" {random.uniform(0, 100):.4f}" if three_d else ""))
    open(path, "w", newline="").write("\r\n".join(out) + "\r\n\r\n\x1a")
def dxf(path):
    out = ["0", "SECTION", "2", "ENTITIES"]
    for e in range(8000):
        out += ["0", "LINE", "8", f"L{e % 7}", "10", f"{random.uniform(0, 1000):.4f}",
                "20", f"{random.uniform(0, 1000):.4f}", "11", f"{random.uniform(0, 1000):.4f}",
                "21", f"{random.uniform(0, 1000):.4f}"]
    out += ["0", "ENDSEC", "0", "EOF"]
    open(path, "w").write("\n".join(out) + "\n")
for i in range(200):
    kind = i % 4
    if kind == 0: native(f"{work}/d{i:03}.odw", False)
    elif kind == 1: native(f"{work}/d{i:03}.qf3", True)
    elif kind == 2: native(f"{work}/d{i:03}.qf2", False)
    else: dxf(f"{work}/d{i:03}.dxf")
PY
size=$(du -sm "$work" | cut -f1)
echo "200 drawings, ${size} MB, on $(nproc) cores ($(nproc --all) online)"
base=""
for to in dxf; do
    for j in 1 2 4 8; do
        rm -rf "$work/out"
        start=$(date +%s.%N)
        "$bin" convert -q -j "$j" --to "$to" "$work"/d* -d "$work/out" || true
        end=$(date +%s.%N)
        t=$(echo "$end - $start" | bc -l)
        [ "$j" = 1 ] && base=$t
        printf 'to %-4s -j %d: %6.2f s   speed-up %.2f\n' "$to" "$j" "$t" "$(echo "$base / $t" | bc -l)"
    done
done
