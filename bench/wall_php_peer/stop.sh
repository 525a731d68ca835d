#!/usr/bin/env bash
# Stops the PHP peer that start.sh started in FOLDER, by the ids it wrote.
set -uo pipefail
dir="$1"
for pid in "$dir/nginx.pid" "$dir/fpm.pid"; do
  [ -f "$pid" ] && kill "$(cat "$pid")" 2>/dev/null
done
exit 0
