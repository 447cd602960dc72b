#!/usr/bin/env python3
"""The handheld's frame budget: the simulated-console build of vorlane_gp2x played under
qemu-arm on an ARMv4T core with the frame_cost plugin, which counts the main CPU's own work
per frame through a model of the ARM920T's caches and TLBs. This script writes the plugin's
map from the program's symbols, runs the comparison's button script without its volume
keys (so the sound stays on; the menu opens and closes every ten seconds) once per display
output, and turns the counts into
cycles with the low and high cost tables below.

Usage: bench_gp2x.py PLUGIN PROGRAM [--outputs lcd,ntsc,pal] [--seconds N] [--start S]
                     [--keep DIR]
"""
import argparse
import concurrent.futures as cf
import os
import re
import statistics
import subprocess
import sys
import tempfile

# Cycles of the 200 MHz ARM920T per counted event, low and high. Core cycles per
# instruction class follow the ARM9TDMI's timings (single-cycle ALU operations, two for a
# register-specified shift, multiplies by operand size, a load's result one cycle late, a
# taken branch refilling the pipeline); memory costs follow a 100 MHz SDRAM bus behind the
# caches: a 32-byte line fill of 16-50 cycles, a dirty line written back at half that, a
# store missing the cache queued in the write buffer, a page-table walk of two reads per
# TLB miss. Video memory is mapped uncached, so every access goes to the bus; the display
# controller's registers sit behind a slower peripheral bus. The blitter works on its own
# while the CPU waits for it, at 200-50 MB/s of written bytes; the kernel's own time (the
# system calls, the timer and sound interrupts) is 10-30 k cycles a frame.
COSTS = {
    #                 low   high
    "insn":          (0,    0),
    "alu":           (1,    1),
    "alu_shift_reg": (2,    2),
    "mul":           (2,    5),
    "mul_long":      (3,    6),
    "load":          (1,    2),
    "store":         (1,    1),
    "ldm":           (1,    2),
    "stm":           (1,    1),
    "multi_regs":    (1,    1),
    "branch":        (1,    1),
    "pc_write":      (2,    4),
    "taken":         (2,    2),
    "swi":           (3,    3),
    "other":         (1,    2),
    "dfills":        (16,   50),
    "ifills":        (16,   50),
    "dwritebacks":   (8,    25),
    "store_misses":  (1,    4),
    "dtlb_misses":   (20,   60),
    "itlb_misses":   (20,   60),
    "uncached_loads":  (12, 30),
    "uncached_stores": (6,  20),
    "reg_accesses":  (15,   35),
    "blit_bytes":    (1,    4),
}
KERNEL_PER_FRAME = (10_000, 30_000)
BUDGET = {"lcd": 3.33e6, "ntsc": 3.33e6, "pal": 4.0e6}
# The outputs' display modes, the parts' entry-point stems and their names, from the show
# sheet.
SHEET = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                     "show-sheet")


def sheet(*args):
    """One fact of the show sheet, a line per row."""
    return subprocess.run([SHEET, *args], check=True, capture_output=True,
                          text=True).stdout.splitlines()


OUTPUT_MODE = {row.split()[0]: int(row.split()[1]) for row in sheet("outputs")}
AFTER_MENU_FRAMES = 10

PARTS = sheet("part-stems")
PART_LABEL = dict(zip(PARTS, sheet("part-names")))

# Categories: (name, kind, function names whose call starts an extent of it).
CATEGORIES = [
    ("driver", "work", []),
    ("overlay", "work", ["MOX_TMV_HandleVolAndTinyMenu"]),
    ("buttons", "work", ["MOX_GetGP2XInputState"]),
    ("libmikmod", "work", ["MikMod_Update", "Player_SetVolume", "Player_TogglePause"]),
    ("kernel calls", "work", ["_read", "_write", "_open", "_close", "ioctl", "_gettimeofday",
                              "nanosleep", "mmap", "munmap", "_lseek", "_fstat", "_isatty"]),
    ("wait", "wait", ["MOX_WaitVSync"]),
    ("hardware", "sim", ["MOX_GP2XHw_WaitingForFrame", "SimStream_Present",
                         "MOX_GP2XSimDisplay_Present", "MOX_WaitHwBlitter",
                         "MOX_GP2XHw_OpenMem", "MOX_GP2XHw_Map", "MOX_GP2XHw_Unmap",
                         "MOX_GP2XHw_CloseMem", "MOX_GP2XHw_ReadTextFile"]),
    ("device calls", "devcall", ["MOX_GP2XHw_OpenDevice", "MOX_GP2XHw_ReadDevice",
                                 "MOX_GP2XHw_CloseDevice", "MOX_GP2XHw_WriteDevice",
                                 "MOX_GP2XHw_ControlDevice"]),
    ("registers", "regs", ["MOX_GP2XHw_Read16", "MOX_GP2XHw_Write16", "MOX_GP2XHw_Read32",
                           "MOX_GP2XHw_Write32"]),
    ("blitter", "blitter", ["MOX_BlitterRun", "MOX_BlitterRotate"]),
] + [("paint:" + p, "work", ["MOX_DP_%s_Paint" % p]) for p in PARTS]
WORK = [c for c in CATEGORIES if c[1] == "work"]


