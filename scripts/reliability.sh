#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Kavrund developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The reliability stages of CI, run after the normal build and tests:
#   asan  the whole test suite built with clang under AddressSanitizer and
#         UndefinedBehaviorSanitizer, leaks checked (build-asan/);
#   fuzz  each fuzz target for its share of time, on its seeds and the corpus
#         grown by earlier runs (build-asan/fuzz-corpus/, not in git);
#   xcb   the window test programs once more on a real X server (Xvfb, Qt's
#         xcb): exactly the list the build writes;
#   e2e   the real program driven from outside under Xvfb, the normal build's
#         and the sanitizer build's.
# Every stage and every program run here has a time limit. A stage this
# machine cannot run is skipped with its reason; under CI (CI=true, or
# KAVRUND_NO_SKIPS=1) that is a failure naming what was missing. A stage that
# runs and fails fails the script. Stages can be chosen: reliability.sh fuzz e2e.
# "reliability.sh --check [stages]" only looks for the tools the stages need.
# Expects the normal build in build/ (or $KAVRUND_BUILD_DIR).
set -uo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
self="$root/scripts/reliability.sh"
source "$root/scripts/check_common.sh"
build="${KAVRUND_BUILD_DIR:-build}"
asan="${KAVRUND_ASAN_DIR:-build-asan}"

# The fuzz targets, one a line: name, seconds, then seed folders (besides
# fuzz/corpus/<name>) and libFuzzer options (starting with "-"). The
# population reader gets most of the time, on both cores (the stage runs
# alone); its inputs stay below 4 KiB (the examples, cut there, make files
# that end too early), and inputs that start with byte 255 are read across
# the end of its 64 KiB buffer. An input of a table reader is a whole load,
# most of them done twice (keeping the values, and reading the file again):
# on one core the text-table target runs about 6500 a second, ReadStat's
# 10000, the spreadsheet's 4000, fewer on a busy machine: their seconds give
# the text-table and ReadStat targets at least 100000 inputs each with room
# to spare (the ReadStat target ran 101000 in 14 s here). The exercise's
# readers run about 10000 inputs a second.
# KAVRUND_FUZZ_SECONDS, when set, gives every target that many seconds.
fuzz_targets=(
  "population_file 40 examples -max_len=4096 -fork=2"
  "is_integer 8"
  "decimal 8"
  "number_text 8"
  "text_table 20 -max_len=65536"
  "readstat_table 18 -max_len=65536"
  "spreadsheet_table 8 -max_len=65536"
  "exercise 8 -max_len=65536"
)

# Time limits, in seconds, of each stage as a whole and of each program.
asan_stage_limit=1500
asan_tests_limit=900
fuzz_stage_extra=600 # beyond the fuzzing time: building the targets
xcb_stage_limit=900
xcb_program_limit=300
e2e_stage_limit=600
e2e_program_limit=240

# Sanitizer settings for everything the asan and fuzz stages run, the build
# included: test discovery starts the test programs while building.
# (The desktop-bus check and the end-to-end runs start the sanitizer-built
# program on a real X server; asan-suppressions.txt says why that needs one
# suppression in a system library.)
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:suppressions=$root/scripts/asan-suppressions.txt"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0"
xvfb_screen="-screen 0 1280x1024x24"

fuzz_seconds_of() {
  local seconds="$1"
  echo "${KAVRUND_FUZZ_SECONDS:-$seconds}"
}

fuzz_total_seconds() {
  local total=0 line fields
  for line in "${fuzz_targets[@]}"; do
    read -r -a fields <<<"$line"
    total=$((total + $(fuzz_seconds_of "${fields[1]}")))
  done
  echo "$total"
}

# The tools a stage needs, as "command|what to install" (a path for a file).
tools_of() {
  case "$1" in
    asan | fuzz) echo "clang++|clang" "clang|clang" "timeout|coreutils" ;;
    xcb) echo "xvfb-run|xvfb" "pgrep|procps" "timeout|coreutils" "openbox|openbox" ;;
    e2e) echo "xvfb-run|xvfb" "pgrep|procps" "xdotool|xdotool" "python3|python3" "timeout|coreutils" ;;
  esac
}

