#!/bin/sh
# Runs the C host under a virtual X server and answers it from outside the
# process, as a person would: it focuses the map dialog, opens the "File"
# menu with Alt+F and chooses "Esci"; with "errore" the library and its
# dialog module are copied beside a grid but no municipality files, and the message box it shows is
# closed with Return. Exits 77 (skipped) where no X server can be started.
#
# usage: host_c_sotto_xvfb.sh PROGRAMMA LIBRERIA [errore]
set -u
programma=$1
libreria=$2
modo=${3:-}
for comando in xvfb-run xdotool; do
  command -v "$comando" >/dev/null 2>&1 || { echo "$comando non disponibile: test saltato"; exit 77; }
done
attendi=$(dirname "$0")/../../prova/attendi-finestra.sh
segnale=$(mktemp)
cartella=$(mktemp -d)
trap 'rm -rf "$segnale" "$cartella"' EXIT
if [ "$modo" = errore ]; then
  cp "$libreria" "$(dirname "$libreria")/Zentavo_dialogo.so" "$(dirname "$libreria")/GeoDati.dat" "$cartella/"
  libreria=$cartella/$(basename "$libreria")
fi
# QT_QPA_PLATFORM from the test environment would send Qt off-screen.
env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
  echo avviato > "$3"
  "$1" "$2" $4 &
  host=$!
  if [ "$4" = errore ]; then nome="^Zentavo$"; else nome="^Zentavo 2025"; fi
  finestra=$("$5" "$nome" 60)
  if [ -z "$finestra" ]; then
    echo "la finestra attesa non è comparsa"
    kill "$host" 2>/dev/null
    exit 1
  fi
  sleep 1
  xdotool windowfocus --sync "$finestra"
  if [ "$4" = errore ]; then
    xdotool key Return
  else
    xdotool key --clearmodifiers alt+f
    sleep 0.5
    xdotool key e
  fi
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
' sh "$programma" "$libreria" "$segnale" "$modo" "$attendi"
esito=$?
if [ ! -s "$segnale" ]; then
  echo "nessun server X avviabile: test saltato"
  exit 77
fi
exit $esito
