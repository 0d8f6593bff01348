#!/usr/bin/python3
"""Checks that nothing of a developer's machine is in the checkout: every
symbolic link points inside the checkout by a relative path, and no file
names an absolute path of the machine: the checkout's own folder, the other
checkouts of the machine (its worktrees, and clones beside it) or a user's
home. The folders above the checkout are no such path: a clone under /tmp
may well read "/tmp/grid.dxf" in its manual.

    machine_paths.py [CHECKOUT]
"""
import os
import re
import subprocess
import sys
from pathlib import Path

SKIPPED = {".git", "__pycache__"}  # and build/ at the top
HOMES = [r"/home/\w[\w.-]*/", r"/Users/\w[\w.-]*/", r"/root/\w", r"[A-Za-z]:\\Users\\"]


def entries(top):
    for folder, dirs, files in os.walk(top):
        at_top = Path(folder) == top
        dirs[:] = sorted(d for d in dirs if d not in SKIPPED and not (at_top and d == "build"))
        for name in sorted(dirs + [f for f in files if f not in SKIPPED]):
            path = Path(folder) / name
            if path.is_symlink() or name in files:
                yield path


def link_problem(path, top):
    target = os.readlink(path)
    if os.path.isabs(target):
        return f"links to the absolute path {target}"
    resolved = Path(os.path.normpath(path.parent / target))
    if top not in resolved.parents:
        return f"links outside the checkout ({target})"
    return None


def checkouts(top):
    """The checkout and the others of the machine a file might name: the
    worktrees of its repository and the clones beside it."""
    found = {top}
    if os.path.exists(top / ".git"):
        listed = subprocess.run(["git", "-C", str(top), "worktree", "list", "--porcelain"],
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        found.update(Path(line[len("worktree "):]) for line in listed.stdout.splitlines()
                     if line.startswith("worktree "))
    try:
        found.update(p for p in top.parent.iterdir() if os.path.exists(p / ".git"))
    except OSError:
        pass  # a folder above that cannot be listed holds no checkout we could name
    return sorted(found, key=lambda p: -len(str(p)))


def main(argv):
    top = Path(argv[1] if len(argv) > 1 else Path(__file__).resolve().parents[2]).resolve()
    # A path of the machine starts a path: "$root/work/" in a script is a
    # folder of its own, even where the checkout stands in /work.
    starts = r"(?<![\w$}./-])"
    # A checkout is named by its whole folder name: a checkout "src" is no part of "src2".
    named = [starts + re.escape(str(c)) + r"(?![\w.-])" for c in checkouts(top)]
    machine = re.compile("|".join(named + HOMES))
    problems = []
    for path in entries(top):
        rel = path.relative_to(top)
        if path.is_symlink():
            problem = link_problem(path, top)
            if problem:
                problems.append(f"{rel}: {problem}")
            continue
        try:
            text = path.read_text(encoding="utf-8")
        except (UnicodeDecodeError, OSError):
            continue  # binary files name no paths a user reads
        for number, line in enumerate(text.split("\n"), 1):
            m = machine.search(line)
            if m:
                problems.append(f"{rel}:{number}: names the machine's path {m.group(0)}")
    for problem in problems:
        print(problem)
    print(f"machine paths: {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