# Says which of a stage's tools are missing; 77 when one is.
need_tools() {
  local stage="$1" rc=0 entry tool package
  for entry in $(tools_of "$stage"); do
    tool="${entry%%|*}"
    package="${entry#*|}"
    if ! have "$tool"; then
      missing "the $stage stage needs $tool, which is not installed or not on PATH (Debian package $package)"
      rc=77
    fi
  done
  if [ "$stage" = asan ] || [ "$stage" = fuzz ]; then
    if ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
      missing "the $stage stage needs clang's runtime libraries (Debian package libclang-rt-14-dev)"
      rc=77
    fi
  fi
  return $rc
}

# One sanitizer build for the test suite and the fuzz targets; -O1 and line
# tables only keep the build short and the stacks readable (file and line).
# What no test there uses (the manual, the icons and man pages of the
# package, the benchmarks, the WebAssembly core) is left out.
configure_asan() {
  [ -f "$asan/build.ninja" ] && return 0
  CC=clang CXX=clang++ cmake -S . -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DKAVRUND_BUILD_BENCHMARKS=OFF -DKAVRUND_BUILD_DOCS=OFF -DKAVRUND_BUILD_PACKAGING=OFF \
    -DKAVRUND_BUILD_FUZZERS=ON -DKAVRUND_BUILD_WEB_TESTS=OFF >/dev/null
}

# LeakSanitizer needs to stop the process's threads the way a debugger does;
# some containers forbid that. By hand the stages then run without leak
# checking and say so; under CI that fails, as any other skip.
check_leak_checking() {
  mkdir -p "$asan"
  echo 'int main(void) { return 0; }' >"$asan/lsan-probe.c"
  if clang -fsanitize=address "$asan/lsan-probe.c" -o "$asan/lsan-probe" 2>/dev/null &&
    timeout 60 "$asan/lsan-probe" >/dev/null 2>&1; then
    leaks_checked=yes
    return 0
  fi
  leaks_checked=no
  export ASAN_OPTIONS="${ASAN_OPTIONS/detect_leaks=1/detect_leaks=0}"
  missing "LeakSanitizer cannot run on this machine (ptrace not allowed?); without it leaks go unchecked"
}

stage_asan() {
  need_tools asan || return 77
  if ! check_leak_checking && no_skips; then return 1; fi
  configure_asan || return 1
  cmake --build "$asan" --parallel "$(nproc)" || return 1
  # The desktop-bus check starts its own X server and buses; it runs alone.
  run_ctest "$asan" "$asan_tests_limit" --parallel "$(nproc)" --timeout 900
}

stage_fuzz() {
  need_tools fuzz || return 77
  if ! check_leak_checking && no_skips; then return 1; fi
  # The fuzz targets live in the sanitizer build.
  configure_asan || return 1
  cmake --build "$asan" --parallel "$(nproc)" --target kavrund_fuzzers || return 1
  local corpus="$asan/fuzz-corpus"
  local logs="$asan/fuzz-logs"
  local artifacts="$asan/fuzz-crashes"
  mkdir -p "$corpus" "$logs" "$artifacts"
  local rc=0 line fields
  for line in "${fuzz_targets[@]}"; do
    read -r -a fields <<<"$line"
    local target="${fields[0]}"
    local seconds
    seconds=$(fuzz_seconds_of "${fields[1]}")
    local seeds=("fuzz/corpus/$target") options=() field
    for field in "${fields[@]:2}"; do
      case "$field" in
        -*) options+=("$field") ;;
        *) [ -d "$field" ] && seeds+=("$field") ;;
      esac
    done
    [ "$leaks_checked" = no ] && options+=(-detect_leaks=0)
    local exe="$asan/fuzz/fuzz_$target"
    # Millions of small inputs: a small quarantine for freed memory and no
    # stack frames kept for use-after-return keep an input cheap; every other
    # check stays on.
    local fuzz_asan="${ASAN_OPTIONS/detect_stack_use_after_return=1/detect_stack_use_after_return=0}:quarantine_size_mb=16"
    if [ ! -x "$exe" ]; then
      echo "   FAILED: $exe was not built"
      rc=1
      continue
    fi
    # The corpus grown by earlier runs comes first: new finds go there.
    mkdir -p "$corpus/$target"
    echo "-- fuzz_$target for ${seconds}s"
    local log="$logs/$target.log"
    ASAN_OPTIONS="$fuzz_asan" timeout -k 10 $((seconds + 120)) "$exe" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
      -rss_limit_mb=2048 -artifact_prefix="$artifacts/$target-" "${options[@]}" \
      "$corpus/$target" "${seeds[@]}" >"$log" 2>&1
    local status=$?
    local runs
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    # With -fork the count is on the progress lines: "#1234: cov: ...".
    [ -z "$runs" ] && runs=$(sed -n 's/^#\([0-9][0-9]*\): .*/\1/p' "$log" | tail -n 1)
    grep -E "^(stat::peak_rss_mb|Done )" "$log" | sed 's/^/   /'
    echo "   fuzz_$target: ${runs:-no} inputs run in ${seconds}s; corpus $(find "$corpus/$target" -type f | wc -l) files"
    if [ $status -ne 0 ]; then
      [ $status -eq 124 ] && echo "   fuzz_$target did not stop after its ${seconds}s"
      echo "   fuzz_$target FAILED (exit $status); the input that broke it is in $artifacts:"
      tail -n 40 "$log" | sed 's/^/   /'
      echo "   Add it to fuzz/corpus/$target/ and to a regression test once mended."
      rc=1
    fi
  done
  return $rc
}

