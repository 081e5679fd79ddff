#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Kavrund developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing, builds the benchmarks (optimised, in build/ or
# $KAVRUND_BUILD_DIR) and reports on this machine:
#   1. Google Benchmark: loading, runs, window runs and one paint, each repeated
#      5 times (medians, and the spread as cv);
#   2. start-up to the main window shown: median of 10 starts, offscreen and,
#      when xvfb-run is there, under Xvfb with the xcb platform;
#   3. peak memory of the program with the largest example population loaded;
#   4. each figure beside its goal.
# Extra arguments go to the benchmark program (e.g. --benchmark_filter=Read).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build="${KAVRUND_BUILD_DIR:-build}"
# The benchmarks are left out of the normal build (and so out of CI's time);
# here they are turned on in the same build folder.
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAVRUND_BUILD_BENCHMARKS=ON >/dev/null
else
  cmake -S . -B "$build" -DKAVRUND_BUILD_BENCHMARKS=ON >/dev/null
fi
cmake --build "$build" --target kavrund_bench kavrund_startup_probe >/dev/null
bench="$build/bench/kavrund_bench"
probe="$build/bench/kavrund_startup_probe"
starts=10
# Qt asks for a private runtime folder; give it one rather than a warning.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi

echo "== Machine: $(nproc) cores; $(uptime | sed 's/.*load average/load average/')"
echo

echo "== Benchmarks (5 repetitions; median and coefficient of variation)"
results="$build/bench-results.txt"
QT_QPA_PLATFORM=offscreen "$bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  "$@" | tee "$results" | grep -v -e '_mean ' -e '_stddev '
echo

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
field() { tr ' ' '\n' | sed -n "s/^$1=//p"; }

# Runs the probe $starts times on the current platform; the wall clock starts
# in this shell just before each start, so loading the libraries counts.
startups() {
  local i
  for ((i = 0; i < starts; i++)); do
    "$probe" --since "$EPOCHREALTIME"
  done
}
# Wall time less the time the probe stood in the run queue behind other
# processes: what the start would take on a machine of its own (estimate).
unqueued() { awk '{ for (i = 1; i <= NF; i++) { split($i, kv, "="); v[kv[1]] = kv[2] } print v["startup_ms"] - v["wait_ms"] }'; }
report_startups() {
  local lines="$1" label="$2"
  printf '%-14s median %6.1f ms wall (min %.1f, max %.1f), %6.1f ms CPU, %6.1f ms waiting for a CPU; wall less that wait %6.1f ms (%d starts)\n' \
    "$label" "$(field startup_ms <<<"$lines" | median)" \
    "$(field startup_ms <<<"$lines" | sort -g | head -1)" "$(field startup_ms <<<"$lines" | sort -g | tail -1)" \
    "$(field cpu_ms <<<"$lines" | median)" "$(field wait_ms <<<"$lines" | median)" \
    "$(unqueued <<<"$lines" | median)" "$(wc -l <<<"$lines")"
}

echo "== Start-up to the main window shown and painted"
offscreen=$(QT_QPA_PLATFORM=offscreen startups)
report_startups "$offscreen" "offscreen:"
xcb=""
if command -v xvfb-run >/dev/null; then
  # xvfb-run goes through /bin/sh, which does not pass on exported functions.
  xcb=$(env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
    bash -c 'for ((i = 0; i < $2; i++)); do "$1" --since "$EPOCHREALTIME"; done' startups "$probe" "$starts")
  report_startups "$xcb" "Xvfb (xcb):"
else
  echo "Xvfb (xcb):                  skipped, xvfb-run not found"
fi
echo

echo "== Peak memory with examples/groot.pop loaded (offscreen, loaded through the main window)"
memory=""
for i in 1 2 3; do
  memory+=$(QT_QPA_PLATFORM=offscreen "$probe" --load examples/groot.pop)$'\n'
done
memory=${memory%$'\n'}
sed 's/^/  /' <<<"$memory"
peak_kb=$(field maxrss_kb <<<"$memory" | median)
printf 'median peak resident size: %.1f MB\n' "$(awk -v k="$peak_kb" 'BEGIN { print k / 1024 }')"
if [ -n "$xcb" ]; then
  xcb_memory=$(env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$probe" --load examples/groot.pop)
  printf 'under Xvfb (xcb), one start: %s\n' "$xcb_memory"
fi
echo

# Medians from the benchmark output: column 4 is the CPU time, 2 the wall time.
bench_median() { awk -v n="$1_median" -v c="$2" '$1 == n { print $c; exit }' "$results"; }
verdict() { awk -v v="$1" -v g="$2" 'BEGIN { if (v == "" || v == "nan") print "not measured"; else if (v + 0 < g + 0) print "met"; else print "MISSED" }'; }
# A goal missed makes the script end with a failing status, after the report.
missed=()
line() {
  printf '%-62s %10s   goal %-10s %s\n' "$1" "$2" "$3" "$4"
  case "$4" in
    *"; met less the wait"*) ;;
    MISSED*) missed+=("$1") ;;
    "not measured") missed+=("$1 (not measured)") ;;
  esac
}

