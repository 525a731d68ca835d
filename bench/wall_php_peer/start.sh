#!/usr/bin/env bash
# Starts the photo wall's PHP peer for the benchmark: nginx on 127.0.0.1:PORT
# in front of php-fpm with 8 static workers, everything in FOLDER (made if
# needed). Prints nothing; stop it with stop.sh FOLDER. Needs nginx, php-fpm
# and php-sqlite3 (apt-get install nginx-light php-fpm php-sqlite3).
#   bench/wall_php_peer/start.sh FOLDER PORT
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
dir="$(mkdir -p "$1" && cd "$1" && pwd)"
port="$2"
fpm="$(ls /usr/sbin/php-fpm* | head -n1)"
mkdir -p "$dir/photos" "$dir/www/gallery" "$dir/tmp"
cp "$here/saveimg.php" "$dir/www/gallery/saveimg.php"
php -r '$db = new SQLite3($argv[1]); $db->exec("PRAGMA journal_mode=WAL");
        $db->exec("CREATE TABLE IF NOT EXISTS photos (name TEXT PRIMARY KEY, arrived INTEGER, size INTEGER)");' \
    "$dir/wall.db"
user="$(id -un)"
cat > "$dir/fpm.conf" <<CONF
[global]
pid = $dir/fpm.pid
error_log = $dir/fpm.log
daemonize = yes
[peer]
user = $user
listen = $dir/fpm.sock
pm = static
pm.max_children = 8
env[WALL_PEER_DIR] = $dir
CONF
cat > "$dir/nginx.conf" <<CONF
worker_processes 2;
pid $dir/nginx.pid;
error_log $dir/nginx.log;
events { worker_connections 1024; }
http {
    access_log off;
    client_body_temp_path $dir/tmp;
    client_max_body_size 512k;
    keepalive_requests 1000000;
    client_body_buffer_size 512k;
    server {
        listen 127.0.0.1:$port;
        root $dir/www;
        location = /gallery/saveimg.php {
            include /etc/nginx/fastcgi_params;
            fastcgi_param SCRIPT_FILENAME $dir/www/gallery/saveimg.php;
            fastcgi_param WALL_PEER_DIR $dir;
            fastcgi_pass unix:$dir/fpm.sock;
        }
    }
}
CONF
root=()
[ "$(id -u)" = 0 ] && root=(--allow-to-run-as-root)
"$fpm" "${root[@]}" --fpm-config "$dir/fpm.conf"
/usr/sbin/nginx -c "$dir/nginx.conf" -p "$dir" -g 'user '"$user"';'
for _ in $(seq 50); do [ -S "$dir/fpm.sock" ] && [ -f "$dir/nginx.pid" ] && exit 0; sleep 0.1; done
echo "the PHP peer did not start; see $dir/*.log" >&2
exit 1
