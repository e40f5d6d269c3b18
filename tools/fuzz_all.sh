#!/usr/bin/env bash
# `make fuzz`: every fuzz target, each for FUZZ_SECONDS on a corpus seeded from the fixtures.
# usage: fuzz_all.sh BUILD_DIR SECONDS JOBS
set -euo pipefail
build=$(cd "$1" && pwd)  # absolute: a target may work in a directory of its own
seconds=$2
jobs=$3
cd "$(dirname "$0")/.."
# target | seed files | longest input
targets=(
    "native_reader|tests/fixtures/native/* samples/*.odw samples/*.qf?|4096"
    "dxf_reader|tests/fixtures/dxf/* samples/*.dxf|4096"
    "text_reader|tests/fixtures/text/*|4096"
    "xy_reader|tests/fixtures/text/*|4096"
    "hpgl_reader|tests/fixtures/hpgl/*|4096"
    "iges_reader|tests/fixtures/iges/*|8192"
    "font_loader|data/ODW3.FNT data/ODW99.FNT|32768"
    "setup_file|data/ODW1.SYS samples/ODW1.SYS|2048"
)
names=()
for entry in "${targets[@]}"; do names+=("fuzz_${entry%%|*}"); done
cmake --build "$build" -j "$jobs" --target "${names[@]}"
for entry in "${targets[@]}"; do
    IFS='|' read -r name seeds maxlen <<<"$entry"
    corpus="$build/corpus/$name"
    mkdir -p "$corpus"
    # shellcheck disable=SC2086
    cp $seeds "$corpus/" 2>/dev/null || true
    log="$build/fuzz_$name.log"
    echo "== fuzz_$name for ${seconds}s"
    if ! "$build/fuzz_$name" -max_total_time="$seconds" -max_len="$maxlen" -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$build/crash-$name-" "$corpus" >"$log" 2>&1; then
        tail -n 60 "$log"
        exit 1
    fi
    grep -E "^stat::number_of_executed_units|DONE" "$log" || true
done
