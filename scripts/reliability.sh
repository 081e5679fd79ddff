#!/usr/bin/env bash
# The reliability stages of CI, run after the normal build and tests:
#   asan  the whole test suite built with clang under AddressSanitizer and
#         UndefinedBehaviorSanitizer, leaks checked (build-asan/);
#   fuzz  each fuzz target for a bounded time, on its seed corpus;
#   xcb   the window tests once more on a real X server (Xvfb, Qt's xcb);
#   e2e   the real program driven from outside under Xvfb.
# A stage this machine cannot run is skipped with a message; a stage that runs
# and fails fails the script. Stages can be chosen: reliability.sh fuzz e2e.
# Expects the normal build in build/ (or $KAVRUND_BUILD_DIR).
set -uo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
build="${KAVRUND_BUILD_DIR:-build}"
asan="${KAVRUND_ASAN_DIR:-build-asan}"
fuzz_seconds="${KAVRUND_FUZZ_SECONDS:-25}"
stages=("$@")
[ ${#stages[@]} -eq 0 ] && stages=(asan fuzz xcb e2e)

# Sanitizer settings for everything the asan and fuzz stages run, the build
# included: test discovery starts the test programs while building.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0"
xvfb_screen="-screen 0 1280x1024x24"

failed=()
report=()

have() { command -v "$1" >/dev/null 2>&1; }

# CPU seconds (user + system) used so far by the programs this script ran;
# on a shared machine they say more about a stage's cost than the clock.
times_file="$(mktemp)"
trap 'rm -f "$times_file"' EXIT
cpu_used() {
  times >"$times_file"
  CPU=$(awk 'NR == 2 { split($1, u, "m"); split($2, s, "m"); printf "%.0f", u[1] * 60 + u[2] + s[1] * 60 + s[2] }' "$times_file")
}

run_stage() {
  local name="$1"
  shift
  echo
  echo "==== reliability stage: $name"
  local start=$SECONDS
  cpu_used
  local cpu_start=$CPU
  "$@"
  local rc=$?
  local took=$((SECONDS - start))
  cpu_used
  local cost="${took}s, CPU $((CPU - cpu_start))s"
  case $rc in
    0) report+=("$name: passed ($cost)") ;;
    77) report+=("$name: skipped ($cost)") ;;
    *)
      report+=("$name: FAILED (exit $rc; $cost)")
      failed+=("$name")
      ;;
  esac
}

clang_ready() {
  if ! have clang++; then
    echo "SKIP: clang++ is not installed; the sanitizer and fuzz stages need it."
    return 1
  fi
  if ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
    echo "SKIP: the clang runtime libraries (libclang-rt-dev) are missing."
    return 1
  fi
}

# One sanitizer build for the test suite and the fuzz targets; -O1 keeps the
# build short and the stacks readable.
configure_asan() {
  [ -f "$asan/build.ninja" ] && return 0
  CC=clang CXX=clang++ cmake -S . -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_CXX_FLAGS="-O1 -g -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DKAVRUND_BUILD_BENCHMARKS=OFF -DKAVRUND_BUILD_DOCS=OFF -DKAVRUND_BUILD_FUZZERS=ON >/dev/null
}

# LeakSanitizer needs to stop the process's threads the way a debugger does;
# some containers forbid that. Then the stages run without leak checking and
# say so, rather than failing every test.
check_leak_checking() {
  [ -n "${leaks_checked:-}" ] && return 0
  mkdir -p "$asan"
  echo 'int main(void) { return 0; }' >"$asan/lsan-probe.c"
  if clang -fsanitize=address "$asan/lsan-probe.c" -o "$asan/lsan-probe" 2>/dev/null &&
    "$asan/lsan-probe" >/dev/null 2>&1; then
    leaks_checked=yes
  else
    leaks_checked=no
    echo "NOTE: LeakSanitizer cannot run on this machine; the sanitizer stages run without leak checking."
    export ASAN_OPTIONS="${ASAN_OPTIONS/detect_leaks=1/detect_leaks=0}"
  fi
}

stage_asan() {
  clang_ready || return 77
  check_leak_checking
  configure_asan || return 1
  cmake --build "$asan" --parallel "$(nproc)" || return 1
  # The desktop-bus check drives Qt's own AT-SPI bridge in a separate program
  # and runs in the normal build; the instrumented program does not register
  # on the bus there (not yet understood), so it is left out of this stage.
  (cd "$asan" && ctest --output-on-failure --parallel "$(nproc)" --timeout 900 \
    -E '^accessibility_desktop_bus$')
}

