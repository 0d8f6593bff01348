#!/usr/bin/python3
"""The machine-path check, run on checkouts standing in scratch folders
straight under the temporary folder, whose name the manual uses
("/tmp/grid.dxf"): a copy of this checkout's files must pass there, and
each small checkout below must give the problems its case lists.

    machine_paths_test.py CHECKOUT
"""
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

CHECK = Path(__file__).resolve().parent / "machine_paths.py"
HOME = "/" + "home/dev"


def check(top):
    run = subprocess.run(["/usr/bin/python3", str(CHECK), str(top)], stdout=subprocess.PIPE,
                         stderr=subprocess.STDOUT, text=True)
    return run.returncode, [line for line in run.stdout.splitlines() if not line.startswith("machine paths:")]


def copy_of_checkout(source, dest):
    files = subprocess.run(["git", "-C", str(source), "ls-files", "-z"], check=True,
                           stdout=subprocess.PIPE).stdout.decode().split("\0")
    for name in filter(None, files):
        src = source / name
        target = dest / name
        target.parent.mkdir(parents=True, exist_ok=True)
        if src.is_symlink():
            os.symlink(os.readlink(src), target)
        elif src.is_file():
            shutil.copy2(src, target)


# Each case: the files of a small checkout (text, or ("link", target)), with
# TOP standing for the checkout's path, SIBLING for a clone beside it and
# HOME for a user's home (spelt out only when the test runs: this file names
# none); then the problems expected.
CASES = [
    ("the folders above are no machine path",
     {"docs/a.md": "build/release/bin/bench_network make 23 /tmp/grid.dxf\n"}, []),
    ("the checkout's own path is",
     {"docs/a.md": "see TOP/docs/b.md\n"}, ["docs/a.md:1: names the machine's path TOP"]),
    ("a clone beside it is",
     {"notes.txt": "one\nbuilt in SIBLING/build\n"}, ["notes.txt:2: names the machine's path SIBLING"]),
    ("a folder named like the clone, longer, is not",
     {"notes.txt": "SIBLINGx/data\n"}, []),
    ("a home is",
     {"run.sh": "cd HOME/vemk\n"}, ["run.sh:1: names the machine's path HOME/"]),
    ("an absolute link is",
     {"docs/link": ("link", "/usr/share/doc")}, ["docs/link: links to the absolute path /usr/share/doc"]),
]


def spelt(text, top, sibling):
    return text.replace("TOP", str(top)).replace("SIBLING", str(sibling)).replace("HOME", HOME)


def small_checkout(scratch, files):
    top = Path(tempfile.mkdtemp(dir=scratch))
    sibling = Path(tempfile.mkdtemp(dir=scratch))
    (sibling / ".git").mkdir()
    for name, content in files.items():
        path = top / name
        path.parent.mkdir(parents=True, exist_ok=True)
        if isinstance(content, tuple):
            os.symlink(content[1], path)
        else:
            path.write_text(spelt(content, top, sibling), encoding="utf-8")
    return top, sibling


def main(argv):
    source = Path(argv[1]).resolve()
    failures = []
    # mkdtemp gives a folder straight under the temporary folder: the copy's
    # parent is /tmp/ itself (or wherever TMPDIR points).
    copy = Path(tempfile.mkdtemp())
    try:
        copy_of_checkout(source, copy)
        status, problems = check(copy)
        if status != 0 or problems:
            failures.append(f"a copy of the checkout in {copy}: exit {status}, " + "; ".join(problems))
    finally:
        shutil.rmtree(copy)
    # The small checkouts stand in one scratch folder of their own, beside nothing else.
    scratch = Path(tempfile.mkdtemp())
    try:
        for name, files, expected in CASES:
            top, sibling = small_checkout(scratch, files)
            expected = [spelt(e, top, sibling) for e in expected]
            status, problems = check(top)
            if problems != expected or status != (1 if expected else 0):
                failures.append(f"{name}: exit {status}, got {problems}, expected {expected}")
    finally:
        shutil.rmtree(scratch)
    for failure in failures:
        print(failure)
    print(f"machine-path cases: {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
