#!/usr/bin/env bash
# The packages, built and used as a user would (CI: after the Windows stage,
# reusing the build trees of test-all.sh and test-windows.sh):
#   - the FHS install into a temporary prefix, and the build's one-folder
#     install/, each run from another folder through PATH and a symbolic link;
#   - the Debian package (CPack): unpacked into a throw-away root, its
#     zentavo and zentavo-mappa run from there, a C host built against it
#     through pkg-config and through find_package(Zentavo), its manual page and
#     completion checked, lintian with no error;
#   - the Windows archive (CPack): unpacked, checksums verified, the x64 test
#     host run under wine64 against its DLL, records compared with Linux's.
# The packages are left in build/pacchetti/.
set -euo pipefail
cd "$(dirname "$0")/.."
radice=$PWD
lavori=-j"$(nproc)"
inizio=$SECONDS

passo() { printf '\n== %s (%ds)\n' "$*" $((SECONDS - inizio)); }
source "$radice/scripts/pacchetti-debian.sh"
errore() { echo "ERRORE: $*" >&2; exit 1; }

passo "Pacchetti Debian: lintian, help2man, librsvg2-bin"
pacchetti=(lintian help2man librsvg2-bin xvfb xauth)
installa_pacchetti "${pacchetti[@]}"

uscita="$radice/build/pacchetti"
prove=$(mktemp -d /tmp/zentavo-pacchetti.XXXXXX)
trap 'rm -rf "$prove"' EXIT
rm -rf "$uscita"
mkdir -p "$uscita"

passo "Build (build/release, con il file di registro del pacchetto)"
cmake --preset release -DZENTAVO_REGISTRO_DI_SISTEMA=ON >/dev/null
cmake --build --preset release $lavori --target zentavo zentavo-mappa Zentavo_App Zentavo_dll Zentavo_dialogo \
  zentavo_modulo_documenti zentavo_modulo_importazione zentavo_dati_installazione zentavo_pagina_web \
  zentavo_launcher_risorse zentavo_file_pacchetto registra_siti >/dev/null

# `zentavo parametri --comune Roma` run from /, with the program reached the
# way named; the report must give Roma's SLV line.
parametri_roma() {
  local descrizione=$1
  shift
  local testo
  testo=$(cd / && env -u ZENTAVO_DATI "$@" parametri --comune Roma) || errore "$descrizione: zentavo parametri fallisce"
  grep -q "^Comune di Roma" <<<"$testo" || errore "$descrizione: rapporto senza il comune"
  grep -qE "^ +SLV" <<<"$testo" || errore "$descrizione: rapporto senza SLV"
  echo "  $descrizione: $(grep -E '^ +SLV' <<<"$testo" | tr -s '\t ' ' ')"
}

passo "Installazione in una sola cartella (build/release/install)"
mkdir -p "$prove/collegamenti"
ln -s "$radice/build/release/install/zentavo" "$prove/collegamenti/zentavo"
parametri_roma "dal PATH" env PATH="$radice/build/release/install:$PATH" zentavo
parametri_roma "attraverso un collegamento" "$prove/collegamenti/zentavo"

passo "Installazione FHS: cmake --install in un prefisso temporaneo"
prefisso="$prove/opt/zentavo"
cmake --install build/release --prefix "$prefisso" --strip >/dev/null
for f in bin/zentavo bin/zentavo-mappa bin/Zentavo_App lib/zentavo/Zentavo_dll.so lib/zentavo/Zentavo_dialogo.so \
         share/zentavo/GeoDati.dat share/zentavo/Norvel.htm include/zentavo/zentavo_dll.h \
         lib/pkgconfig/zentavo.pc lib/cmake/Zentavo/ZentavoConfig.cmake; do
  [ -e "$prefisso/$f" ] || errore "installazione FHS: manca $f"
done
if grep -rlF "$radice/build" "$prefisso/bin" "$prefisso/lib" >/dev/null; then
  errore "installazione FHS: un programma contiene un percorso della build"
fi
parametri_roma "FHS dal PATH" env PATH="$prefisso/bin:$PATH" zentavo
mv "$prefisso" "$prove/spostata"
parametri_roma "FHS spostata altrove" "$prove/spostata/bin/zentavo"
echo "  cartella senza dati:"
if ZENTAVO_DATI="$prove/vuota" "$prove/spostata/bin/zentavo" parametri --comune Roma 2>"$prove/errore.txt"; then
  errore "una cartella senza dati non è un errore"
