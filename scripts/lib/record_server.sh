# PostgreSQL as the record server: a private cluster in a folder of its own, listening on loopback.
# Sourced by scripts/test and scripts/record-server.

# The record manager's fixed account and the data files' database.
RECORD_SERVER_USER=QMVX
RECORD_SERVER_PASSWORD=QMVX
RECORD_SERVER_DATABASE=korvel

pg_bin() {
    local dir
    dir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
    [[ -n "$dir" ]] || { echo "record server: PostgreSQL is not installed" >&2; return 1; }
    echo "$dir"
}

# PostgreSQL refuses to run as root: root runs it as the postgres user.
as_pg() {
    if [[ $(id -u) -eq 0 ]]; then runuser -u postgres -- "$@"; else "$@"; fi
}

free_port() {
    python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# start_record_server DIR PORT: creates the cluster on first use, starts it, and makes sure the
# account and the database exist.
start_record_server() {
    local dir=$1 port=$2 bin
    bin=$(pg_bin)
    mkdir -p "$dir"
    [[ $(id -u) -eq 0 ]] && chown postgres:postgres "$dir"
    chmod 700 "$dir"
    if [[ ! -f "$dir/PG_VERSION" ]]; then
        as_pg "$bin/initdb" -D "$dir" -U postgres -E UTF8 --locale=C.UTF-8 \
            --auth-local=trust --auth-host=scram-sha-256 >/dev/null
    fi
    as_pg "$bin/pg_ctl" -D "$dir" -l "$dir/server.log" -w -t 60 \
        -o "-p $port -k $dir -c listen_addresses=127.0.0.1" start >/dev/null
    as_pg "$bin/psql" -h "$dir" -p "$port" -U postgres -d postgres -q -v ON_ERROR_STOP=1 <<SQL
DO \$\$ BEGIN
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = '$RECORD_SERVER_USER') THEN
    CREATE ROLE "$RECORD_SERVER_USER" LOGIN PASSWORD '$RECORD_SERVER_PASSWORD';
  END IF;
END \$\$;
SELECT 'CREATE DATABASE $RECORD_SERVER_DATABASE OWNER "$RECORD_SERVER_USER"'
  WHERE NOT EXISTS (SELECT FROM pg_database WHERE datname = '$RECORD_SERVER_DATABASE')\gexec
SQL
}

stop_record_server() {
    local dir=$1 bin
    bin=$(pg_bin)
    [[ -f "$dir/postmaster.pid" ]] && as_pg "$bin/pg_ctl" -D "$dir" -m fast -w stop >/dev/null
    return 0
}

# restart_record_server DIR: a fast restart, as an administrator would: sessions are ended.
restart_record_server() {
    local dir=$1 bin
    bin=$(pg_bin)
    as_pg "$bin/pg_ctl" -D "$dir" -l "$dir/server.log" -m fast -w -t 60 restart >/dev/null
}

# freeze_record_server DIR, thaw_record_server DIR: stop and resume every process of the cluster,
# as a hung host leaves a server: its connections stay open and nothing answers. The postmaster
# stops first, so that it starts no process in between.
freeze_record_server() {
    local main
    main=$(head -n 1 "$1/postmaster.pid")
    kill -STOP "$main"
    kill -STOP $(pgrep -P "$main")
}

thaw_record_server() {
    local main
    main=$(head -n 1 "$1/postmaster.pid")
    kill -CONT $(pgrep -P "$main") "$main"
}