stage_fuzz() {
  clang_ready || return 77
  check_leak_checking
  # The fuzz targets live in the sanitizer build.
  configure_asan || return 1
  cmake --build "$asan" --parallel "$(nproc)" \
    --target fuzz_population_file fuzz_is_integer fuzz_decimal fuzz_number_text fuzz_text_table \
    fuzz_readstat_table || return 1
  local work="$asan/fuzz-work"
  local artifacts="$asan/fuzz-crashes"
  rm -rf "$work"
  mkdir -p "$artifacts"
  local rc=0
  for target in population_file is_integer decimal number_text text_table readstat_table; do
    local seeds=("fuzz/corpus/$target")
    local extra=()
    [ "$leaks_checked" = no ] && extra+=(-detect_leaks=0)
    if [ "$target" = population_file ]; then
      # The shipped populations as seeds; the large ones are cut to max_len,
      # which still makes good files that end too early.
      [ -d examples ] && seeds+=(examples)
      extra+=(-max_len=65536)
    fi
    # Tables, like population files, are tried in pieces of at most 64 KiB.
    case "$target" in text_table | readstat_table) extra+=(-max_len=65536) ;; esac
    mkdir -p "$work/$target"
    echo "-- fuzz_$target for ${fuzz_seconds}s"
    local log="$work/$target.log"
    "$asan/fuzz/fuzz_$target" -max_total_time="$fuzz_seconds" -print_final_stats=1 -timeout=10 \
      -rss_limit_mb=2048 -artifact_prefix="$artifacts/$target-" "${extra[@]}" \
      "$work/$target" "${seeds[@]}" >"$log" 2>&1
    local status=$?
    grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb|Done )" "$log" | sed 's/^/   /'
    if [ $status -ne 0 ]; then
      echo "   fuzz_$target FAILED (exit $status); the input that broke it is in $artifacts:"
      tail -n 40 "$log" | sed 's/^/   /'
      echo "   Add it to fuzz/corpus/$target/ and to a regression test once mended."
      rc=1
    fi
  done
  return $rc
}

need_xvfb() {
  if ! have xvfb-run; then
    echo "SKIP: xvfb-run is not installed (package xvfb)."
    return 1
  fi
  if [ ! -d "$build/tests" ]; then
    echo "SKIP: no normal build in $build/ to take the test programs from."
    return 1
  fi
}

stage_xcb() {
  need_xvfb || return 77
  # Every test program that uses the windows, run directly: the ones that
  # CTest knows carry the offscreen platform in their environment.
  local programs=()
  while IFS= read -r -d '' exe; do
    if ldd "$exe" 2>/dev/null | grep -q libQt6Widgets; then programs+=("$exe"); fi
  done < <(find "$build/tests" -type f -perm -u+x -name 'kavrund_*_tests' -print0 | sort -z)
  if [ ${#programs[@]} -eq 0 ]; then
    echo "SKIP: no window test programs found in $build/tests."
    return 77
  fi
  local rc=0
  for exe in "${programs[@]}"; do
    echo "-- $(basename "$exe") on xcb"
    local log
    log="$(mktemp)"
    if QT_QPA_PLATFORM=xcb xvfb-run -a -s "$xvfb_screen" "$exe" --gtest_brief=1 >"$log" 2>&1; then
      grep -E "^\[  PASSED  \]|^\[  SKIPPED \]" "$log" | sed 's/^/   /'
    else
      cat "$log"
      rc=1
    fi
    rm -f "$log"
  done
  return $rc
}

stage_e2e() {
  need_xvfb || return 77
  if ! have xdotool; then
    echo "SKIP: xdotool is not installed."
    return 77
  fi
  if [ ! -x "$build/app/kavrund" ]; then
    echo "SKIP: the program $build/app/kavrund has not been built."
    return 77
  fi
  if ! have python3; then
    echo "SKIP: python3 is not installed."
    return 77
  fi
  xvfb-run -a -s "$xvfb_screen" python3 tests/e2e/estimates_run.py "$build/app/kavrund" "$root"
}

total_start=$SECONDS
for s in "${stages[@]}"; do
  case "$s" in
    asan) run_stage "asan (sanitizer build and test suite)" stage_asan ;;
    fuzz) run_stage "fuzz (6 targets x ${fuzz_seconds}s)" stage_fuzz ;;
    xcb) run_stage "xcb (window tests under Xvfb)" stage_xcb ;;
    e2e) run_stage "e2e (the program under Xvfb, driven by xdotool)" stage_e2e ;;
    *)
      echo "unknown stage: $s" >&2
      exit 2
      ;;
  esac
done

echo
echo "==== reliability summary ($((SECONDS - total_start))s in all)"
printf '  %s\n' "${report[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
