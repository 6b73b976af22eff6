# Shared settings of the project's scripts; sourced, not run.
OV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OV_NATIVE="$OV_ROOT/build/native"
OV_ASAN="$OV_ROOT/build/asan"
OV_WIN="$OV_ROOT/build/win"
OV_JOBS="${OV_JOBS:-$(nproc 2>/dev/null || echo 2)}"

# A prefix of the project's own; never the user's default one.
export WINEPREFIX="${OV_WINEPREFIX:-$OV_ROOT/build/wineprefix}"
export WINEARCH=win64
# Quiet, except Wine's word that it swallowed a fault inside a window procedure (the program then
# runs on with whatever the fault left behind): the test lanes fail a program that prints it.
export WINEDEBUG="${WINEDEBUG:--all,err+seh}"
# No Mono/Gecko install prompts; WinHelp fails at once instead of showing a box.
export WINEDLLOVERRIDES="mscoree,mshtml=;winhlp32.exe=d"

ov_log() { printf '\033[1m== %s\033[0m\n' "$*" >&2; }

# Starts a private Xvfb on the first free display number and sets OV_NEW_DISPLAY to it. A number
# another server takes at the same moment makes this Xvfb exit: the next free number is tried then.
# ov_stop_display stops every Xvfb started here.
OV_XVFB_PIDS=()
OV_NEW_DISPLAY=""
# The process id in a display's lock file (empty without one): the server that holds the number.
ov_display_owner() {  # display number
  tr -dc '0-9' <"/tmp/.X$1-lock" 2>/dev/null || true
}
# A killed X server leaves its lock file and socket behind, and every later start skips that number:
# after many runs no number is free. Removes both when the process named in the lock is gone.
ov_clear_stale_display() {  # display number
  local lock="/tmp/.X$1-lock" pid
  [ -f "$lock" ] || return 0
  pid="$(ov_display_owner "$1")"
  [ -n "$pid" ] || return 0
  kill -0 "$pid" 2>/dev/null && return 0
  [ -d "/proc/$pid" ] && return 0
  rm -f "$lock" "/tmp/.X11-unix/X$1"
}
ov_new_display() {
  local n i pid
  for n in $(seq 90 150); do
    ov_clear_stale_display "$n"
    if [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; then continue; fi
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    pid=$!
    for i in $(seq 1 100); do
      # The socket alone may be the other server's while this one is still on its way out: the
      # number is ours only when the lock names this server. Two callers handed one display
      # lose it together when the first one stops it, and the other's programs die of an X error.
      if [ -e "/tmp/.X11-unix/X$n" ] && kill -0 "$pid" 2>/dev/null; then
        if [ "$(ov_display_owner "$n")" != "$pid" ]; then break; fi
        OV_XVFB_PIDS+=("$pid")
        OV_NEW_DISPLAY=":$n"
        return 0
      fi
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  echo "Xvfb did not start on any display from :90 to :150" >&2
  return 1
}
# Starts a private Xvfb when no display is set.
ov_start_display() {
  if [ -n "${DISPLAY:-}" ]; then return 0; fi
  ov_new_display
  export DISPLAY="$OV_NEW_DISPLAY"
}
ov_stop_display() {
  local pid
  for pid in "${OV_XVFB_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  OV_XVFB_PIDS=()
}

# A persistent, warm wine server with detached output: without it CTest waits on every
# cold start or hangs on the server's open pipe.
ov_warm_wine() {
  wineserver -p </dev/null >/dev/null 2>&1
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}
ov_stop_wine() {
  wineserver -k </dev/null >/dev/null 2>&1 || true
}

# Windows tests run in lanes (scripts/wine-lane gives each test a free one): a display, a Wine
# prefix and a warm Wine server each, so that tests side by side never share windows, focus,
# cursor or clipboard. Lane 0 is the project's prefix on the display in use; the others copy the
# prefix (again whenever the project's prefix was remade) and get a display of their own.
ov_lane_prefixes=()
ov_start_lanes() {  # count
  local count=$1 i prefix displays=()
  # A prefix Wine made on its own lacks the project's fonts and pinned colours, and the drawing
  # tests fail in it: make the project's (at once when it is up to date).
  "$OV_ROOT/scripts/wine-prefix"
  ov_start_display
  ov_lane_prefixes=()
  for ((i = 0; i < count; i++)); do
    if [ "$i" -eq 0 ]; then
      prefix="$WINEPREFIX"
      displays+=("$DISPLAY")
    else
      prefix="$WINEPREFIX-lane$i"
      if ! cmp -s "$WINEPREFIX/.ov-prefix" "$prefix/.ov-prefix"; then
        rm -rf "$prefix"
        cp -a "$WINEPREFIX" "$prefix"
      fi
      ov_new_display
      displays+=("$OV_NEW_DISPLAY")
    fi
    ov_lane_prefixes+=("$prefix")
    WINEPREFIX="$prefix" DISPLAY="${displays[$i]}" ov_warm_wine
  done
  OV_LANE_DISPLAYS="$(printf '%s\n' "${displays[@]}")"
  OV_LANE_PREFIX_LIST="$(printf '%s\n' "${ov_lane_prefixes[@]}")"
  OV_LANE_LOCKS="$OV_ROOT/build/lanes"
  mkdir -p "$OV_LANE_LOCKS"
  export OV_LANE_DISPLAYS OV_LANE_PREFIX_LIST OV_LANE_LOCKS
}
ov_stop_lanes() {
  local prefix
  for prefix in "${ov_lane_prefixes[@]}"; do
    WINEPREFIX="$prefix" ov_stop_wine
  done
  ov_lane_prefixes=()
  ov_stop_display
}
