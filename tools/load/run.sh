#!/usr/bin/env bash
# A load run on loopback against servers of its own, on a fresh database.
#   tools/load/run.sh BUILD sqlite [PLAYERS] [SECONDS]         one server on a SQLite file
#   tools/load/run.sh BUILD postgresql [PLAYERS] [SECONDS]     two servers sharing one PostgreSQL database
# BUILD is a build folder with velmora-server and velmora-load. Prints velmora-load's figures.
set -euo pipefail

build=$(realpath "${1:?usage: run.sh BUILD sqlite|postgresql [PLAYERS] [SECONDS]}")
kind=${2:?usage: run.sh BUILD sqlite|postgresql [PLAYERS] [SECONDS]}
players=${3:-2000}
seconds=${4:-60}
here=$(dirname "$(realpath "$0")")
work=$build/load-run
server_pids=()

stop_all() {
    for pid in "${server_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${server_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    if [[ $kind == postgresql ]]; then "$here/../../tests/server/postgresql_cluster.sh" stop "$work/cluster"; fi
}
trap stop_all EXIT

# Starts a server on a free port, and adds its address to the servers once it listens.
start_server() {
    local name=$1
    shift
    "$build/bin/velmora-server" --listen 127.0.0.1:0 "$@" >"$work/$name.out" 2>"$work/$name.log" &
    server_pids+=("$!")
    for _ in $(seq 100); do
        if grep -q '^listening on ' "$work/$name.out"; then break; fi
        sleep 0.1
    done
    servers+=(--server "$(sed -n 's/^listening on //p' "$work/$name.out")")
}

rm -rf "$work"
mkdir -p "$work"
servers=()
case "$kind" in
sqlite)
    database=$work/velmora.db
    start_server server --database "$database" --outbox "$work/outbox"
    ;;
postgresql)
    # Durable commits, as in production.
    VELMORA_POSTGRESQL_FSYNC=on "$here/../../tests/server/postgresql_cluster.sh" start "$work/cluster"
    cluster=$(cat "$work/cluster/address")
    psql "$cluster" -qc "CREATE DATABASE load"
    database=${cluster%/postgres}/load
    for n in 1 2; do
        start_server "server$n" --database "$database" --outbox "$work/outbox"
    done
    ;;
*)
    echo "usage: run.sh BUILD sqlite|postgresql [PLAYERS] [SECONDS]" >&2
    exit 2
    ;;
esac
"$build/bin/velmora-load" "${servers[@]}" --players "$players" --seconds "$seconds" --database "$database"