stage_xcb() {
  need_tools xcb || return 77
  # The build writes the list of window test programs; a program on it that
  # is not there fails the stage.
  local list="$build/tests/window-test-programs.txt"
  if [ ! -f "$list" ]; then
    missing "no list of window test programs ($list): build the normal build first"
    return
  fi
  local programs=()
  mapfile -t programs < <(grep -v '^$' "$list")
  if [ ${#programs[@]} -eq 0 ]; then
    echo "FAILED: $list names no window test program"
    return 1
  fi
  echo "window test programs (${#programs[@]}, from $list):"
  local exe
  for exe in "${programs[@]}"; do echo "   $(basename "$exe")"; done
  local rc=0
  for exe in "${programs[@]}"; do
    echo "-- $(basename "$exe") on xcb"
    if [ ! -x "$exe" ]; then
      echo "   FAILED: $exe is missing (not built?)"
      rc=1
      continue
    fi
    local log
    log="$(mktemp)"
    # The test programs that CTest knows carry the offscreen platform in
    # their environment; run directly, they take it from here.
    if [ "$(basename "$exe")" = kavrund_zoom_tests ]; then
      # Full screen is the window manager's work on X: those tests run with
      # openbox on the server, the rest as every program, without one.
      QT_QPA_PLATFORM=xcb timeout -k 10 "$xcb_program_limit" \
        scripts/xvfb_run.sh -a -s "$xvfb_screen" "$exe" --gtest_brief=1 --gtest_filter=-*FullScreen* >"$log" 2>&1 &&
        QT_QPA_PLATFORM=xcb timeout -k 10 "$xcb_program_limit" \
          scripts/xvfb_run.sh -a -s "$xvfb_screen" sh -c \
          'openbox --sm-disable >/dev/null 2>&1 & wm=$!; sleep 1; "$0" --gtest_brief=1 --gtest_filter=*FullScreen*; s=$?; kill $wm; exit $s' \
          "$exe" >>"$log" 2>&1
    else
      QT_QPA_PLATFORM=xcb timeout -k 10 "$xcb_program_limit" \
        scripts/xvfb_run.sh -a -s "$xvfb_screen" "$exe" --gtest_brief=1 >"$log" 2>&1
    fi
    local status=$?
    if [ $status -eq 0 ] && ! { no_skips && grep -q "^\[  SKIPPED \]" "$log"; }; then
      grep -E "^\[  PASSED  \]|^\[  SKIPPED \]" "$log" | sed 's/^/   /'
    else
      cat "$log"
      [ $status -eq 124 ] && echo "   FAILED: $(basename "$exe") did not finish within ${xcb_program_limit}s"
      [ $status -eq 0 ] && echo "   FAILED: under CI no test may be skipped"
      rc=1
    fi
    rm -f "$log"
  done
  return $rc
}

# One end-to-end run of a program; $2 says which build it comes from.
run_e2e() {
  local program="$1" which="$2"
  echo "-- $which: $program"
  timeout -k 10 "$e2e_program_limit" scripts/xvfb_run.sh -a -s "$xvfb_screen" \
    python3 tests/e2e/estimates_run.py "$program" "$root"
  local status=$?
  [ $status -eq 124 ] && echo "   FAILED: the end-to-end run did not finish within ${e2e_program_limit}s"
  return $status
}

stage_e2e() {
  need_tools e2e || return 77
  if [ ! -x "$build/app/kavrund" ]; then
    missing "the program $build/app/kavrund has not been built"
    return
  fi
  run_e2e "$build/app/kavrund" "normal build" || return $?
  # Once more with the sanitizer build's program: its stderr goes to the log,
  # and a sanitizer report ends it with a failing exit status.
  if [ ! -x "$asan/app/kavrund" ]; then
    missing "the sanitizer build's program $asan/app/kavrund (run the asan stage first)"
    return
  fi
  if ! check_leak_checking && no_skips; then return 1; fi
  run_e2e "$asan/app/kavrund" "sanitizer build"
}

# A stage runs in a child of this script under its time limit, so that a
# dialog left open, or any hang, ends the stage instead of the whole run.
if [ "${1:-}" = --run-stage ]; then
  "stage_$2"
  exit $?
fi

stage_limit() {
  case "$1" in
    asan) echo "$asan_stage_limit" ;;
    fuzz) echo $(($(fuzz_total_seconds) + fuzz_stage_extra)) ;;
    xcb) echo "$xcb_stage_limit" ;;
    e2e) echo "$e2e_stage_limit" ;;
  esac
}

