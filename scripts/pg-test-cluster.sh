#!/usr/bin/env bash
# A throwaway PostgreSQL 15 cluster for the tests.
#   pg-test-cluster.sh start DIR   creates the cluster in DIR (once), starts it
#                                  and prints the libpq connection string
#   pg-test-cluster.sh windows DIR prints the connection string for the
#                                  Windows programs under Wine (TCP, below)
#   pg-test-cluster.sh stop DIR    stops it (DIR stays; remove it when done)
# The server trusts connections on its Unix socket in DIR. The Windows
# programs cannot reach a Unix socket: for them it also listens on
# 127.0.0.1, at a free port, where it asks for a password made at random
# when the cluster is made and kept in DIR/pgpass (named by the connection
# string, never written in it). Run as root, the server runs as nobody
# (PostgreSQL refuses to run as root) and DIR is handed to nobody.
set -euo pipefail

PG_BIN=${PG_BIN:-/usr/lib/postgresql/15/bin}
ROLE=orven
DATABASE=orven_test

usage() {
  echo "usage: $0 start|windows|stop DIR" >&2
  exit 2
}

[ $# -eq 2 ] || usage
action=$1
dir=$2
# The folder goes unquoted into the connection string and the server's settings.
case $dir in
  *[[:space:]\'\"\\]*) echo "$0: the folder name must not hold spaces, quotes or backslashes: $dir" >&2; exit 2 ;;
esac

# A TCP port nothing answers on yet.
free_port() {
  local port
  while :; do
    port=$((40000 + RANDOM % 20000))
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || break
  done
  echo "$port"
}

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
    printf 'local all all trust\nhost all %s 127.0.0.1/32 scram-sha-256\n' "$ROLE" >"$data/pg_hba.conf"
    port=$(free_port)
    echo "$port" >"$dir/port"
    # Nothing here needs to survive a crash: skip the disk flushes.
    cat >>"$data/postgresql.conf" <<CONF
listen_addresses = '127.0.0.1'
port = $port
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
  port=$(cat "$dir/port")
  if [ "$created" -eq 1 ]; then
    "$PG_BIN/createdb" -h "$dir" -p "$port" -U "$ROLE" "$DATABASE"
    local password
    password=$(head -c 24 /dev/urandom | base64 | tr -d '/+=')
    (umask 077 && echo "127.0.0.1:$port:*:$ROLE:$password" >"$dir/pgpass")
    [ "$(id -u)" -ne 0 ] || chown nobody: "$dir/pgpass"
    "$PG_BIN/psql" -h "$dir" -p "$port" -U "$ROLE" -d "$DATABASE" -qX -v ON_ERROR_STOP=1 \
      -c "ALTER ROLE $ROLE PASSWORD '$password'" >/dev/null
  fi
  echo "host=$dir port=$port dbname=$DATABASE user=$ROLE"
}

# Wine sees the host's root as drive Z:, with forward slashes as Windows takes them.
windows() {
  dir=$(cd "$dir" && pwd)
  echo "host=127.0.0.1 port=$(cat "$dir/port") dbname=$DATABASE user=$ROLE passfile=Z:$dir/pgpass"
}

stop() {
  local data=$dir/data
  if [ -f "$data/postmaster.pid" ]; then
    as_owner "$PG_BIN/pg_ctl" -D "$data" -m fast -w stop >/dev/null
  fi
}

case $action in
  start) start ;;
  windows) windows ;;
  stop) stop ;;
  *) usage ;;
esac
