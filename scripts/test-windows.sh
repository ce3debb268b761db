#!/usr/bin/env bash
# The Windows DLLs: builds Zentavo_dll.dll for 64-bit and 32-bit Windows with
# Debian's MinGW-w64, checks what each exports and imports, runs the 64-bit
# engine tests under wine64, and compares the records of a set of sites
# between the Linux library and the 64-bit DLL byte for byte.
#
# There is no 32-bit wine here: the 32-bit DLL is checked by its export
# table, the argument bytes each export removes, and its imports.
#
# Usage: scripts/test-windows.sh [number of sites to compare, default 500]
set -euo pipefail
cd "$(dirname "$0")/.."
radice=$PWD
siti=${1:-500}
lavori=-j2
inizio=$SECONDS

passo() { printf '\n== %s (%ds)\n' "$*" $((SECONDS - inizio)); }
source "$radice/scripts/pacchetti-debian.sh"
errore() { echo "ERRORE: $*" >&2; exit 1; }

passo "Pacchetti Debian: compilatori MinGW-w64, wine64"
pacchetti=(g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix binutils-mingw-w64-x86-64
           binutils-mingw-w64-i686 wine64 wine googletest cmake ninja-build)
installa_pacchetti "${pacchetti[@]}"

# GoogleTest from Debian's source package, once per cross compiler.
for arch in x86_64 i686; do
  passo "GoogleTest per windows-$arch"
  destinazione="build/gtest-windows-$arch"
  if [ -f "$destinazione/lib/cmake/GTest/GTestConfig.cmake" ]; then
    echo "già costruito in $destinazione"
    continue
  fi
  cmake -S /usr/src/googletest -B "build/gtest-windows-$arch-oggetti" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$radice/cmake/mingw-w64-$arch.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$radice/$destinazione" >/dev/null
  cmake --build "build/gtest-windows-$arch-oggetti" $lavori >/dev/null
  cmake --install "build/gtest-windows-$arch-oggetti" >/dev/null
done

# The wine prefix and its one wineserver come before the builds: test
# discovery runs the 64-bit test programs under wine at build time.
export WINEPREFIX="$radice/build/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
passo "Prefisso di wine in $WINEPREFIX"
# One wineserver for the whole run, started first: each test program would
# otherwise start and stop its own, and test discovery runs out of time. A
# server left by an interrupted run of this prefix is ended before.
mkdir -p "$WINEPREFIX"
wineserver -k 2>/dev/null || true
wineserver -w
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
# Also on a prefix that exists: wineboot starts wine's own services with no
# output attached. Started instead by the first test program, they would keep
# that test's output pipe open and ctest would wait for it for ever.
wineboot -i >/dev/null 2>&1

for arch in x86_64 i686; do
  passo "Build windows-$arch"
  cmake --preset "windows-$arch" >/dev/null
  cmake --build --preset "windows-$arch" $lavori
done

# ---- Export and import tables ----

objdump64=x86_64-w64-mingw32-objdump
objdump32=i686-w64-mingw32-objdump
# The expected names: the list the DLL is linked with, without decorations.
attese=$(sed -n '/^EXPORTS/,$p' libreria/Zentavo_dll.def | tail -n +2 | sed 's/^ *//; s/@[0-9]*$//' | grep -v '^$' | sort)

# Export names of a DLL, one a line, sorted.
esportate() {
  "$1" -p "$2" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | sed -n 's/^\s*\[ *[0-9]*\] //p' | sort
}
# Imported DLL names of a DLL, one a line.
importate() { "$1" -p "$2" | sed -n 's/^\s*DLL Name: //p'; }

controlla_tabelle() {
  local objdump=$1 dll=$2
  echo "-- $dll"
  [ -f "$dll" ] || errore "$dll mancante"
  local nomi
  nomi=$(esportate "$objdump" "$dll")
  echo "esportazioni:"; sed 's/^/  /' <<<"$nomi"
  if [ "$nomi" != "$attese" ]; then
    diff <(echo "$attese") <(echo "$nomi") >&2 || true
    errore "$dll non esporta esattamente i nomi semplici di libreria/Zentavo_dll.def"
  fi
  local imp
  imp=$(importate "$objdump" "$dll")
  echo "importazioni:"; sed 's/^/  /' <<<"$imp"
  if grep -viE '^(kernel32\.dll|msvcrt\.dll|ucrtbase\.dll|api-ms-win-crt-[a-z0-9-]+\.dll)$' <<<"$imp"; then
    errore "$dll importa DLL che non sono di sistema (sopra)"
  fi
}

passo "Tabelle delle esportazioni e delle importazioni"
dll64=build/windows-x86_64/install/Zentavo_dll.dll
dll32=build/windows-i686/install/Zentavo_dll.dll
controlla_tabelle "$objdump64" "$dll64"
controlla_tabelle "$objdump32" "$dll32"