stage_title() {
  case "$1" in
    asan) echo "asan (sanitizer build and test suite)" ;;
    fuzz) echo "fuzz (${#fuzz_targets[@]} targets, $(fuzz_total_seconds)s)" ;;
    xcb) echo "xcb (window tests under Xvfb)" ;;
    e2e) echo "e2e (the program under Xvfb, driven by xdotool; normal and sanitizer builds)" ;;
  esac
}

# CPU seconds (user + system) used so far by the programs this script ran;
# on a shared machine they say more about a stage's cost than the clock.
times_file="$(mktemp)"
trap 'rm -f "$times_file"' EXIT
cpu_used() {
  times >"$times_file"
  CPU=$(awk 'NR == 2 { split($1, u, "m"); split($2, s, "m"); printf "%.0f", u[1] * 60 + u[2] + s[1] * 60 + s[2] }' "$times_file")
}

failed=()
report=()

run_stage() {
  local stage="$1" limit
  limit=$(stage_limit "$stage")
  echo
  echo "==== reliability stage: $(stage_title "$stage") (limit ${limit}s)"
  local start=$SECONDS
  cpu_used
  local cpu_start=$CPU
  timeout -k 30 "$limit" bash "$self" --run-stage "$stage"
  local rc=$?
  local took=$((SECONDS - start))
  cpu_used
  local cost="${took}s, CPU $((CPU - cpu_start))s"
  case $rc in
    0) report+=("$stage: passed ($cost)") ;;
    77)
      if no_skips; then
        report+=("$stage: FAILED (could not run, see above; under CI that fails; $cost)")
        failed+=("$stage")
      else
        report+=("$stage: skipped ($cost)")
      fi
      ;;
    124 | 137)
      report+=("$stage: FAILED (not done within its limit of ${limit}s)")
      failed+=("$stage")
      ;;
    *)
      report+=("$stage: FAILED (exit $rc; $cost)")
      failed+=("$stage")
      ;;
  esac
}

all_stages=(asan fuzz xcb e2e)
check_only=no
if [ "${1:-}" = --check ]; then
  check_only=yes
  shift
fi
stages=("$@")
[ ${#stages[@]} -eq 0 ] && stages=("${all_stages[@]}")
for s in "${stages[@]}"; do
  case " ${all_stages[*]} " in
    *" $s "*) ;;
    *)
      echo "unknown stage: $s (stages: ${all_stages[*]})" >&2
      exit 2
      ;;
  esac
done

if [ $check_only = yes ]; then
  rc=0
  for s in "${stages[@]}"; do
    need_tools "$s" || rc=$?
  done
  if [ $rc -eq 0 ]; then
    echo "every tool the stages ${stages[*]} need is here"
  elif no_skips; then
    exit 1
  fi
  exit 0
fi

if ! have timeout; then
  missing "timeout (coreutils) is not on PATH: no stage can be bounded"
  no_skips && exit 1
  exit 0
fi

total_start=$SECONDS
for s in "${stages[@]}"; do
  run_stage "$s"
done

echo
echo "==== reliability summary ($((SECONDS - total_start))s in all)"
printf '  %s\n' "${report[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
