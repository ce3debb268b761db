#!/bin/sh
# Runs the C host under a virtual X server and closes its map dialog from
# outside the process, as a person would: focus the window, open the "File"
# menu with Alt+F and choose "Esci". Exits 77 (skipped) where no X server can
# be started here.
#
# usage: host_c_sotto_xvfb.sh PROGRAMMA LIBRERIA
set -u
programma=$1
libreria=$2
for comando in xvfb-run xdotool timeout; do
  command -v "$comando" >/dev/null 2>&1 || { echo "$comando non disponibile: test saltato"; exit 77; }
done
segnale=$(mktemp)
trap 'rm -f "$segnale"' EXIT
# QT_QPA_PLATFORM from the test environment would send Qt off-screen.
env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
  echo avviato > "$3"
  "$1" "$2" &
  host=$!
  finestra=$(timeout 60 xdotool search --sync --onlyvisible --name "^Zentavo 2025" | head -n 1)
  if [ -z "$finestra" ]; then
    echo "la finestra del dialogo non è comparsa"
    kill "$host" 2>/dev/null
    exit 1
  fi
  sleep 1
  xdotool windowfocus --sync "$finestra"
  xdotool key --clearmodifiers alt+f
  sleep 0.5
  xdotool key e
  attesa=0
  while kill -0 "$host" 2>/dev/null && [ "$attesa" -lt 300 ]; do
    sleep 0.1
    attesa=$((attesa + 1))
  done
  if kill -0 "$host" 2>/dev/null; then
    echo "il dialogo non si è chiuso"
    kill "$host"
    exit 1
  fi
  wait "$host"
' sh "$programma" "$libreria" "$segnale"
esito=$?
if [ ! -s "$segnale" ]; then
  echo "nessun server X avviabile: test saltato"
  exit 77
fi
exit $esito