fi
sed 's/^/    /' "$prove/errore.txt"
grep -q "ZENTAVO_DATI" "$prove/errore.txt" && grep -q -- "--cartella" "$prove/errore.txt" ||
  errore "il messaggio non dice come indicare un'altra cartella"

passo "Pacchetto Debian (CPack)"
(cd build/release && cpack -G DEB -B "$uscita" >/dev/null)
rm -rf "$uscita/_CPack_Packages"
deb=$(ls "$uscita"/zentavo_*.deb)
echo "  $(basename "$deb"): $(du -h "$deb" | cut -f1)"
dpkg-deb -f "$deb" Package Version Architecture Depends | sed 's/^/  /'
echo "  contenuto (dpkg -c), per cartella:"
dpkg -c "$deb" | awk '$1 !~ /^d/ { n = split($6, p, "/"); k = p[2]; for (j = 3; j < n && j <= 4; j++) k = k "/" p[j]
                              c[k]++; s[k] += $3 }
  END { for (k in c) printf "    %-40s %5d file %10.1f MB\n", k, c[k], s[k] / 1048576 }' | sort

passo "Pacchetto in una radice temporanea (dpkg -x)"
radice_deb="$prove/radice"
dpkg -x "$deb" "$radice_deb"
parametri_roma "installato" "$radice_deb/usr/bin/zentavo"
immagine="$prove/mappa-roma.png"
env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 1400x1000x24" \
  "$radice_deb/usr/bin/zentavo-mappa" --comune Roma --istantanea "$immagine" 2>"$prove/mappa.err" ||
  { cat "$prove/mappa.err" >&2; errore "zentavo-mappa installato non salva la sua immagine"; }
dimensione=$(stat -c %s "$immagine")
[ "$(head -c 8 "$immagine" | od -An -tx1 | tr -d ' ')" = "89504e470d0a1a0a" ] || errore "l'immagine non è un PNG"
[ "$dimensione" -gt 20000 ] || errore "l'immagine della mappa è vuota ($dimensione byte)"
echo "  zentavo-mappa --comune Roma --istantanea: PNG di $dimensione byte"
cp "$immagine" "$uscita/mappa-roma-installata.png"

# The menu entry's command opens the map dialog: the launcher finds the
# library through a registry file naming the unpacked lib/zentavo/ (the
# package's own /etc/norvel/registro.reg names /usr/lib/zentavo/).
comando_menu=$(sed -n 's/^Exec=//p' "$radice_deb/usr/share/applications/zentavo.desktop")
printf 'Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software\\Norvel]\n"pathZentavo"="%s/"\n' \
  "$radice_deb/usr/lib/zentavo" >"$prove/registro.reg"
cat >"$prove/menu.sh" <<FINE
PATH="$radice_deb/usr/bin:\$PATH" NORVEL_REGISTRO="$prove/registro.reg" $comando_menu >"$prove/menu.log" 2>&1 &
programma=\$!
finestra=\$("$radice/prova/attendi-finestra.sh" "^Zentavo [0-9]" 60)
[ -n "\$finestra" ] && xdotool getwindowname "\$finestra" >"$prove/finestra.txt"
esito=\$?
kill \$programma
exit \$esito
FINE
env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 1400x1000x24" bash "$prove/menu.sh" ||
  { cat "$prove/menu.log" >&2; errore "la voce di menu ($comando_menu) non apre la mappa"; }
echo "  voce di menu: $comando_menu apre la finestra \"$(cat "$prove/finestra.txt")\""

passo "Ospite C contro la libreria installata (pkg-config e find_package)"
cat > "$prove/ospite.c" <<'FINE'
#include <stdio.h>

#include <zentavo/zentavo_dll.h>

int main(void)
{
    TGIS_DatiOut rec;
    const char *messaggio = NULL;
    CalcolaParametriSismici(12.4964f, 41.9028f, 50, 2, 0, &rec);
    const int32_t codice = ZentavoUltimoErrore(&messaggio);
    printf("Zentavo %s: Roma, codice %d%s%s\n", ZentavoVersioneTesto(), (int)codice,
           codice ? ": " : "", codice ? messaggio : "");
    return codice != 0;
}
FINE
export PKG_CONFIG_PATH="$radice_deb/usr/lib/pkgconfig"
# shellcheck disable=SC2046
cc -Wall -Werror "$prove/ospite.c" -o "$prove/ospite" $(pkg-config --cflags --libs zentavo)
echo "  pkg-config --cflags --libs zentavo: $(pkg-config --cflags --libs zentavo)"
"$prove/ospite" | sed 's/^/  /'
mkdir -p "$prove/ospite-cmake"
cat > "$prove/ospite-cmake/CMakeLists.txt" <<FINE
cmake_minimum_required(VERSION 3.25)
project(ospite C)
find_package(Zentavo REQUIRED)
add_executable(ospite "$prove/ospite.c")
target_link_libraries(ospite PRIVATE Zentavo::Zentavo_dll)
FINE
cmake -S "$prove/ospite-cmake" -B "$prove/ospite-cmake/build" -G Ninja \
  -DCMAKE_PREFIX_PATH="$radice_deb/usr" >/dev/null
