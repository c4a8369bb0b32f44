#!/usr/bin/env bash
# Runs the scenarios of a folder in turn as launches of one device: the same home, one after the other.
set -e
driver=$1
folder=$2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
# A folder "overlay" beside the scenarios changes the shipped stories for every launch, as --overlay does.
overlay=()
if [ -d "$folder/overlay" ]; then overlay=(--overlay "$folder/overlay"); fi
# A first line "#! OPTIONS" gives that launch the driver's options, such as --device for another device of the same
# player or --login-strategy.
for scenario in "$folder"/*.txt; do
    options=()
    first=$(head -n 1 "$scenario")
    if [[ $first == '#!'* ]]; then read -r -a options <<<"${first#\#!}"; fi
    "$driver" --home "$home" "${options[@]}" "${overlay[@]}" "$scenario"
done
