#!/usr/bin/env bash
# The real program where no OpenGL scene can be drawn (Qt's offscreen platform, without a
# display and with one, where it can make a GLX context but no GL widget): it starts on a first
# run, shows its window with the scene views' sky only, says once that the scenes are off, and
# ends with status 0 on SIGTERM. Empty settings folders, the sample-answer server, no session
# bus.
#
#   offscreen_start.sh <welkinary> <welkinary-fixture-server>
set -euo pipefail
app_binary=$1
server_binary=$2
scratch=$(mktemp -d -t welkinary-offscreen.XXXXXX)
server="" app=""
cleanup() {
  for p in $app $server; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  echo "--- program output:" >&2
  cat "$scratch/app.log" >&2 || true
  exit 1
}
# Polls a file for a line, up to the given seconds.
wait_for_line() {
  local pattern=$1 file=$2 seconds=$3
  for _ in $(seq $((seconds * 10))); do
    grep -q -- "$pattern" "$file" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

mkdir -p "$scratch"/{config,data,cache,tmp}
mkdir -m 700 "$scratch/runtime"
"$server_binary" >"$scratch/server.log" 2>&1 &
server=$!
wait_for_line '^WELKINARY_SERVICES_FILE=' "$scratch/server.log" 30 || fail "the fixture server did not start"
services=$(sed -n 's/^WELKINARY_SERVICES_FILE=//p' "$scratch/server.log")

displays=(none)
[[ -n ${DISPLAY:-} ]] && displays+=("$DISPLAY")
for display in "${displays[@]}"; do
  unset=(-u WAYLAND_DISPLAY)
  [[ $display == none ]] && unset+=(-u DISPLAY)
  rm -rf "$scratch"/{config,data,cache,tmp,runtime}/*
  env "${unset[@]}" \
    XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" XDG_CACHE_HOME="$scratch/cache" \
    XDG_RUNTIME_DIR="$scratch/runtime" TMPDIR="$scratch/tmp" HOME="$scratch" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/no-bus" \
    QT_QPA_PLATFORM=offscreen WELKINARY_MEASURE=1 WELKINARY_SERVICES_FILE="$services" \
    "$app_binary" >"$scratch/app.log" 2>&1 &
  app=$!
  # "first-frame" comes with the first painted scene view, the sky without OpenGL.
  wait_for_line '^first-frame ' "$scratch/app.log" 60 || fail "no window was painted"
  kill -0 "$app" 2>/dev/null || fail "the program ended by itself"
  kill -TERM "$app"
  code=0
  wait "$app" || code=$?
  app=""
  [[ $code -eq 0 ]] || fail "exit status $code after SIGTERM"
  notes=$(grep -c '^wk.render: .*the scenes are off' "$scratch/app.log" || true)
  [[ $notes -eq 1 ]] || fail "the log says $notes times that the scenes are off"
  if grep -q 'QOpenGLWidget' "$scratch/app.log"; then fail "a GL widget was made"; fi
  echo "display $display: started, painted and ended with status 0 without OpenGL scenes"
done