cmake --build "$prove/ospite-cmake/build" >/dev/null
"$prove/ospite-cmake/build/ospite" | sed 's/^/  find_package: /'

passo "Pagina di manuale e completamento"
man1="$radice_deb/usr/share/man/man1"
comandi=$("$radice_deb/usr/bin/zentavo" --help | sed -n '/^Comandi:/,/^$/{s/^  \([a-z][a-z-]*\) .*/\1/p}')
for c in $comandi; do
  zcat "$man1/zentavo.1.gz" | grep -q "^\.SS \"zentavo $c\"" || errore "zentavo(1) senza il comando $c"
done
echo "  zentavo(1): $(wc -w <<<"$comandi") comandi; zentavo-mappa(1), Zentavo_App(1): $(ls "$man1" | tr '\n' ' ')"
completamenti=$(PATH="$radice_deb/usr/bin:$PATH" bash -c '
  source "$1"
  COMP_WORDS=(zentavo lotto --formato ""); COMP_CWORD=3; _zentavo; echo "${COMPREPLY[*]}"
  COMP_WORDS=(zentavo spe); COMP_CWORD=1; _zentavo; echo "${COMPREPLY[*]}"' _ \
  "$radice_deb/usr/share/bash-completion/completions/zentavo")
echo "  completamento: $(tr '\n' ';' <<<"$completamenti")"
[ "$completamenti" = $'breve lungo jsonl\nspettri' ] || errore "completamento inatteso"

passo "lintian"
lintian --fail-on error "$deb" | tee "$uscita/lintian.txt" |
  sed 's/^/  /' || errore "lintian riporta errori"
echo "  errori: $(grep -c '^E:' "$uscita/lintian.txt" || true), avvisi: $(grep -c '^W:' "$uscita/lintian.txt" || true)"

passo "Archivio Windows (CPack)"
dll64=build/windows-x86_64/install/Zentavo_dll.dll
if [ ! -f "$dll64" ] || [ ! -f build/windows-i686/install/Zentavo_dll.dll ]; then
  errore "DLL di Windows mancanti: eseguire prima scripts/test-windows.sh"
fi
cmake -DSORGENTI="$radice" -DBUILD64=build/windows-x86_64 -DBUILD32=build/windows-i686 \
  -DGEODATI=build/release/install/GeoDati.dat \
  -DVERSIONE="$(build/release/install/zentavo --versione)" -DUSCITA="$uscita" \
  -P pacchetti/windows/archivio_windows.cmake >/dev/null
rm -rf "$uscita/preparazione" "$uscita/cpack" "$uscita/CPackConfigWindows.cmake"
archivio=$(ls "$uscita"/Zentavo-*-windows.zip)
(cd "$prove" && cmake -E tar xf "$archivio")
scompattato="$prove/$(basename "$archivio" .zip)"
(cd "$scompattato" && sha256sum --quiet -c SHA256SUMS) || errore "impronte dell'archivio errate"
echo "  $(basename "$archivio"):"
(cd "$scompattato" && find . -type f | sort | sed 's/^\.\//    /')

export WINEPREFIX="$radice/build/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
siti=200
wineserver -p
trap 'wineserver -k 2>/dev/null || true; rm -rf "$prove"' EXIT
build/release/libreria/tests/registra_siti build/release/install/Zentavo_dll.so $siti "$prove/siti-linux.bin" |
  sed 's/^/  Linux: /'
wine build/windows-x86_64/libreria/tests/registra_siti.exe "$(winepath -w "$scompattato/x64/Zentavo_dll.dll")" \
  $siti "$(winepath -w "$prove/siti-archivio.bin")" | tr -d '\r' | sed 's/^/  wine64: /'
cmp "$prove/siti-linux.bin" "$prove/siti-archivio.bin" ||
  errore "la DLL a 64 bit dell'archivio non dà i record della libreria Linux"
echo "  registra_siti.exe sotto wine64 con x64/Zentavo_dll.dll dell'archivio: $siti siti identici a Linux"

passo "Pacchetti pronti in build/pacchetti"
ls -l "$uscita" | sed 's/^/  /'
