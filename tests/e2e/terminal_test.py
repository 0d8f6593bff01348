#!/usr/bin/python3
"""cadhost at a terminal (a pseudo-terminal here), as a user types at it:
Ctrl-C is Esc there. It cancels the prompt waiting, a LISP loop, the
Command: prompt and QUIT's question alike, and the session goes on to the
end of the input, where --save saves the drawing as usual. The end of the
input (Ctrl-D) cancels what waits in the same way and ends the run there:
at a prompt or at QUIT's question, --save saves the drawing all the same.
A line refused as it is typed is asked for again under its prompt. A
command that queues its own next run ("DmEdit") and fails for want of a
handle runs no more: the next line typed is a command again.

    terminal_test.py

The host is the build tree's ($VEMK_HOME/bin/cadhost); it runs in a scratch
folder with a scratch profile. Each answer is typed once the host shows what
it answers, so that no key is pressed before the line it belongs to was read
(the terminal drops what was typed before a Ctrl-C).
"""
import os
import pty
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

PROGRAM = Path(os.environ["VEMK_HOME"]).resolve() / "bin" / "cadhost"
# Only against a host that hangs: a run that works takes a second or two.
PATIENCE = 120
CTRL_C = b"\x03"
CTRL_D = b"\x04"


class Terminal:
    def __init__(self, args, cwd):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.chdir(cwd)
            os.execv(str(PROGRAM), [str(PROGRAM)] + args)
        self.output = b""
        self.read_to = 0  # where the screen was read up to

    def more(self, until):
        """Reads what the host shows next; False at its end or by the deadline."""
        left = until - time.monotonic()
        if left <= 0 or not select.select([self.fd], [], [], left)[0]:
            return False
        try:
            chunk = os.read(self.fd, 4096)
        except OSError:  # the host ended and closed the terminal
            chunk = b""
        self.output += chunk
        return bool(chunk)

    def wait_for(self, text):
        """Reads until the screen shows text after what was waited for last."""
        until = time.monotonic() + PATIENCE
        wanted = text.encode()
        while (found := self.output.find(wanted, self.read_to)) < 0:
            if not self.more(until):
                raise AssertionError(f"no {text!r} on the screen; it shows:\n{self.screen()}")
        self.read_to = found + len(wanted)

    def type(self, keys):
        os.write(self.fd, keys)

    def screen(self):
        return self.output.decode(errors="replace").replace("\r\n", "\n")

    def status(self):
        """Reads to the end and gives the exit status as the shell gives it."""
        until = time.monotonic() + PATIENCE
        while self.more(until):
            pass
        _, status = os.waitpid(self.pid, 0)
        return os.waitstatus_to_exitcode(status) if os.WIFEXITED(status) else 128 + os.WTERMSIG(status)


CIRCLE = [
    ("Command: ", b"CIRCLE\n"),
    ("Specify center point", b"0,0\n"),
    ("Specify radius", b"5\n"),
]
NEW_DRAWING_CHANGED = [
    ("Command: ", b"NEW\n"),
    ("Command: ", b"LINE\n"),
    ("Specify first point: ", b"0,0\n"),
    ("Specify next point", b"1,1\n"),
    ("Specify next point", b"\n"),
    ("Command: ", b"QUIT\n"),
    ("Save changes to Drawing2.dwg?", None),
]

# Each session: what it shows, what it is, and the keys typed at each step;
# each ends with exit status 0 and out.dxf saved with the circle, and no
# other drawing saved.
SESSIONS = [
    ("Ctrl-C cancelled a prompt, a LISP loop, the command line and a question", [
        ("Command: ", b"LINE\n"),
        ("Specify first point: ", b"0,0\n"),
        ("Specify next point", CTRL_C),          # a prompt waiting
        ("*Cancel*", None),
        # The terminal echoes what is typed: the loop says it runs in
        # words the line itself does not hold.
        ("Command: ", b'(progn (princ (strcat "loop" "ing")) (while T))\n'),
        ("looping", CTRL_C),                      # a LISP loop
        ("; error: Function cancelled", None),
        ("Command: ", CTRL_C),                    # nothing waiting but the command line
        ("*Cancel*", None),
    ] + CIRCLE + NEW_DRAWING_CHANGED + [
        ("<YES>: ", CTRL_C),                      # a question
        ("Command: ", CTRL_D),
    ]),
    # The end of what is typed cancels what waits, as Esc, and ends the run
    # as at Command:, where a script that ends so fails.
    ("Ctrl-D at a prompt ended the run", CIRCLE + [
        ("Command: ", b"LINE\n"),
        ("Specify first point: ", CTRL_D),
    ]),
    ("Ctrl-D at the question of QUIT ended the run", CIRCLE + NEW_DRAWING_CHANGED + [
        ("<YES>: ", CTRL_D),
    ]),
    # A line no answer can be (it holds a NUL) is refused before any prompt
    # sees it, and the prompt that waits is shown again for the next line.
    ("A line holding a NUL was refused and its prompt shown again", [
        ("Command: ", b"CIRCLE\n"),
        ("Specify center point", b"0\x00,0\n"),
        ("the line holds a NUL byte: type it again.", None),
        ("Specify center point", b"0,0\n"),
        ("Specify radius", b"5\n"),
        ("Command: ", CTRL_D),
    ]),
]


