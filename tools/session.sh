# Sourced (bash) by the measuring scripts, which run inside the private network namespace:
# a work folder, a fresh virtual display and, when asked, a sound server of their own, all
# stopped and removed at exit.
#
#   session_begin          $work: an empty folder; $XDG_RUNTIME_DIR inside it
#   session_display        a fresh Xvfb; sets DISPLAY
#   session_sound_server   a PulseAudio daemon with one null sink, reached only through a
#                          socket in $work; sets session_pulse (the PULSE_SERVER value).
#                          No client of ours spawns a server of its own.

session_pids=()

session_end() {
  local pid
  for pid in "${session_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${session_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}

session_begin() {
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  work=$(mktemp -d)
  trap session_end EXIT
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
}

# A display that tells us its number once it takes connections; $TOVANU_XVFB_DISPLAY (a
# number) asks for that one, where several people share the machine's display numbers.
session_display() {
  exec 3>"$work/display"
  local number=()
  [ -z "${TOVANU_XVFB_DISPLAY:-}" ] || number=(":$TOVANU_XVFB_DISPLAY")
  Xvfb "${number[@]}" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
  session_pids+=($!)
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  exec 3>&-
  export DISPLAY=":$(head -1 "$work/display")"
}

session_sound_server() {
  local socket=$work/pulse-native
  printf 'autospawn = no\n' >"$work/pulse-client.conf"
  export PULSE_CLIENTCONFIG=$work/pulse-client.conf
  cat >"$work/pulse.pa" <<EOF
load-module module-null-sink sink_name=null
set-default-sink null
load-module module-native-protocol-unix auth-anonymous=1 socket=$socket
EOF
  mkdir -p "$work/pulse-home"
  # Its own home: the daemon keeps nothing of ours, nor finds our configuration.
  HOME=$work/pulse-home XDG_CONFIG_HOME=$work/pulse-home pulseaudio -n -F "$work/pulse.pa" \
    --daemonize=no --system=false --exit-idle-time=-1 --use-pid-file=no --realtime=no \
    --high-priority=no --log-target=file:"$work/pulse.log" 2>>"$work/pulse.log" &
  session_pids+=($!)
  session_pulse=unix:$socket
  for _ in $(seq 100); do pactl -s "$session_pulse" info >/dev/null 2>&1 && return 0; sleep 0.05; done
  echo "the sound server did not start:" >&2
  cat "$work/pulse.log" >&2
  return 1
}