def symbols(program):
    """(functions [(addr, size, name)], objects {name: (addr, size)}) of the program."""
    out = subprocess.run(["arm-none-eabi-nm", "-S", "-C", "--defined-only", program],
                         check=True, capture_output=True, text=True).stdout
    funcs, objects = {}, {}
    for line in out.splitlines():
        m = re.match(r"([0-9a-f]+) ([0-9a-f]+) (\w) (.*)", line)
        if not m:
            continue
        addr, size, kind, name = int(m[1], 16), int(m[2], 16), m[3], m[4]
        if kind in "tTW":
            funcs.setdefault(addr, (addr, size, name))
        elif kind in "bBdD":
            objects[name] = (addr, size)
    return sorted(funcs.values()), objects


def write_map(path, funcs, objects):
    by_name = {}
    for addr, _, name in funcs:
        by_name.setdefault(name.split("(")[0], []).append(addr)
    with open(path, "w") as f:
        for n, (name, kind, roots) in enumerate(CATEGORIES):
            f.write("C %d %s\nK %d %s\n" % (n, name.replace(" ", "_"), n, kind))
            for root in roots:
                for addr in by_name.get(root, []):
                    f.write("R %x %d\n" % (addr, n))
        for addr, size, _ in funcs:
            f.write("F %x %x\n" % (addr, size))
        for name in ("g_ucSimVideoMemory", "g_ucSimSecondCpuMemory"):
            if name not in objects:
                sys.exit("bench-gp2x: %s is not in the program" % name)
            f.write("V %x %x\n" % objects[name])
    for name in ("MOX_WaitVSync", "MikMod_Update", "MOX_DP_Plasma_Paint"):
        if name not in by_name:
            sys.exit("bench-gp2x: %s is not in the program" % name)


def run(plugin, program, mapfile, funcs, output, seconds, start, work):
    outfile = os.path.join(work, "frames-%s.txt" % output)
    env = dict(os.environ, VORLANE_SIM_OUTPUT=output, VORLANE_SIM_SCRIPT=str(seconds),
               VORLANE_SIM_SCRIPT_VOLUME="0")
    env.pop("VORLANE_SIM_STREAM", None)
    with open(os.path.join(work, "stderr-%s.txt" % output), "w") as err:
        r = subprocess.run(["qemu-arm", "-cpu", "ti925t", "-plugin",
                            "%s,map=%s,out=%s" % (plugin, mapfile, outfile), program, "--start", start],
                           env=env, stdout=subprocess.DEVNULL, stderr=err)
    log = open(os.path.join(work, "stderr-%s.txt" % output)).read()
    if r.returncode != 0 or "display state restored" not in log:
        sys.exit("bench-gp2x: the %s run failed (status %d):\n%s" % (output, r.returncode, log))
    return parse(outfile, funcs)


def parse(path, funcs):
    frames, hot = {}, {}
    names = None
    with open(path) as f:
        for line in f:
            fields = line.split()
            if fields[0] == "N":
                names = fields[1:]
            elif fields[0] == "W":
                frame, cat = int(fields[1]), int(fields[2])
                frames.setdefault(frame, {})[cat] = dict(zip(names, map(int, fields[3:])))
            elif fields[0] == "H":
                cat, fn, n = map(int, fields[1:])
                hot.setdefault(cat, {})[fn] = n
    return frames, hot, funcs


def cycles(counts, which):
    return sum(counts.get(k, 0) * c[which] for k, c in COSTS.items())


def frame_summary(frame):
    """(kind, part, totals over the working categories, low, high) of one frame."""
    total = {}
    for cat, counts in frame.items():
        if CATEGORIES[cat][1] != "work":
            continue
        for k, v in counts.items():
            total[k] = total.get(k, 0) + v
    part = None
    for cat, counts in frame.items():
        name = CATEGORIES[cat][0]
        if name.startswith("paint:") and counts.get("insn"):
            part = name[6:]
    overlay = any(CATEGORIES[c][0] == "overlay" for c in frame)
    low = cycles(total, 0) + KERNEL_PER_FRAME[0]
    high = cycles(total, 1) + KERNEL_PER_FRAME[1]
    return ("part" if part else "menu" if overlay else "other"), part, total, low, high


def percentile(values, p):
    v = sorted(values)
    return v[min(len(v) - 1, int(round(p / 100 * (len(v) - 1))))]


