#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, ASan, UBSan) and runs every
# harness for SECONDS seconds from its seed corpus in fuzz/corpus/. The
# fuzzers grow a copy of the corpus in a temporary folder, so the committed one
# never changes. Fails if any harness finds a crash, a hang, a sanitizer
# report or an allocation over the limit; the input that did it is kept in
# build/fuzz/riscontri/.
# Usage: scripts/fuzz.sh [SECONDS]   (default 20)
set -euo pipefail
cd "$(dirname "$0")/.."
secondi="${1:-20}"

inizio=$SECONDS
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j2

cartella_build=build/fuzz/fuzz
riscontri="$PWD/build/fuzz/riscontri"
mkdir -p "$riscontri"
lavoro="$(mktemp -d)"
trap 'rm -rf "$lavoro"' EXIT

export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
falliti=()
printf '%-24s %10s %12s %s\n' harness "exec/s" "esecuzioni" esito > "$lavoro/riepilogo"
for eseguibile in "$cartella_build"/*_fuzzer; do
  nome="$(basename "$eseguibile" _fuzzer)"
  mkdir -p "$lavoro/$nome"
  if [ -d "fuzz/corpus/$nome" ]; then cp -R "fuzz/corpus/$nome/." "$lavoro/$nome/"; fi
  esito=ok
  # Leak detection stays on: a reader that leaks on bad input is a finding.
  if ! "$eseguibile" -max_total_time="$secondi" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$riscontri/$nome-" "$lavoro/$nome" > "$lavoro/$nome.log" 2>&1; then
    esito=RISCONTRO
    falliti+=("$nome")
    grep -E -A20 '^==[0-9]+==ERROR|runtime error|ERROR: libFuzzer' "$lavoro/$nome.log" | head -40 || true
  fi
  esecuzioni="$(sed -n 's/^stat::number_of_executed_units: *//p' "$lavoro/$nome.log" | tail -1)"
  al_secondo="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$lavoro/$nome.log" | tail -1)"
  printf '%-24s %10s %12s %s\n' "$nome" "${al_secondo:-?}" "${esecuzioni:-?}" "$esito" >> "$lavoro/riepilogo"
done
cat "$lavoro/riepilogo"
echo "Fuzz stage: $((SECONDS - inizio)) s"
if [ "${#falliti[@]}" -gt 0 ]; then
  echo "Riscontri in: ${falliti[*]} (ingressi in $riscontri)" >&2
  exit 1
fi