echo "== Goals (medians; benchmarks judged on CPU time, the machine may be shared)"
load=$(bench_median BM_ReadPopulationFile 4)
base=$(bench_median BM_FromCharsBaseline 4)
if [ -n "$load" ] && [ -n "$base" ]; then
  ratio=$(awk -v a="$load" -v b="$base" 'BEGIN { printf "%.2f", a / b }')
  line "Loading groot.pop (30000 x 10), ms" "$load" "< 30" "$(verdict "$load" 30)"
  line "Loading / from_chars baseline ($base ms)" "${ratio}x" "<= 2x" "$(verdict "$ratio" 2.000001)"
fi
csv=$(bench_median BM_ReadTextTable 4)
if [ -n "$load" ] && [ -n "$csv" ]; then
  ratio=$(awk -v a="$csv" -v b="$load" 'BEGIN { printf "%.2f", a / b }')
  line "Loading groot as CSV ($csv ms) / as .pop" "${ratio}x" "<= 2x" "$(verdict "$ratio" 2.000001)"
fi
run=$(bench_median "BM_SimulationRun/MM:1000/nonresp+weighting:1/interval:0" 4)
allocations=$(awk '$1 == "BM_SimulationRun/MM:1000/nonresp+weighting:1/interval:0_median" {
  for (i = 1; i <= NF; i++) if ($i ~ /^allocations=/) { sub(/allocations=/, "", $i); print $i } }' "$results")
[ -n "$run" ] && line "1000 samples of 1000, non-response + weighting, ms" "$run" "< 30" "$(verdict "$run" 30)"
[ -n "$allocations" ] && line "  allocations per run of 1000 samples" "$allocations" "0" \
  "$(awk -v a="$allocations" 'BEGIN { print (a + 0 == 0) ? "met" : "MISSED" }')"
for name in BM_EstimatesWindowFastRun BM_IntervalWindowAutoRun; do
  t=$(bench_median "$name" 4)
  [ -n "$t" ] && line "$name (1000 samples, drawn), ms" "$t" "< 1000" "$(verdict "$t" 1000)"
done
for name in BM_DensityFastRun BM_DensityStep; do
  one=$(bench_median "$name/ratio:1" 4)
  two=$(bench_median "$name/ratio:2" 4)
  if [ -n "$one" ] && [ -n "$two" ]; then
    times=$(awk -v a="$two" -v b="$one" 'BEGIN { printf "%.2f", a / b }')
    line "$name: charts at ratio 2 / ratio 1 ($one vs $two)" "${times}x" "< 2x" "$(verdict "$times" 2)"
  fi
done
draws=""
for size in 10 1000 30000; do
  t=$(bench_median "BM_DrawRandomSample/$size" 4)
  [ -n "$t" ] && draws+="$size: $t us, "
done
[ -n "$draws" ] && echo "  one sample drawn, by sample size (grows with the sample, not with N = 30000): ${draws%, }"
counter() { awk -v n="$1_median" -v c="$2" '$1 == n { for (i = 1; i <= NF; i++) if (index($i, c "=") == 1) { print substr($i, length(c) + 2); exit } }' "$results"; }
for name in BM_EstimatesWindowStep BM_IntervalWindowStep; do
  step=$(counter "$name" "step%")
  beyond=$(counter "$name" "beyond%")
  if [ -n "$beyond" ]; then
    line "$name: repainted beyond chart+progress, % of window" "$beyond" "labels" \
      "$(awk -v b="$beyond" 'BEGIN { print (b + 0 == 0) ? "met" : (b + 0 < 0.5) ? "met (a label whose text changed)" : "MISSED" }')"
    echo "  (a step repaints $step% of the window on average)"
  fi
done
# Start-up is judged on the wall clock, as the user sees it; when other work
# on the machine pushes that over, the wall time less the run-queue wait shows
# whether the program itself did.
startup_verdict() {
  local wall="$1" own="$2"
  if [ "$(verdict "$wall" 300)" = met ]; then
    echo met
  elif [ "$(verdict "$own" 300)" = met ]; then
    echo "MISSED on wall time; met less the wait for a CPU ($own ms)"
  else
    echo MISSED
  fi
}
startup_wall=$(field startup_ms <<<"$offscreen" | median)
line "Start-up offscreen, ms wall" "$startup_wall" "< 300" \
  "$(startup_verdict "$startup_wall" "$(unqueued <<<"$offscreen" | median)")"
if [ -n "$xcb" ]; then
  xcb_wall=$(field startup_ms <<<"$xcb" | median)
  line "Start-up Xvfb (xcb), ms wall" "$xcb_wall" "< 300" \
    "$(startup_verdict "$xcb_wall" "$(unqueued <<<"$xcb" | median)")"
fi
peak_mb=$(awk -v k="$peak_kb" 'BEGIN { printf "%.1f", k / 1024 }')
line "Peak memory with groot.pop loaded, MB" "$peak_mb" "< 80" "$(verdict "$peak_mb" 80)"
echo "(machine at the end: $(uptime | sed 's/.*load average/load average/'))"
if [ ${#missed[@]} -gt 0 ]; then
  echo "MISSED goals:"
  printf '  %s\n' "${missed[@]}"
  exit 1
fi