def report(output, frames, hot, funcs):
    budget = BUDGET[output]
    rows = {}
    after = {}
    menu = []
    since_menu = None
    started = False
    for n in sorted(frames):
        kind, part, total, low, high = frame_summary(frames[n])
        # The loop's first pass also holds the start-up (the parts' precomputation).
        if not started:
            started = kind == "part"
            continue
        if kind == "menu":
            menu.append((total, low, high))
            since_menu = 0
        elif kind == "part":
            if since_menu is not None and since_menu < AFTER_MENU_FRAMES:
                after.setdefault(part, []).append(high)
                since_menu += 1
                continue
            rows.setdefault(part, []).append((total, low, high))

    print("\n%s (budget %.2f M cycles a frame); M cycles median/p99/worst, worst of the %d "
          "frames after the menu in brackets; ! over budget" % (
              output.upper(), budget / 1e6, AFTER_MENU_FRAMES))
    print("%-11s %6s %8s %7s %7s %6s %6s  %-20s  %-27s  %s" % (
        "part", "frames", "insn/k", "loads/k", "stores/k", "uncach/k", "fills",
        "low", "high", "hottest functions"))
    def mark(v):
        return "%.2f%s" % (v / 1e6, "!" if v > budget else "")
    for part in PARTS + ["menu"]:
        data = menu if part == "menu" else rows.get(part)
        if not data:
            continue
        med = lambda key: statistics.median(t.get(key, 0) for t, _, _ in data)
        lows = [l for _, l, _ in data]
        highs = [h for _, _, h in data]
        unc = statistics.median(t.get("uncached_loads", 0) + t.get("uncached_stores", 0)
                                for t, _, _ in data)
        fills = statistics.median(t.get("dfills", 0) + t.get("ifills", 0) for t, _, _ in data)
        lo = "%s/%s/%s" % (mark(statistics.median(lows)), mark(percentile(lows, 99)), mark(max(lows)))
        hi = "%s/%s/%s" % (mark(statistics.median(highs)), mark(percentile(highs, 99)),
                           mark(max(highs)))
        if part in after:
            hi += " [%s]" % mark(max(after[part]))
        top = ""
        if part != "menu":
            cat = [i for i, c in enumerate(CATEGORIES) if c[0] == "paint:" + part][0]
            fns = sorted(hot.get(cat, {}).items(), key=lambda kv: -kv[1])[:3]
            whole = sum(hot.get(cat, {}).values()) or 1
            top = ", ".join("%s %d%%" % (funcs[f][2].split("(")[0], round(100 * n / whole))
                            for f, n in fns if 200 * n >= whole)
        print("%-11s %6d %8.0f %7.0f %8.0f %8.1f %6.0f  %-20s  %-27s  %s" % (
            PART_LABEL.get(part, part), len(data), med("insn") / 1e3, med("loads") / 1e3,
            med("stores") / 1e3, unc / 1e3, fills, lo, hi, top))
    # Where a part's time goes, by category, at the high estimate (median frame).
    print("high estimate by category, k cycles (median frame):")
    for part in PARTS:
        data = [n for n in sorted(frames) if frame_summary(frames[n])[1] == part]
        if not data:
            continue
        parts = []
        for cat, (name, kind, _) in enumerate(CATEGORIES):
            if kind != "work":
                continue
            v = statistics.median(cycles(frames[n].get(cat, {}), 1) for n in data)
            if v >= 1000:
                parts.append("%s %.0f" % (name.replace("paint:", ""), v / 1e3))
        print("  %-11s %s" % (PART_LABEL[part], ", ".join(parts)))
    return set(rows)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("plugin")
    ap.add_argument("program")
    ap.add_argument("--outputs", default="lcd,ntsc,pal")
    ap.add_argument("--seconds", default="0")
    ap.add_argument("--start", default="0", help="seconds into the show to start at")
    ap.add_argument("--keep", help="folder for the plugin's counts (kept)")
    args = ap.parse_args()
    outputs = args.outputs.split(",")
    for o in outputs:
        if o not in BUDGET:
            sys.exit("bench-gp2x: the outputs are lcd, ntsc and pal, not %s" % o)
    with tempfile.TemporaryDirectory() as tmp:
        work = args.keep or tmp
        os.makedirs(work, exist_ok=True)
        # One map for every run, written before any of them starts reading it.
        mapfile = os.path.join(work, "map.txt")
        funcs, objects = symbols(args.program)
        write_map(mapfile, funcs, objects)
        procs = {}
        # One qemu per output, side by side.
        with cf.ThreadPoolExecutor(len(outputs)) as pool:
            for o in outputs:
                procs[o] = pool.submit(run, args.plugin, args.program, mapfile, funcs, o,
                                       args.seconds, args.start, work)
            results = {o: procs[o].result() for o in outputs}
        for o in outputs:
            found = report(o, *results[o])
            # The whole show paints every part: one missing means the attribution failed.
            if args.seconds in ("0", "0.0") and args.start in ("0", "0.0") and found != set(PARTS):
                sys.exit("bench-gp2x: %s: no frames of %s" % (
                    o, ", ".join(PART_LABEL[p] for p in PARTS if p not in found)))


if __name__ == "__main__":
    main()
