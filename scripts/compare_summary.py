#!/usr/bin/env python3
"""Summary of scripts/compare_with_baseline.sh: the figures of the older build ("old") and of
this tree ("new") from the JSON files of one run, each the median over the rounds, with the
ratio new / old taken round by round, and the comparison of the rendered-frame hashes."""
import glob
import json
import os
import statistics
import sys


def load(results, program):
    """{label: [(load average, {name: benchmark}) per round]}"""
    runs = {"old": [], "new": []}
    for label in runs:
        for path in sorted(glob.glob(os.path.join(results, f"{program}.{label}.*.json"))):
            try:
                with open(path) as f:
                    data = json.load(f)
            except (OSError, ValueError):
                continue
            marks = {b["name"]: b for b in data.get("benchmarks", []) if "error_occurred" not in b}
            runs[label].append((data.get("context", {}).get("load_avg", [0])[0], marks))
    return runs


def ms(bench):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[bench.get("time_unit", "ns")]
    return bench["real_time"] * scale


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def fmt(value, digits=2):
    return "-" if value is None else f"{value:.{digits}f}"


def row(what, old, new, digits=2, compare=True):
    """One figure of both builds; with `compare`, the median of the rounds' new / old too (not
    for figures that are ratios within one build already)."""
    ratio = [n / o for o, n in zip(old, new) if o and n] if compare else []
    print(f"  {what:<52} {fmt(median(old), digits):>9} {fmt(median(new), digits):>9}"
          f" {fmt(median(ratio)):>7}")


def header(title, runs):
    loads = [f"{l:.0f}" for label in ("old", "new") for l, _ in runs[label]]
    print(f"\n{title} (load averages during the runs: {', '.join(loads) or '-'})")
    print(f"  {'':<52} {'old':>9} {'new':>9} {'new/old':>7}")


def find(marks, prefix):
    for name, bench in marks.items():
        if name.startswith(prefix):
            return bench
    return None


def figure(runs, label, fn):
    values = []
    for _, marks in runs[label]:
        try:
            values.append(fn(marks))
        except (KeyError, TypeError, ZeroDivisionError):
            values.append(None)
    return values


def effects(results):
    runs = load(results, "player_effect_bench")
    header("Effect renderer, 1920 x 1080, one thread: time / one whole-frame GaussianBlur sigma 10"
           " of the same run", runs)
    reference = "cv::GaussianBlur/whole frame/sigma:10"
    names = [n for _, m in runs["new"][:1] for n in m if n != reference]
    for name in names:
        ratio = lambda m, n=name: ms(m[n]) / ms(m[reference])
        row(name.replace("RenderEffect/", "").replace("strength,feather,padding", "level"),
            figure(runs, "old", ratio), figure(runs, "new", ratio), compare=False)
    row("GaussianBlur sigma 10 itself, ms", figure(runs, "old", lambda m: ms(m[reference])),
        figure(runs, "new", lambda m: ms(m[reference])))


def detection(results):
    runs = load(results, "detection_bench")
    header("Detection, 1920 x 1080 frame (old: the runtime's own thread count; new: the chosen one)",
           runs)
    detect = lambda m: ms(find(m, "BM_Detect/") if find(m, "BM_Detect/threads") is None
                          else find(m, "BM_Detect/threads:0"))
    run = lambda m: ms(find(m, "BM_SessionRun/"))
    row("Detect, ms", figure(runs, "old", detect), figure(runs, "new", detect), 1)
    row("bare session Run, ms", figure(runs, "old", run), figure(runs, "new", run), 1)
    row("Detect / bare session Run", figure(runs, "old", lambda m: detect(m) / run(m)),
        figure(runs, "new", lambda m: detect(m) / run(m)), compare=False)
    alternating = lambda m: find(m, "BM_DetectAgainstRun")["detect_over_run"]
    row("Detect / Run, the two in turn (new only)", [None] * len(runs["old"]),
        figure(runs, "new", alternating), compare=False)
    sweep = [m for _, m in runs["new"] if find(m, "BM_ThreadSweep")]
    if sweep:
        print("  Session run by intra-op thread count, all counts in turn (new build):")
        counts = sorted({int(k[1:].split("_")[0]) for k in find(sweep[0], "BM_ThreadSweep")
                         if k.startswith("t") and k.endswith("_cpu_ms")})
        for t in counts:
            values = lambda key: median([find(m, "BM_ThreadSweep")[f"t{t}_{key}"] for m in sweep])
            print(f"    {t:>2} threads: median {fmt(values('ms'), 1)} ms, 90th percentile "
                  f"{fmt(values('p90_ms'), 1)} ms, process CPU {fmt(values('cpu_ms'), 0)} ms per run")


def counters(results, program, title, names):
    runs = load(results, program)
    header(title, runs)
    for counter, what in names:
        value = lambda m, c=counter: next(iter(m.values()))[c]
        row(what, figure(runs, "old", value), figure(runs, "new", value))


def digests(results):
    print("\nRendered frames (hash of every frame of the table)")
    def table(label):
        # The model's console lines at load differ between the builds; only the hashes count.
        with open(os.path.join(results, f"digest.{label}.txt")) as f:
            return [l for l in f.read().splitlines() if l.startswith(("border face", "video frame"))]
    try:
        old, new = table("old"), table("new")
    except OSError as error:
        print(f"  missing: {error}")
        return
    if len(old) != len(new) or not old:
        print(f"  the tables differ in length: {len(old)} and {len(new)} lines")
        return
    faces = [(o, n) for o, n in zip(old, new) if "selection" in o]
    same_faces = [o == n for o, n in faces]
    renders = [(o, n) for o, n in zip(old, new) if "selection" not in o]
    differing = [o for o, n in renders if o != n]
    print(f"  {len(renders)} frames rendered, {len(renders) - len(differing)} byte-identical,"
          f" {len(differing)} different")
    print(f"  detected faces identical in {sum(same_faces)} of {len(faces)} video frames")
    for line in differing[:10]:
        print(f"  differs: {line.split(':')[0]}")


def main():
    results = sys.argv[1]
    effects(results)
    detection(results)
    counters(results, "player_export_bench", "Video export, 1080p, 125 frames, MP4",
             [("frames_per_s", "frames per second"),
              ("detect_ms_per_frame", "detection, ms per frame"),
              ("run_over_detect", "run time per frame / detection time per frame")])
    counters(results, "playback_bench",
             "Playback, 1080p with a face, 100 ticks of the display thread",
             [("frames_per_s", "frames shown per second"),
              ("cores_busy", "cores busy (process CPU time / wall time)"),
              ("step_ms", "one playback step alone, ms"),
              ("faults_per_frame", "page faults per frame shown"),
              ("peak_MB", "peak resident memory, MB")])
    digests(results)


if __name__ == "__main__":
    main()
