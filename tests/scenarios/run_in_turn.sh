#!/bin/sh
# Runs the scenarios of a folder in turn as launches of one device: the same home, one after the other.
set -e
driver=$1
folder=$2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
for scenario in "$folder"/*.txt; do
    "$driver" --home "$home" "$scenario"
done
