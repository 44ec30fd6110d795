#!/usr/bin/env bash
# A throwaway PostgreSQL 15 cluster for the tests.
#   pg-test-cluster.sh start DIR   creates the cluster in DIR (once), starts it
#                                  and prints the libpq connection string
#   pg-test-cluster.sh stop DIR    stops it (DIR stays; remove it when done)
# The server listens on a Unix socket in DIR only and trusts local socket
# connections; it never opens a TCP port. Run as root, the server runs as
# nobody (PostgreSQL refuses to run as root) and DIR is handed to nobody.
set -euo pipefail

PG_BIN=${PG_BIN:-/usr/lib/postgresql/15/bin}
PORT=5432
ROLE=orven
DATABASE=orven_test

usage() {
  echo "usage: $0 start|stop DIR" >&2
  exit 2
}

[ $# -eq 2 ] || usage
action=$1
dir=$2
# The folder goes unquoted into the connection string and the server's settings.
case $dir in
  *[[:space:]\'\"\\]*) echo "$0: the folder name must not hold spaces, quotes or backslashes: $dir" >&2; exit 2 ;;
esac

# Runs a server program as the cluster's owner.
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u nobody -- "$@"
  else
    "$@"
  fi
}

start() {
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  local data=$dir/data created=0
  if [ ! -f "$data/PG_VERSION" ]; then
    [ "$(id -u)" -ne 0 ] || chown nobody: "$dir"
    chmod 700 "$dir"
    as_owner "$PG_BIN/initdb" -D "$data" -U "$ROLE" -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 || {
      cat "$dir/initdb.log" >&2
      exit 1
    }
    echo "local all all trust" >"$data/pg_hba.conf"
    # Nothing here needs to survive a crash: skip the disk flushes.
    cat >>"$data/postgresql.conf" <<CONF
listen_addresses = ''
port = $PORT
unix_socket_directories = '$dir'
fsync = off
synchronous_commit = off
full_page_writes = off
CONF
    created=1
  fi
  as_owner "$PG_BIN/pg_ctl" -D "$data" -l "$dir/server.log" -w start >/dev/null || {
    cat "$dir/server.log" >&2
    exit 1
  }
  if [ "$created" -eq 1 ]; then
    "$PG_BIN/createdb" -h "$dir" -p "$PORT" -U "$ROLE" "$DATABASE"
  fi
  echo "host=$dir port=$PORT dbname=$DATABASE user=$ROLE"
}

stop() {
  local data=$dir/data
  if [ -f "$data/postmaster.pid" ]; then
    as_owner "$PG_BIN/pg_ctl" -D "$data" -m fast -w stop >/dev/null
  fi
}

case $action in
  start) start ;;
  stop) stop ;;
  *) usage ;;
esac
