#!/usr/bin/env python3
"""The include rules of the sources: every folder of a program includes only
the folders on the floors below its own, and the shared code includes no
program. Prints each include that breaks a rule and exits 1 if there is one."""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Orven02's floors from the ground up; folders on one floor do not include each other.
FLOORS = [
    ["kit"],
    ["organizations", "output"],
    ["structure"],
    ["instructions", "protocols"],
    ["control"],
    ["plan"],
    ["app"],
]
FLOOR_OF = {folder: level for level, folders in enumerate(FLOORS) for folder in folders}
PROGRAM_FOLDERS = set(FLOOR_OF)
INCLUDE = re.compile(r'^#include "([^"]+)"', re.M)


def sources(folder):
    for directory, _, names in os.walk(os.path.join(ROOT, folder)):
        for name in names:
            if name.endswith((".h", ".cpp")):
                yield os.path.join(directory, name)


def includes(path):
    with open(path, encoding="utf-8") as source:
        return INCLUDE.findall(source.read())


def broken_rules():
    for path in sources("orven02"):
        relative = os.path.relpath(path, os.path.join(ROOT, "orven02"))
        own = relative.split(os.sep)[0]
        if own not in FLOOR_OF:
            continue  # main.cpp stands above everything
        for name in includes(path):
            target = name.split("/")[0]
            if target in FLOOR_OF and target != own and FLOOR_OF[target] >= FLOOR_OF[own]:
                yield "orven02/%s includes %s: %s is not below %s" % (relative, name, target, own)
    for path in sources("common"):
        for name in includes(path):
            if name.split("/")[0] in PROGRAM_FOLDERS:
                yield "%s includes %s of a program" % (os.path.relpath(path, ROOT), name)


def main():
    problems = list(broken_rules())
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
