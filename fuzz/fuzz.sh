#!/usr/bin/env bash
# Runs the libFuzzer targets of the fuzz preset (built by `./run fuzz`, which calls this):
#   fuzz/fuzz.sh [TARGET|all] [SECONDS]
# Each target starts from seeds its own writers make (plus the generated resources of the debug
# build when they exist) and keeps what it learns in build/fuzz/corpus/<target>; inputs that
# crash, leak, time out or run out of memory go to build/fuzz/findings/<target>/. Prints the
# executions and findings of each target; fails when there was a finding.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

TARGETS=(slot_file compact_file plist key_value_store high_scores sprite_sheet bitmap_font png ttf replay
    scene_file game_scene game_service script)
bin=build/fuzz/fuzz
target=${1:-all}
seconds=${2:-10}

if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
    echo "fuzz: SECONDS must be a whole number of seconds, not \"$seconds\"" >&2
    exit 2
fi
if [ "$target" = all ]; then
    selected=("${TARGETS[@]}")
elif [[ " ${TARGETS[*]} " == *" $target "* ]]; then
    selected=("$target")
else
    echo "fuzz: no target \"$target\"; the targets are: ${TARGETS[*]}" >&2
    exit 2
fi

resources=()
if [ -d build/debug/resources ]; then
    resources=(--resources build/debug/resources)
    # game_scene reads the scene files it is given from inside the generated tree.
    SORVEL_FUZZ_RESOURCES=$(cd build/debug/resources && pwd)
    export SORVEL_FUZZ_RESOURCES
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

total_findings=0
summary=()
for name in "${selected[@]}"; do
    if [ "$name" = game_scene ] && [ ${#resources[@]} -eq 0 ]; then
        line="$name: not run, it needs build/debug/resources (cmake --build build/debug"
        line="$line --target sorvel_resources)"
        summary+=("$line")
        echo "fuzz: $line"
        continue
    fi
    seeds=build/fuzz/seeds/$name
    corpus=build/fuzz/corpus/$name
    findings=build/fuzz/findings/$name
    log=build/fuzz/logs/$name.log
    rm -rf "$seeds"
    mkdir -p "$corpus" "$findings" "$(dirname "$log")"
    "$bin/fuzz_corpus_$name" "${resources[@]}" --write-seeds "$seeds" >/dev/null
    before=$(find "$findings" -type f | wc -l)
    echo "fuzz: $name for ${seconds}s"
    status=0
    # -timeout: one input taking seconds is a finding; -rss_limit_mb: so is a gigabyte.
    "$bin/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$seeds" >"$log" 2>&1 ||
        status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    [ -n "$runs" ] || runs=$(grep -o '^#[0-9]*' "$log" | tail -n 1 | tr -d '#')
    found=$(($(find "$findings" -type f | wc -l) - before))
    if [ "$status" -ne 0 ] && [ "$found" -eq 0 ]; then
        found=1  # stopped without writing an input: still a finding, see the log
    fi
    total_findings=$((total_findings + found))
    line="$name: ${runs:-0} executions, $found findings"
    [ "$found" -gt 0 ] && line="$line (see $log and $findings/)"
    summary+=("$line")
    echo "fuzz: $line"
done

echo "fuzz: summary (${seconds}s per target)"
printf '  %s\n' "${summary[@]}"
[ "$total_findings" -eq 0 ]
