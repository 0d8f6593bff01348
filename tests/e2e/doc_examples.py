#!/usr/bin/python3
"""Runs the example blocks of one page of the manual (docs/PAGE.md), so that
none goes stale.

    doc_examples.py PAGE.md

Every fenced block names its kind in the first word of its info string:

    scr [DRAWING]          lines a script answers: run by cadhost with the
                           package's plug-ins on DRAWING (a path in the demo's
                           work folder: samples/road.dxf when none is named;
                           road-out.dxf, the demo's designed drawing); it must
                           end with exit status 0, print no failure and change
                           the drawing (a command that takes no answer it is
                           given draws nothing, though it may say so in words
                           no failure pattern knows)
    scr [DRAWING] prints   the same for an example that only prints (a query):
                           it must leave the drawing as it was
    sh                     shell commands, run by bash from the top of a
                           scratch checkout whose build/release/demo is the
                           demo's work folder; they must end with exit status 0,
                           print no failure and leave the host's settings in
                           the user's configuration as they were (a run keeps
                           its own in the work folder, cadhost --profile)
    sh terminal, sh build  commands that read the keyboard, or build or run
                           for long: not run
    text, cpp              output and code shown: not run

Both run in a scratch copy of the demo's work folder as the demo leaves it.
"fails" after the kind marks an example that fails today for a fault of the
package: it must still fail (the mark goes when it passes). The programs are
those of the build tree $VEMK_HOME.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

SOURCE = Path(__file__).resolve().parents[2]
BUILD = Path(os.environ["VEMK_HOME"]).resolve()
ARG_FILE = "install/Sys/QvVeMk_R16.arg"
DEMO_DRAWING = "road-out.dxf"
DEFAULT_DRAWING = "samples/road.dxf"
KINDS = {"scr", "sh", "text", "cpp"}
NOT_RUN = {"terminal", "build"}
# The host's settings in the user's configuration ($XDG_CONFIG_HOME), where
# cadhost keeps them when no --profile names a folder.
USER_SETTINGS = "cadhost"
# What a transcript shows when an answer was not taken as the example means
# it: the host's refusals and errors, LISP errors, a prompt or a dialog
# asking again, the script's end reached while a prompt or a dialog waited.
FAILURE = re.compile(r"^cadhost: |; error:|Unknown command|\*Invalid|^No control |^Give a file name|^End of input"
                     r"|请重新|没有选中实体|失败", re.M)


def blocks(page):
    """(line, info words, text) of every fenced block of the page."""
    found, lines = [], page.read_text(encoding="utf-8").split("\n")
    i = 0
    while i < len(lines):
        m = re.match(r"^(```+)(.*)$", lines[i])
        if not m:
            i += 1
            continue
        fence, start = m.group(1), i + 1
        j = i + 1
        while j < len(lines) and lines[j].strip() != fence:
            j += 1
        found.append((start, m.group(2).split(), "\n".join(lines[i + 1:j]) + "\n"))
        i = j + 1
    return found


def installation(dest):
    """A scratch installation: the shipped data copied, the build's bin/ linked."""
    dest.mkdir(parents=True)
    for entry in (SOURCE / "install").iterdir():
        (shutil.copytree if entry.is_dir() else shutil.copy)(entry, dest / entry.name)
    (dest / "bin").symlink_to(BUILD / "bin")


def work_folder(dest):
    """The demo's work folder as scripts/demo.sh makes it, without its run."""
    installation(dest / "install")
    shutil.copytree(SOURCE / "samples", dest / "samples", symlinks=True)


def run_host(folder, drawing, script, profile="profile"):
    env = dict(os.environ, VEMK_HOME=str(folder / "install"), XDG_CONFIG_HOME=str(folder / "config"))
    return subprocess.run([str(BUILD / "bin" / "cadhost"), "--arg", ARG_FILE, "--profile", profile,
                           "--open", drawing, "--script", script, "--save", "example-out.dxf"],
                          cwd=folder, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, text=True)


class Examples:
    def __init__(self, scratch):
        self.scratch = scratch
        self.base = None

    def base_folder(self):
        """The demo's work folder after the demo's flow, made once."""
        if self.base is None:
            self.base = self.scratch / "demo"
            work_folder(self.base)
            run = run_host(self.base, DEFAULT_DRAWING, "samples/demo.scr")
            if run.returncode != 0:
                raise RuntimeError("the demo's flow failed:\n" + run.stdout)
            (self.base / "example-out.dxf").rename(self.base / DEMO_DRAWING)
        return self.base

    def folder(self, name):
        folder = self.scratch / name
        shutil.copytree(self.base_folder(), folder, symlinks=True)
        return folder

    def script(self, line, words, text):
        """The transcript's failures ("" when none) of a script example."""
        drawing = next((w for w in words if w.endswith(".dxf")), DEFAULT_DRAWING)
        folder = self.folder(f"scr{line}")
        (folder / "example.scr").write_text(text, encoding="utf-8")
        run = run_host(folder, drawing, "example.scr")
        failures = FAILURE.findall(run.stdout)
        if run.returncode != 0 or failures:
            return f"exit {run.returncode}\n{run.stdout}"
        unchanged = (folder / drawing).read_bytes() == (folder / "example-out.dxf").read_bytes()
        if unchanged != ("prints" in words):
            said = "left the drawing as it was" if unchanged else "changed the drawing, though marked \"prints\""
            return f"it {said}\n{run.stdout}"
        return ""

    def shell(self, line, text):
        """The output ("" when it succeeded) of a shell example, run from the
        top of a checkout whose build/release holds the demo's work folder."""
        top = self.scratch / f"sh{line}"
        (top / "build" / "release").mkdir(parents=True)
        (top / "build" / "release" / "bin").symlink_to(BUILD / "bin")
        (top / "scripts").symlink_to(SOURCE / "scripts")
        shutil.copytree(self.base_folder(), top / "build" / "release" / "demo", symlinks=True)
        demo = top / "build" / "release" / "demo"
        env = dict(os.environ, VEMK_HOME=str(demo / "install"), XDG_CONFIG_HOME=str(top / "config"))
        run = subprocess.run(["bash", "-euo", "pipefail", "-c", text], cwd=top, env=env,
                             stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if run.returncode != 0 or FAILURE.search(run.stdout):
            return f"exit {run.returncode}\n{run.stdout}"
        if (top / "config" / USER_SETTINGS).exists():
            return (f"it wrote the host's settings into the user's configuration ({USER_SETTINGS}/): "
                    "a run of cadhost keeps them in its work folder (--profile)\n" + run.stdout)
        return ""


def main(argv):
    if len(argv) != 2:
        sys.exit("usage: doc_examples.py PAGE.md")
    page = Path(argv[1])
    problems, ran = [], 0
    with tempfile.TemporaryDirectory() as scratch:
        examples = Examples(Path(scratch))
        for line, words, text in blocks(page):
            where = f"{page.name}:{line}"
            kind = words[0] if words else ""
            if kind not in KINDS:
                problems.append(f"{where}: the block names no kind of {sorted(KINDS)}")
                continue
            if kind in ("text", "cpp") or NOT_RUN & set(words):
                continue
            ran += 1
            failure = examples.script(line, words, text) if kind == "scr" else examples.shell(line, text)
            if "fails" in words:
                if not failure:
                    problems.append(f"{where}: the example marked \"fails\" runs now: drop the mark")
                else:
                    print(f"{where}: fails, as marked")
            elif failure:
                problems.append(f"{where}: the example failed:\n{failure}")
    for problem in problems:
        print(problem)
    print(f"{page.name}: {ran} examples run, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
