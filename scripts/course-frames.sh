#!/usr/bin/env bash
# Builds the course frame benchmark with the data set, runs it with two rasteriser threads as the target machine has,
# and prints bench/README.md's table of every course's heaviest frame: medians over RUNS runs of the timed frames (3
# by default), with the load average before and after. JOBS=n limits the build; BIN=FOLDER runs the benchmark found
# there, beside its own data set, instead of building; PICTURES=FOLDER writes every candidate frame there as a PNG.
# Other arguments go to the benchmark (--benchmark_filter=course:5/ runs one course).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${BIN:-}" ]; then
  bash scripts/install-deps.sh
  cmake --preset release >/dev/null
  cmake --build --preset release -j "${JOBS:-$(nproc)}" --target vork_bench_course_frame
fi
bin=${BIN:-$PWD/build/release/bin}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
before=$(cut -d' ' -f1-3 /proc/loadavg)
# The benchmark runs in a scratch folder, so an error log could never land in the tree.
(cd "$work" && LP_NUM_THREADS=2 "$bin/vork_bench_course_frame" --benchmark_repetitions="${RUNS:-3}" \
  --benchmark_report_aggregates_only=true --benchmark_out="$work/runs.json" --benchmark_out_format=json \
  ${PICTURES:+--pictures="$PICTURES"} "$@" | grep -E '^(course|  added)')
after=$(cut -d' ' -f1-3 /proc/loadavg)
python3 - "$work/runs.json" "$before" "$after" <<'TABLE'
import json
import sys

runs = json.load(open(sys.argv[1]))["benchmarks"]
rows = {}
for run in runs:
    if run.get("aggregate_name") != "median":
        continue
    args = dict(part.split(":") for part in run["run_name"].split("/")[1:3])
    rows.setdefault(int(args["course"]), {})[int(args["draw"])] = run
print()
print("Load average %s before, %s after; medians of %d runs." % (sys.argv[2], sys.argv[3], runs[0].get("repetitions", 1)))
print()
print("| Course | Frame (step) | Fill | Whole frame | Of period | Main thread | Without fill | Most fill (frame) |")
print("|---|---|---|---|---|---|---|---|")
for course in sorted(rows):
    whole, no_fill = rows[course].get(2), rows[course].get(1)
    if whole is None or no_fill is None:
        continue
    print("| %d | %d (%d) | %.1f | %.1f ms | %.2f | %.1f ms | %.1f ms | %.1f (%d) |" % (
        course, whole["frame"], whole["step"], whole["fill_screens"], whole["frame_ms"], whole["of_period"],
        whole["main_cpu_ms"], no_fill["frame_ms"], whole["most_fill_screens"], whole["most_fill_frame"]))
TABLE
