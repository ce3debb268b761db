#!/bin/sh
# Waits for a visible X window whose name matches MODELLO and prints its id.
# "xdotool search --sync" gives up for good when a window it is looking at
# disappears under it (a BadWindow error from a toolkit's short-lived helper
# windows at start-up), so the search is repeated until it answers or the
# time runs out.
#
# usage: attendi-finestra.sh MODELLO [SECONDI]   (60 seconds unless told)
set -u
modello=$1
decimi=$(( ${2:-60} * 10 ))
while [ "$decimi" -gt 0 ]; do
  finestra=$(xdotool search --onlyvisible --name "$modello" 2>/dev/null | head -n 1)
  if [ -n "$finestra" ]; then
    echo "$finestra"
    exit 0
  fi
  sleep 0.1
  decimi=$((decimi - 1))
done
exit 1