def run_session(steps):
    """Problems of one session, as a list of sentences."""
    with tempfile.TemporaryDirectory() as scratch:
        term = Terminal(["--profile", "profile", "--save", "out.dxf"], scratch)
        try:
            for shown, keys in steps:
                term.wait_for(shown)
                if keys:
                    term.type(keys)
        except AssertionError as failure:
            os.kill(term.pid, signal.SIGKILL)
            os.waitpid(term.pid, 0)
            return [str(failure)]
        status = term.status()
        screen = term.screen()
        saved = Path(scratch, "out.dxf")
        problems = []
        if status != 0:
            problems.append(f"the run ended with {status}, not 0")
        if not saved.exists() or "\nCIRCLE\n" not in saved.read_text(errors="replace"):
            problems.append("out.dxf was not saved with the circle")
        others = sorted(p.name for p in Path(scratch).iterdir() if p.name not in ("out.dxf", "profile"))
        if others:
            problems.append(f"other files were saved: {others}")
        if problems:
            problems.append("the screen shows:\n" + screen)
        return problems


FIXTURES = Path(__file__).resolve().parent / "fixtures"
# The profile "DmHz" draws on profile_plan.dxf (see profile_dmedit.scr).
DRAW_PROFILE = ["(DmHz)", "#3F", "#48", "256=起终点内差法", "257=起终点内差法", "OK", "0,-200"]


def with_one_handle_left(source, target):
    """A copy of the drawing whose $HANDSEED leaves one handle, the last there is."""
    lines = source.read_bytes().split(b"\n")
    at = next(i for i, line in enumerate(lines) if line.strip() == b"$HANDSEED")
    lines[at + 2] = b"FFFFFFFFFFFFFFFF"
    target.write_bytes(b"\n".join(lines))


def cancelled_edit_session():
    """Problems of a "DmEdit" that fails for want of a handle at a terminal.
    Its run is cancelled with the run it queued: the next line typed is a
    command (SAVEAS saves), never the answer of an edit nobody asked for; the
    messages of the failure stand each on a line of its own."""
    with tempfile.TemporaryDirectory() as scratch:
        for name in ("profile_plan.dxf", "profile.arg"):
            shutil.copy(FIXTURES / name, scratch)
        Path(scratch, "profile.scr").write_text("\n".join(DRAW_PROFILE + ["SAVEAS", "profiled.dxf"]) + "\n",
                                                encoding="utf-8")
        subprocess.run([str(PROGRAM), "--arg", "profile.arg", "--profile", "profile", "--open", "profile_plan.dxf",
                        "--script", "profile.scr"], cwd=scratch, capture_output=True, check=True)
        with_one_handle_left(Path(scratch, "profiled.dxf"), Path(scratch, "full.dxf"))
        term = Terminal(["--arg", "profile.arg", "--profile", "profile", "--open", "full.dxf"], scratch)
        steps = [
            ("Command: ", "DmEdit\n"),
            ("选择编辑的排管:", "95,-119.3\n"),
            ("确认改变后的新位置: ", ">95,-117.3\n95,-116.8\n"),
            ("no handle left for a new object: DmEdit cancelled and what it changed undone", None),
            ("Command: ", "SAVEAS\n"),
            ("Save drawing as: ", "saved.dxf\n"),
            ("Saved saved.dxf", None),
            ("Command: ", CTRL_D),
        ]
        try:
            for shown, keys in steps:
                term.wait_for(shown)
                if keys:
                    term.type(keys.encode() if isinstance(keys, str) else keys)
        except AssertionError as failure:
            os.kill(term.pid, signal.SIGKILL)
            os.waitpid(term.pid, 0)
            return [str(failure)]
        status = term.status()
        screen = term.screen()
        problems = []
        if status != 0:
            problems.append(f"the run ended with {status}, not 0")
        lines = screen.split("\n")
        for message in ("保存断面数据失败", "保存管道数据失败"):
            if message not in lines:
                problems.append(f"{message} is not a line of its own")
        if screen.count("选择编辑的排管") != 1:
            problems.append("DmEdit ran again")
        if problems:
            problems.append("the screen shows:\n" + screen)
        return problems


def main():
    failed = 0
    for what, steps in SESSIONS:
        problems = run_session(steps)
        if problems:
            failed += 1
            print(f"terminal: {what}: NO: " + "; ".join(problems))
        else:
            print(f"terminal: {what}; the drawing was saved")
    problems = cancelled_edit_session()
    if problems:
        failed += 1
        print("terminal: an edit cancelled for want of a handle: NO: " + "; ".join(problems))
    else:
        print("terminal: an edit cancelled for want of a handle ran no edit after it; the next line saved")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
