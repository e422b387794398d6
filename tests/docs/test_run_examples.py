"""The example runner: it passes what the docs show, and fails on any drift from it.

Run by CTest with JT65_BIN, the folder of the programs, in the environment.
"""

import os
import re
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
RUNNER = HERE / "run_examples.py"
ROOT = HERE.parent.parent


def run(text: str, *extra: str):
    with tempfile.TemporaryDirectory() as folder:
        page = Path(folder) / "page.md"
        page.write_text(text, encoding="utf-8")
        done = subprocess.run([sys.executable, str(RUNNER), "--bin", os.environ["JT65_BIN"],
                               *extra, str(page)], capture_output=True, text=True, timeout=600)
    return done.returncode, done.stdout


ENCODE = """Some prose.

```console
$ jt65lab encode --symbols RRR | wc -w
63
$ jt65lab encode --json RRR
{"message":"RRR","kind":"free_text",...,"unpacked":"RRR                   "}
$ jt65lab decode 1 2 3; echo "exit $?"
jt65lab: decode: ...
exit 2
$ jt65lab encode CQ K1ABC FN42
message   CQ K1ABC FN42
...
received  "CQ  K1ABC  FN42"
```
"""

SIMULATE = """<!-- example: varies words/s threads -->
```console
$ jt65lab simulate --errors 25,26 --trials 100
# jt65lab simulate --errors 25,26 --trials 100
# channel errors, erasures 0, seed 1, trials 100, failures none, shard none
# threads 64, jt65lab ...
  errors   trials  decoded   failed    wrong        wer    wer_low   wer_high     theory       ser       ber   words/s
      25      100      100        0        0          0          0    0.03699          0    0.3968          0   1
      26      100        0      100        0          1     0.963          1          1    0.4127 ...   1
```
"""


class Runner(unittest.TestCase):
    def test_what_is_shown_passes(self):
        for name, page, commands in (("encode", ENCODE, 4), ("simulate", SIMULATE, 1)):
            with self.subTest(name):
                status, out = run(page)
                self.assertEqual(status, 0, out)
                self.assertIn(f"{commands} passed, 0 failed", out)

    def test_a_changed_output_fails_at_its_line(self):
        cases = (
            ("a changed line", ENCODE, "63\n", "64\n", 4),
            ("a line more", ENCODE, "63\n", "63\n0\n", 4),
            ("a changed count beside a varying column", SIMULATE, "100        0      100",
             "100        1       99", 3),
            ("a missing status line", ENCODE, "exit 2\n", "", 8),
            ("a line lost within the elided ones", ENCODE, 'received  "CQ', 'receivd  "CQ', 11),
        )
        for name, page, old, new, line in cases:
            with self.subTest(name):
                self.assertIn(old, page)
                status, out = run(page.replace(old, new, 1))
                self.assertEqual(status, 1, out)
                self.assertRegex(out, rf"page\.md:{line}: \$ ")
                self.assertIn("0 passed, 1 failed" if page is SIMULATE else "3 passed, 1 failed",
                              out)

    def test_skipped_blocks_and_other_languages_do_not_run(self):
        page = ("<!-- example: skip needs a cluster -->\n```console\n$ false\nnever\n```\n\n"
                "```sh\nfalse\n```\n")
        status, out = run(page)
        self.assertEqual(status, 0, out)
        self.assertIn("0 passed, 0 failed", out)

    def test_python_sessions(self):
        page = "```pycon\n>>> x = 6\n```\n\ntext\n\n```pycon\n>>> x * 7\n42\n```\n"
        self.assertEqual(run(page, "--python")[0], 0)
        status, out = run(page.replace("42", "43"), "--python")
        self.assertEqual(status, 1, out)
        self.assertIn("Expected:\n    43\nGot:\n    42", out)
        self.assertIn("line 8,", out)  # of the page, where "x * 7" is
        self.assertEqual(run(page.replace("42", "43"))[0], 0)  # not run without --python

    def test_the_readme_with_one_output_changed_fails(self):
        readme = (ROOT / "README.md").read_text(encoding="utf-8")
        changed = readme.replace("verdict   decoded, 3 symbols located and corrected",
                                 "verdict   decoded, 4 symbols located and corrected", 1)
        self.assertNotEqual(changed, readme)
        status, out = run(changed)
        self.assertEqual(status, 1, out)
        self.assertRegex(out, r"\+verdict   decoded, 3 symbols")
        self.assertRegex(out, r"(?m)^\d+ passed, 1 failed$")


if __name__ == "__main__":
    unittest.main()
