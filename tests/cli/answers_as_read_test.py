#!/usr/bin/env python3
"""kestrom-decode answers each VIN of its standard input as soon as it has read the VIN's line,
while the input stays open: through pipes, at a terminal and into a file. Each answer is awaited
for a bounded time, so that a program that holds its answers back until the end of the input
fails the case instead of hanging the test.

Usage: answers_as_read_test.py KESTROM_DECODE [ARGUMENT...]
where KESTROM_DECODE [ARGUMENT...] starts the program (for a cross-built one: wine and its path).
"""

import os
import pty
import re
import select
import subprocess
import sys
import tempfile
import termios
import time
import unittest

COMMAND = sys.argv[1:]
# Set for a Windows program under Wine, whose console takes the terminal over.
WINDOWS_CONSOLE = bool(os.environ.get("KESTROM_WINDOWS_CONSOLE"))
# Long enough for a slow start under Wine; only a program that waits for more input reaches it.
WAIT = 60

TABLE = b"[main]\r\nil_sekcji=2\r\ndlug_vin=3\r\n[sekcja_1]\r\nnazwa=Sekcja A\r\nX=Znaczenie X\r\n" \
    b"\xa3=Litera \xa3\r\n[sekcja_2]\r\ndlugosc=2\r\nnazwa=Sekcja B\r\nAB=Znaczenie AB\r\n"

FIRST = b"VIN:XAB (dlug.3 sek.2)\nSekcja A: Znaczenie X\nSekcja B: Znaczenie AB\n"
SECOND = b"\nVIN:\xc5\x81AB (dlug.3 sek.2)\nSekcja A: Litera \xc5\x81\nSekcja B: Znaczenie AB\n"
FIRST_JSON = b'{"vin": "XAB", "sections": [{"name": "Sekcja A", "slice": "X", "meaning": ' \
    b'"Znaczenie X"}, {"name": "Sekcja B", "slice": "AB", "meaning": "Znaczenie AB"}]}\n'


def shown_text(terminal_output):
    """The text of what a terminal was sent, without CRs and control sequences."""
    return re.sub(rb"\x1b\[[0-9;?]*[a-zA-Z]|\r", b"", terminal_output)


def wait_for_raw_mode(terminal):
    """Until Wine's console has taken the terminal out of its line mode, where a key typed
    earlier would reach it as the terminal's line discipline changed it."""
    deadline = time.monotonic() + WAIT
    while termios.tcgetattr(terminal)[3] & termios.ICANON and time.monotonic() < deadline:
        time.sleep(0.05)


def read_until(descriptor, wanted, seen_as=lambda output: output):
    """What the descriptor gives until `wanted` is in it (as `seen_as` shows it) or WAIT
    seconds have passed."""
    so_far = b""
    deadline = time.monotonic() + WAIT
    while wanted not in seen_as(so_far):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([descriptor], [], [], left)[0]:
            break
        try:
            piece = os.read(descriptor, 65536)
        except OSError:  # a terminal whose other side has closed
            break
        if not piece:
            break
        so_far += piece
    return so_far


def file_until(path, wanted):
    """The file's bytes once they hold `wanted`, or as they are after WAIT seconds."""
    deadline = time.monotonic() + WAIT
    while True:
        with open(path, "rb") as file:
            content = file.read()
        if wanted in content or time.monotonic() > deadline:
            return content
        time.sleep(0.05)


class AnswersAsRead(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        with open(os.path.join(self.folder.name, "kestrom.ini"), "wb") as table:
            table.write(TABLE)

    def tearDown(self):
        self.folder.cleanup()

    def start(self, arguments=(), **streams):
        program = subprocess.Popen(COMMAND + list(arguments), cwd=self.folder.name,
                                   stderr=subprocess.PIPE, **streams)
        self.addCleanup(self.stop, program)
        return program

    @staticmethod
    def stop(program):
        """Ends a program that a failed case left running, and closes its pipes."""
        if program.poll() is None:
            program.kill()
            program.wait()
        for stream in (program.stdin, program.stdout, program.stderr):
            if stream is not None:
                stream.close()

    def finish(self, program):
        """Its exit code, once its input has been closed."""
        try:
            program.wait(WAIT)
        except subprocess.TimeoutExpired:
            program.kill()
            program.wait()
            self.fail("kestrom-decode did not end at the end of its input")
        self.assertEqual(program.stderr.read(), b"")
        return program.returncode

    def test_pipes(self):
        for arguments, first in (((), FIRST), (("--json",), FIRST_JSON)):
            with self.subTest(arguments=arguments):
                program = self.start(arguments, stdin=subprocess.PIPE, stdout=subprocess.PIPE)
                program.stdin.write(b"xab\n")
                program.stdin.flush()
                answer = read_until(program.stdout.fileno(), first)
                self.assertEqual(answer, first, "answer to the first line, the input still open")
                program.stdin.write(b"\xc5\x82ab\r\n")
                program.stdin.close()
                rest = program.stdout.read()
                self.assertEqual(self.finish(program), 0)
                if not arguments:
                    self.assertEqual(rest, SECOND)

    def test_a_line_in_pieces_is_answered_when_it_is_whole(self):
        program = self.start(stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        program.stdin.write(b"xa")
        program.stdin.flush()
        program.stdin.write(b"b\n")
        program.stdin.flush()
        self.assertEqual(read_until(program.stdout.fileno(), FIRST), FIRST)
        program.stdin.close()
        self.assertEqual(program.stdout.read(), b"")
        self.assertEqual(self.finish(program), 0)

    def test_into_a_file(self):
        output_path = os.path.join(self.folder.name, "wynik.txt")
        with open(output_path, "wb") as output:
            program = self.start(stdin=subprocess.PIPE, stdout=output)
        program.stdin.write(b"xab\n")
        program.stdin.flush()
        self.assertEqual(file_until(output_path, FIRST), FIRST, "answer in the file, input open")
        program.stdin.close()
        self.assertEqual(self.finish(program), 0)
        with open(output_path, "rb") as output:
            self.assertEqual(output.read(), FIRST)

    def test_at_a_terminal(self):
        controller, terminal = pty.openpty()
        try:
            program = self.start(stdin=terminal, stdout=terminal)
            os.close(terminal)
            terminal = -1
            if WINDOWS_CONSOLE:
                wait_for_raw_mode(controller)
            os.write(controller, b"xab\r")  # Enter
            # The terminal echoes what is typed; its line ends and a console's control sequences
            # are not part of the text.
            seen = read_until(controller, FIRST, shown_text)
            self.assertIn(FIRST, shown_text(seen), "answer on the terminal, the input still open")
            # Wine's console drops Ctrl-Z, which ends the input in a Windows console: there the
            # program is left to the clean-up.
            if not WINDOWS_CONSOLE:
                os.write(controller, b"\x04")  # Ctrl-D: the end of the input
                self.assertEqual(self.finish(program), 0)
        finally:
            os.close(controller)
            if terminal >= 0:
                os.close(terminal)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
