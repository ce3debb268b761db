#!/usr/bin/env bash
# The Debian package installed with apt on a fresh Debian 12 root (debootstrap,
# minimal variant), as on a user's new machine, then used there by an
# ordinary user: the command from PATH, its manual page and completion, the
# map picture, and the menu entry opening the dialog. Finally removed and
# purged. Needs root and the Debian mirror; not part of CI (it downloads the
# package's whole dependency set, a few hundred megabytes).
#   scripts/prova-debian-pulita.sh build/pacchetti/zentavo_<versione>_amd64.deb [radice]
# A root folder given and already made is reused (only the package steps run).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/pacchetti-debian.sh

pacchetto=$(realpath "${1:?uso: $0 zentavo_<versione>_amd64.deb [radice]}")
radice=${2:-$(mktemp -d /tmp/zentavo-debian12.XXXXXX)}
errore() { echo "ERRORE: $*" >&2; exit 1; }
passo() { printf '\n== %s\n' "$*"; }

installa_pacchetti debootstrap
if [ ! -x "$radice/usr/bin/apt-get" ]; then
  passo "Debian 12 minimale in $radice"
  debootstrap --variant=minbase bookworm "$radice" http://deb.debian.org/debian >/dev/null
fi
mount -t proc proc "$radice/proc"
mount -t devpts devpts "$radice/dev/pts"
trap 'umount "$radice/dev/pts" "$radice/proc" 2>/dev/null || true' EXIT
cp /etc/resolv.conf "$radice/etc/resolv.conf"
nella_radice() { chroot "$radice" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }
come_utente() { chroot "$radice" su - ingegnere -c "$*"; }

passo "apt install ./$(basename "$pacchetto")"
cp "$pacchetto" "$radice/tmp/"
nella_radice apt-get update -qq
nella_radice env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
  "/tmp/$(basename "$pacchetto")" xvfb xauth xdotool bash-completion >/dev/null
nella_radice id ingegnere >/dev/null 2>&1 || nella_radice useradd -m -s /bin/bash ingegnere

passo "Il comando, da un utente qualunque"
come_utente "cd && zentavo parametri --comune Roma" | tee /dev/stderr | grep -qE "^ +SLV" ||
  errore "zentavo parametri non dà la riga SLV"
for f in usr/share/man/man1/zentavo.1.gz usr/share/man/man1/zentavo-mappa.1.gz usr/share/man/man1/Zentavo_App.1.gz \
  usr/share/bash-completion/completions/zentavo usr/share/applications/zentavo.desktop \
  usr/share/icons/hicolor/scalable/apps/zentavo.svg etc/norvel/registro.reg; do
  [ -s "$radice/$f" ] || errore "manca /$f"
done
completamenti=$(come_utente "source /usr/share/bash-completion/bash_completion; _completion_loader zentavo; complete -p zentavo")
echo "  completamento: $completamenti"

passo "La mappa e la voce di menu"
come_utente "cd && xvfb-run -a zentavo-mappa --comune Roma --istantanea roma.png" 2>/dev/null
dimensione=$(stat -c %s "$radice/home/ingegnere/roma.png")
[ "$dimensione" -gt 20000 ] || errore "immagine della mappa vuota ($dimensione byte)"
echo "  zentavo-mappa --istantanea: PNG di $dimensione byte"
comando=$(sed -n 's/^Exec=//p' "$radice/usr/share/applications/zentavo.desktop")
cp prova/attendi-finestra.sh "$radice/tmp/"
cat >"$radice/tmp/menu.sh" <<FINE
$comando >/tmp/menu.log 2>&1 &
programma=\$!
finestra=\$(sh /tmp/attendi-finestra.sh "^Zentavo [0-9]" 60)
nome=\$(xdotool getwindowname "\$finestra")
kill \$programma
echo "\$nome"
FINE
chmod a+rx "$radice/tmp/menu.sh"
nome=$(come_utente "xvfb-run -a -s '-screen 0 1400x1000x24' bash /tmp/menu.sh") ||
  { cat "$radice/tmp/menu.log" >&2; errore "la voce di menu ($comando) non apre la mappa"; }
echo "  voce di menu: $comando apre la finestra \"$nome\""
[ -z "$(find "$radice/usr/share/zentavo" -newer "$radice/tmp/menu.sh" -print -quit)" ] ||
  errore "il programma ha scritto nella cartella dei dati del sistema"

passo "Rimozione e purge"
nella_radice apt-get remove -y -qq zentavo >/dev/null
[ ! -e "$radice/usr/bin/zentavo" ] || errore "zentavo resta dopo la rimozione"
[ -e "$radice/etc/norvel/registro.reg" ] || errore "il file di configurazione è sparito prima del purge"
nella_radice apt-get purge -y -qq zentavo >/dev/null
[ ! -e "$radice/etc/norvel/registro.reg" ] || errore "il file di configurazione resta dopo il purge"
echo "  rimosso e purgato; /usr/share/zentavo: $( [ -e "$radice/usr/share/zentavo" ] && echo resta || echo rimosso)"
echo "Tutto bene."
