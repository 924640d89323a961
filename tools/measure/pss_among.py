#!/usr/bin/env python3
"""The PSS of a process as if only the given processes ran on the machine.

    pss_among.py PID [OTHER_PID...]

The kernel's PSS divides each resident page among every process that maps it, so it moves as
unrelated programs on the machine map the same libraries (LLVM, Mesa, Qt) or stop. Here each
page of PID is divided only among the processes given (a measurement's display server, bus and
servers): the reading the program gets where nothing else runs. The pages are told apart by
their frame numbers in /proc/PID/pagemap, which only a privileged reader sees; without them it
prints nothing and exits with 1.
"""
import re
import struct
import sys

PRESENT = 1 << 63
FRAME = (1 << 55) - 1
PAGE = 4096


def resident_frames(pid):
    """The frame numbers of the process's resident pages, once each."""
    frames = []
    ranges = []
    with open(f"/proc/{pid}/maps") as maps:
        for line in maps:
            m = re.match(r"([0-9a-f]+)-([0-9a-f]+) ", line)
            if m and not line.rstrip().endswith("[vsyscall]"):
                ranges.append((int(m.group(1), 16), int(m.group(2), 16)))
    with open(f"/proc/{pid}/pagemap", "rb") as pagemap:
        for start, end in ranges:
            pagemap.seek(start // PAGE * 8)
            data = pagemap.read((end - start) // PAGE * 8)
            for (entry,) in struct.iter_unpack("<Q", data):
                if entry & PRESENT and entry & FRAME:
                    frames.append(entry & FRAME)
    return frames


def main():
    pids = [int(p) for p in sys.argv[1:]]
    if not pids:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    try:
        own = resident_frames(pids[0])
    except OSError:
        return 1
    if not own:
        return 1  # an unprivileged reader sees no frame numbers
    sharers = {}
    for frame in own:
        sharers[frame] = 1
    for other in pids[1:]:
        try:
            for frame in set(resident_frames(other)):
                if frame in sharers:
                    sharers[frame] += 1
        except OSError:
            continue  # gone meanwhile
    # A page mapped twice by the process itself counts twice, as the kernel's PSS does.
    kib = sum(PAGE / sharers[frame] for frame in own) / 1024
    print(f"{kib:.0f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
