#!/usr/bin/env bash
# A throw-away PostgreSQL cluster on a free loopback port, for the server's tests and the load run.
#   postgresql_cluster.sh start DIR   makes the cluster in DIR, starts it, and writes its address to DIR/address
#   postgresql_cluster.sh stop DIR    stops it and removes DIR
# PostgreSQL refuses to run as root, so under root the cluster belongs to an unprivileged user. That user may be
# unable to pass the folders above DIR (a home is usually closed to others), so its cluster then lives in a folder
# of its own under the temporary folder, whose name DIR/cluster keeps.
set -euo pipefail

bin=${VELMORA_POSTGRESQL_BIN:-/usr/lib/postgresql/15/bin}
command=${1:?usage: postgresql_cluster.sh start|stop DIR}
dir=${2:?usage: postgresql_cluster.sh start|stop DIR}
dir=$(realpath -m "$dir")
owner=$(id -un)
if [[ $(id -u) == 0 ]]; then owner=nobody; fi

as_owner() {
    if [[ $(id -u) == 0 ]]; then
        # From the root folder, which the owner can enter whatever the caller's folder is.
        (cd / && setpriv --reuid="$owner" --regid="$(id -g "$owner")" --clear-groups -- "$@")
    else
        "$@"
    fi
}

free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

case "$command" in
start)
    if [[ -f $dir/address ]]; then "$0" stop "$dir"; fi
    rm -rf "$dir"
    mkdir -p "$dir"
    cluster=$dir
    if [[ $(id -u) == 0 ]]; then
        cluster=$(mktemp -d "${TMPDIR:-/tmp}/velmora-postgresql.XXXXXX")
        chown "$owner" "$cluster"
        echo "$cluster" >"$dir/cluster"
    fi
    as_owner "$bin/initdb" --pgdata="$cluster/data" --username=velmora --auth=trust --encoding=UTF8 \
        --locale=C.UTF-8 >"$dir/initdb.log"
    port=$(free_port)
    # A test database need not survive a crash of the machine; the load run turns fsync back on.
    options="-c listen_addresses=127.0.0.1 -c port=$port -c unix_socket_directories=$cluster -c max_connections=400"
    options+=" -c shared_buffers=256MB -c fsync=${VELMORA_POSTGRESQL_FSYNC:-off}"
    options+=" -c synchronous_commit=${VELMORA_POSTGRESQL_FSYNC:-off}"
    as_owner "$bin/pg_ctl" --pgdata="$cluster/data" --log="$cluster/server.log" --options="$options" --wait start \
        >/dev/null
    echo "postgresql://velmora@127.0.0.1:$port/postgres" >"$dir/address"
    ;;
stop)
    cluster=$dir
    if [[ -f $dir/cluster ]]; then cluster=$(<"$dir/cluster"); fi
    if [[ -d $cluster/data ]]; then
        as_owner "$bin/pg_ctl" --pgdata="$cluster/data" --mode=immediate --wait stop >/dev/null 2>&1 || true
    fi
    rm -rf "$cluster" "$dir"
    ;;
*)
    echo "usage: postgresql_cluster.sh start|stop DIR" >&2
    exit 2
    ;;
esac
