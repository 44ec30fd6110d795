#!/usr/bin/env bash
# Runs every libFuzzer program of `make fuzz` in turn for the given number of
# seconds (180 by default), each from a seed corpus of small valid files, and
# prints per program the executions and the inputs that made it fail.
#   scripts/run-fuzz.sh [seconds-per-target] [fuzzer...]
# FUZZ_OPTIONS adds libFuzzer options, e.g. FUZZ_OPTIONS=-detect_leaks=0 to
# look past a leak inside a library, or -timeout=30 on a busy machine.
# Findings land in build-fuzz/findings/<fuzzer>/; replay one with
#   build-fuzz/fuzzers/<fuzzer> build-fuzz/findings/<fuzzer>/crash-...
set -euo pipefail

cd "$(dirname "$0")/.."
SECONDS_PER_TARGET=${1:-180}
shift || true
FUZZ_DIR=build-fuzz

make -s fuzz
if [ ! -d "$FUZZ_DIR/fuzzers" ]; then
  echo "run-fuzz: no fuzzers built (clang++ missing?), nothing to run"
  exit 0
fi

FUZZERS=("$@")
if [ ${#FUZZERS[@]} -eq 0 ]; then
  FUZZERS=(fuzz_xls fuzz_xlsx fuzz_csv fuzz_commission fuzz_ini)
fi

# Each input is written to a file first: in memory that costs nothing.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi

/usr/bin/python3 scripts/fuzz-seeds.py "$FUZZ_DIR/corpus"

summary=()
for fuzzer in "${FUZZERS[@]}"; do
  findings="$FUZZ_DIR/findings/$fuzzer"
  log="$FUZZ_DIR/logs/$fuzzer.log"
  mkdir -p "$findings" "$(dirname "$log")"
  options=()
  if [ -f "fuzz/$fuzzer.dict" ]; then
    options+=(-dict="fuzz/$fuzzer.dict")
  fi
  echo "== $fuzzer: $SECONDS_PER_TARGET s"
  # A hang of 10 s or 2 GB of memory is a finding as well.
  nice "$FUZZ_DIR/fuzzers/$fuzzer" "$FUZZ_DIR/corpus/$fuzzer" "${options[@]}" \
    -max_total_time="$SECONDS_PER_TARGET" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$findings/" ${FUZZ_OPTIONS:-} >"$log" 2>&1 || true
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  time=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
  crashes=$(find "$findings" -type f | wc -l)
  line="$fuzzer: ${runs:-?} executions in ${time:-?} s, $crashes finding file(s) in $findings"
  criticals=$(grep -c "^GLib critical:" "$log" || true)
  if [ "$criticals" -gt 0 ]; then
    line="$line; $criticals distinct GLib critical(s) from a library, see the log"
  fi
  if grep -q "^==[0-9]*==ERROR\|runtime error\|^SUMMARY" "$log"; then
    line="$line; last run stopped on: $(grep -m1 "SUMMARY\|runtime error" "$log" | cut -c1-160)"
  fi
  echo "$line"
  summary+=("$line")
done

echo
echo "== summary (logs in $FUZZ_DIR/logs/)"
printf '%s\n' "${summary[@]}"