# 32-bit argument bytes: every return of a standard-call export removes the
# N bytes of its "@N" in the list; ZentavoVersione (register convention, its
# one argument in EAX) removes none.
passo "Byte di argomenti delle esportazioni a 32 bit"
simboli32=$(i686-w64-mingw32-nm -n "$dll32" | grep -iE '^[0-9a-f]+ [tT] ')
# Disassembly of one symbol of the 32-bit DLL, from its address to the next.
disassemblato32() {
  local inizio fine
  inizio=$(awk -v s="$1" '$3 == s { print $1; exit }' <<<"$simboli32")
  [ -n "$inizio" ] || errore "simbolo $1 assente dalla DLL a 32 bit"
  fine=$(awk -v a="$inizio" '$1 > a { print $1; exit }' <<<"$simboli32")
  "$objdump32" -d --no-show-raw-insn --start-address="0x$inizio" --stop-address="0x$fine" "$dll32" |
    grep -E '^\s*[0-9a-f]+:'
}
controlla_ret() {
  local simbolo=$1 atteso=$2 ritorni
  ritorni=$(disassemblato32 "$simbolo" | grep -E '\sret' | awk '{$1=""; print}' | sort -u)
  echo "  $simbolo: $(tr '\n' ' ' <<<"$ritorni")"
  [ "$(tr -d ' \n' <<<"$ritorni")" = "$atteso" ] || errore "$simbolo: atteso '$atteso'"
}
while read -r voce; do
  nome=${voce%@*}
  if [ "$voce" = "$nome" ]; then
    controlla_ret "_$nome" "ret"
  else
    n=${voce#*@}
    if [ "$n" -eq 0 ]; then controlla_ret "_$voce" "ret"; else controlla_ret "_$voce" "ret\$0x$(printf '%x' "$n")"; fi
  fi
done < <(sed -n '/^EXPORTS/,$p' libreria/Zentavo_dll.def | tail -n +2 | sed 's/^ *//' | grep -v '^$')
echo "Ritorno di CalcolaTempoRitornoDaPGA (il chiamato toglie i suoi 12 byte):"
disassemblato32 _CalcolaTempoRitornoDaPGA@12 | grep -m1 -B4 -E '\sret\s'
echo "Inizio di ZentavoVersione (l'argomento arriva in EAX):"
disassemblato32 _ZentavoVersione | grep -m1 -E '%eax,'
disassemblato32 _ZentavoVersione | sed -n '1,/call/p' | grep -qE 'mov +%eax,' ||
  errore "ZentavoVersione non prende il suo argomento da EAX"

# A program that links the 32-bit import library binds the plain names.
passo "Collegamento con la libreria di importazione a 32 bit"
prova_c=build/windows-i686/collega_importazione.c
cat > "$prova_c" <<'FINE'
#include "zentavo/zentavo_dll.h"
int main(void)
{
    ZentavoStringa s = 0;
    ZentavoVersione(&s);
    return CalcolaTempoRitornoDaPGA(12.0f, 42.0f, 0.1f) + (int)ZentavoUltimoErrore(0);
}
FINE
i686-w64-mingw32-gcc-posix -Ilibreria/include "$prova_c" build/windows-i686/libreria/libZentavo_dll.dll.a \
  -o build/windows-i686/collega_importazione.exe
legati=$("$objdump32" -p build/windows-i686/collega_importazione.exe |
  sed -n '/DLL Name: Zentavo_dll.dll/,/^$/p' | awk 'NF == 3 && $2 ~ /^[0-9]+$/ { print $3 }' | sort | tr '\n' ' ')
echo "  importa da Zentavo_dll.dll: $legati"
[ "$legati" = "CalcolaTempoRitornoDaPGA ZentavoUltimoErrore ZentavoVersione " ] ||
  errore "la libreria di importazione a 32 bit non lega i nomi semplici"

# ---- The 64-bit tests under wine64 ----

passo "Test del motore sotto wine64"
# Now and then a wine service started while a test runs keeps that test's
# output pipe open after the test has finished, and ctest waits on it: such a
# wait ends at the timeout and only a test that timed out runs again, up to
# three times. A test that fails, even once, fails the stage: a fault that
# shows only now and then on Windows must not pass on a second try.
ctest --preset windows-x86_64 $lavori --timeout 120 --repeat after-timeout:3

# ---- The same records on Linux and on 64-bit Windows ----

passo "Identità dei record Linux / Windows x64 ($siti siti)"
if [ ! -f build/release/build.ninja ]; then cmake --preset release >/dev/null; fi
cmake --build build/release $lavori -t Zentavo_dll registra_siti zentavo_dati_installazione >/dev/null
cp build/release/install/GeoDati.dat build/windows-x86_64/install/GeoDati.dat
build/release/libreria/tests/registra_siti build/release/install/Zentavo_dll.so "$siti" build/siti-linux.bin
wine build/windows-x86_64/libreria/tests/registra_siti.exe "$(winepath -w "$dll64")" "$siti" \
  "$(winepath -w build/siti-windows-x86_64.bin)" | tr -d '\r'
if ! cmp build/siti-linux.bin build/siti-windows-x86_64.bin; then
  errore "i record di Linux e di Windows x64 differiscono"
fi
echo "$siti siti: $(stat -c %s build/siti-linux.bin) byte identici (record di 1.535 byte, codice d'errore, TR da PGA, ED50)"

passo "Fine: le DLL sono in build/windows-x86_64/install e build/windows-i686/install"
