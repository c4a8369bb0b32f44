#!/usr/bin/env bash
# Plays a story's released episodes round after round, each round a new player on a device of its own, until every
# option of every choice has been taken. The folder's scenarios are one round's launches in turn; the last ends with
# `options-left`. Fails when a launch does not hold, when the game or the server logs an error (a missing picture or
# sound among them), and when options are still left after the last round.
set -euo pipefail
driver=$1
folder=$2
rounds=${3:-12}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ledger=$work/ledger.json
# A folder "overlay" beside the scenarios changes the shipped stories for every launch, as --overlay does.
overlay=()
if [ -d "$folder/overlay" ]; then overlay=(--overlay "$folder/overlay"); fi
for ((round = 1; round <= rounds; ++round)); do
    home=$work/round
    rm -rf "$home"
    for scenario in "$folder"/*.txt; do
        launch="round $round, $(basename "$scenario")"
        if ! "$driver" --home "$home" --ledger "$ledger" "${overlay[@]}" "$scenario" >"$work/out" 2>"$work/log"; then
            echo "$launch does not hold:"
            cat "$work/out"
            tail -n 30 "$work/log"
            exit 1
        fi
        if grep -E '^[0-9:.]+ error: |\[error\]' "$work/log"; then
            echo "$launch: the errors above were logged"
            exit 1
        fi
    done
    left=$(grep '^left: ' "$work/out" || true)
    if [ -z "$left" ]; then
        echo "every option taken in $round rounds"
        exit 0
    fi
    echo "after round $round, $(grep -c . <<<"$left") options left"
done
echo "options never taken in $rounds rounds:"
echo "$left"
exit 1
