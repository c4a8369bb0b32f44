#!/usr/bin/env bash
# Plays a scene's opening, then FRAMES frames of the random player, once for each SEED, each on a new device.
# Fails when a launch does not hold (a crash, a sanitizer's report, an unsound balance, no way back to the menu) or
# when an exception escaped one of the game's handlers.
set -u
driver=$1
opening=$2
frames=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for seed in "$@"; do
    started=$SECONDS
    { cat "$opening"; echo "random $frames"; } >"$work/scenario"
    "$driver" --home "$work/home-$seed" --seed "$seed" "$work/scenario" >"$work/out" 2>"$work/log"
    status=$?
    echo "seed $seed: $frames frames in $((SECONDS - started)) s, exit $status"
    grep '^random: ' "$work/out"
    if [ "$status" -ne 0 ]; then
        cat "$work/out"
        tail -n 60 "$work/log"
        failed=1
    elif grep -E 'Exception: ' "$work/log"; then
        echo "seed $seed: the exceptions above escaped the game's handlers"
        failed=1
    fi
    rm -rf "$work/home-$seed"
done
exit "$failed"
