#!/usr/bin/env bash
# Fuzzes every target for SECONDS each (all at once, one process per target) in a clang build of the fuzz folder,
# then fails if any target broke. Usage: run.sh SECONDS [BUILD_FOLDER]
#
# The kept cases in tests/fuzz/cases/TARGET seed each run and are never written to; what a run finds goes to
# BUILD_FOLDER/fuzz-runs/TARGET: new cases in corpus/, and the input that broke a target as crash-*, leak-*, oom-* or
# timeout-*, to be mended and then kept in tests/fuzz/cases/TARGET.
set -euo pipefail
seconds=${1:?usage: run.sh SECONDS [BUILD_FOLDER]}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${2:-$root/build-fuzz}

targets=$(sed -n 's/^velmora_fuzz_target(\([a-z_]*\) .*/\1/p' "$here/CMakeLists.txt")
if [ ! -f "$build/CMakeCache.txt" ]; then
    CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_FUZZ=ON >/dev/null
fi
ninja -C "$build" $(printf 'fuzz-%s ' $targets)

pids=()
for target in $targets; do
    out=$build/fuzz-runs/$target
    mkdir -p "$out/corpus"
    # A case may take a second (an account's password hash), never more; 2 GB is far beyond any honest input.
    "$build/fuzz/fuzz-$target" "$out/corpus" "$here/cases/$target" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -malloc_limit_mb=1024 -max_len=65536 -print_final_stats=1 \
        -artifact_prefix="$out/" >"$out/log.txt" 2>&1 &
    pids+=($!)
done

failed=0
i=0
for target in $targets; do
    if wait "${pids[$i]}"; then
        echo "$target: $(grep -m1 'stat::number_of_executed_units' "$build/fuzz-runs/$target/log.txt" | awk '{print $2}') runs, held"
    else
        echo "$target: BROKE, see $build/fuzz-runs/$target/log.txt"
        grep -m3 -E 'ERROR|runtime error|SUMMARY' "$build/fuzz-runs/$target/log.txt" || true
        failed=1
    fi
    i=$((i + 1))
done
exit $failed
