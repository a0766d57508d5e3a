#!/usr/bin/env bash
# The real window under a display server of its own, played with mouse clicks
# into room 1; then a stop signal (SIGTERM by default, or the one given). The
# game must leave in good order and its progress must be in the store.
# Exits 77 (skipped) when Xvfb or xdotool is missing: tools/install-deps adds them.
set -euo pipefail
game=$1
signal=${2:-TERM}
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (tools/install-deps)"; exit 77; }
done

source "$(dirname "$0")/own_display.sh"

# Where the buttons are, from the game itself, so that new art moves the clicks too.
printf 'wait 13s\nwhere play_btn\ntap play_btn\nwhere next_btn\n' >"$work/where.play"
"$game" --headless --script "$work/where.play" >"$work/where"
read -r _ play_x play_y < <(grep '^play_btn ' "$work/where")
read -r _ next_x next_y < <(grep '^next_btn ' "$work/where")

SDL_AUDIODRIVER=dummy "$game" --mute --data-dir "$work/data" --window 800x530 >"$work/game.log" 2>&1 &
window=$!
id=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tessera$' | head -1)
[ -n "$id" ] || { echo "no window"; cat "$work/game.log"; exit 1; }
click() {
  xdotool mousemove --window "$id" "$1" "$2"
  sleep 0.2
  xdotool click 1
  sleep 1
}

# The splash ends on an interstitial that can be closed 5 s after it shows.
sleep 19
click 737 36
click "$play_x" "$play_y"
click "$next_x" "$next_y"
sleep 3

kill -s "$signal" "$window"
for _ in $(seq 100); do kill -0 "$window" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$window" 2>/dev/null; then
  echo "the game is still running 10 s after SIG$signal"
  exit 1
fi
status=0
wait "$window" || status=$?
window=
[ "$status" -eq 0 ] || { echo "the game did not leave in good order (status $status)"; cat "$work/game.log"; exit 1; }

cat >"$work/check.play" <<'PLAY'
expect disk.lastFrame == 4
expect disk.timerunss != 0
wait 13s
expect loadbtn.frame == 2
PLAY
"$game" --headless --data-dir "$work/data" --script "$work/check.play"
