#!/usr/bin/env bash
# on_private_bus.sh PROGRAM [ARGUMENTS...]
#
# Runs PROGRAM on a D-Bus session bus of its own: a dbus-daemon started here,
# whose address PROGRAM finds in DBUS_SESSION_BUS_ADDRESS, and stopped when
# PROGRAM ends, however it ends. The arguments (--gtest_filter=... and the
# like) go to PROGRAM unchanged.
#
# The daemon reads a configuration written here rather than the system's
# session.conf: that one starts any installed service on demand, and a real
# notification daemon or desktop portal started on this bus would answer in
# place of the test's own.
set -euo pipefail

if [ $# -lt 1 ]; then
  echo "usage: $0 PROGRAM [ARGUMENTS...]" >&2
  exit 2
fi
if ! command -v dbus-daemon >/dev/null; then
  echo "$0: dbus-daemon is missing (Debian package dbus-daemon)" >&2
  exit 1
fi

dir=$(mktemp -d "${TMPDIR:-/tmp}/emberlord-bus.XXXXXX")
bus_pid=""
stop_bus() {
  if [ -n "$bus_pid" ]; then
    kill "$bus_pid" 2>/dev/null || true
    for _ in $(seq 50); do
      kill -0 "$bus_pid" 2>/dev/null || break
      sleep 0.1
    done
  fi
  rm -rf "$dir"
}
trap stop_bus EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

cat >"$dir/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$dir</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF

# A runner killed outright (a CTest timeout) runs no trap; the parent-death
# signal then stops the daemon all the same.
deathsig=()
if command -v setpriv >/dev/null; then
  deathsig=(setpriv --pdeathsig TERM)
fi
# The daemon prints its address and its process id once it listens. What it
# says on stderr (as root in a container, that it may not raise its file
# limit) is shown only when it does not start.
exec {bus_out}< <(exec "${deathsig[@]}" dbus-daemon --nofork --nopidfile --nosyslog \
  --config-file="$dir/bus.conf" --print-address=1 --print-pid=1 2>"$dir/bus.err")
address=""
read -r address <&"$bus_out" || true
read -r bus_pid <&"$bus_out" || true
if [ -z "$address" ] || [ -z "$bus_pid" ]; then
  echo "$0: dbus-daemon did not start:" >&2
  cat "$dir/bus.err" >&2
  exit 1
fi

export DBUS_SESSION_BUS_ADDRESS="$address"
export EMBER_PRIVATE_BUS=1
status=0
"$@" || status=$?
exit "$status"
