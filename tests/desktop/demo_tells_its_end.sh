#!/usr/bin/env bash
# The window playing a short demo says so once the demo has played to its end,
# while the window is still open: whoever reads its output through a pipe or a
# file sees the line then, not only when the window closes.
# Exits 77 (skipped) when Xvfb is missing: tools/install-deps adds it.
set -euo pipefail
game=$1
command -v Xvfb >/dev/null || { echo "skipped: Xvfb is not installed (tools/install-deps)"; exit 77; }

source "$(dirname "$0")/own_display.sh"

printf 'wait 2s\n' >"$work/short.play"
SDL_AUDIODRIVER=dummy "$game" --mute --data-dir "$work/data" --demo --script "$work/short.play" >"$work/game.log" 2>&1 &
window=$!
for _ in $(seq 200); do
  grep -q 'the demo has played to its end' "$work/game.log" && break
  kill -0 "$window" 2>/dev/null || { echo "the window closed"; cat "$work/game.log"; exit 1; }
  sleep 0.1
done
grep -q 'the demo has played to its end (0 touches missed)' "$work/game.log" || {
  echo "20 s on, the open window has not said that the demo played to its end"
  cat "$work/game.log"
  exit 1
}
