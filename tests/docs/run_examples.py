#!/usr/bin/env python3
"""Runs the examples of Markdown files and compares what they print with what the files show.

    run_examples.py --bin DIR [--python] FILE...

A ```console block holds commands, each on a line that starts with "$ " (a line ending in a
backslash goes on), and after each the output it prints, standard output and standard error
together. The commands of a file run in one scratch folder, by bash, with DIR first on PATH and
no standard input. A ```pycon block is a Python session (">>> " and "... " lines); the blocks of
a file are one session, run by this interpreter when --python is given and skipped otherwise.

In the shown output, a line that is only "..." stands for any number of lines, and "..." within
a line for any text. An HTML comment right before a block changes how it is checked:

    <!-- example: skip REASON -->          not run
    <!-- example: varies NAME... -->      NAME's value is not compared: a table column headed
                                           NAME, "NAME N" in a line, "NAME":N in JSON

Prints one line per failure with the file, the line and the difference, then
"N passed, N failed"; exits 1 when an example failed.
"""

from __future__ import annotations

import argparse
import difflib
import doctest
import os
import re
import subprocess
import sys
import tempfile
from dataclasses import dataclass, field
from pathlib import Path
from typing import List, Optional, Tuple

DIRECTIVE = re.compile(r"^<!--\s*example:\s*(\w+)\s*(.*?)\s*-->\s*$")


@dataclass
class Block:
    language: str
    line: int  # of the first line inside the fence, 1-based
    lines: List[str]
    skip: bool = False
    varies: List[str] = field(default_factory=list)


def blocks_of(text: str) -> List[Block]:
    lines = text.split("\n")
    found: List[Block] = []
    i = 0
    while i < len(lines):
        opening = re.match(r"^```(\w+)\s*$", lines[i])
        if not opening:
            if lines[i].startswith("```"):  # a fence of another kind: skip to its end
                i += 1
                while i < len(lines) and not lines[i].startswith("```"):
                    i += 1
            i += 1
            continue
        start = i + 1
        end = start
        while end < len(lines) and lines[end] != "```":
            end += 1
        if end == len(lines):
            raise SystemExit(f"line {i + 1}: a ```{opening.group(1)} block is not closed")
        block = Block(opening.group(1), start + 1, lines[start:end])
        before = i - 1
        while before >= 0 and lines[before].strip() == "":
            before -= 1
        directive = DIRECTIVE.match(lines[before]) if before >= 0 else None
        if directive:
            kind, rest = directive.groups()
            if kind == "skip":
                block.skip = True
            elif kind == "varies":
                block.varies = rest.split()
            else:
                raise SystemExit(f"line {before + 1}: unknown example directive '{kind}'")
        found.append(block)
        i = end + 1
    return found


@dataclass
class Command:
    line: int
    text: str
    expected: List[str]


def commands_of(block: Block) -> List[Command]:
    commands: List[Command] = []
    i = 0
    while i < len(block.lines):
        line = block.lines[i]
        if not line.startswith("$ "):
            if commands:
                commands[-1].expected.append(line)
                i += 1
                continue
            raise ValueError(f"line {block.line + i}: output before the first command")
        number = block.line + i
        text = line[2:]
        while text.endswith("\\") and i + 1 < len(block.lines):
            i += 1
            text = text[:-1] + "\n" + block.lines[i]
        commands.append(Command(number, text, []))
        i += 1
    return commands


def masked(lines: List[str], names: List[str]) -> List[str]:
    """The lines with the values of the named quantities replaced by <varies>."""
    out: List[str] = []
    column: Optional[Tuple[List[int], int]] = None
    for line in lines:
        fields = line.split()
        heads = [k for k, f in enumerate(fields) if f in names]
        if heads:
            column = (heads, len(fields))
        elif column and len(fields) == column[1]:
            for k in column[0]:
                fields[k] = "<varies>"
            line = " ".join(fields)
        for name in names:
            line = re.sub(rf"\b{re.escape(name)} \d+", f"{name} <varies>", line)
            line = re.sub(rf'"{re.escape(name)}":[-+0-9.eE]+', f'"{name}":<varies>', line)
        out.append(line)
    return out


def matches(expected: List[str], actual: List[str]) -> bool:
    pattern = ""
    for line in expected:
        if line.strip() == "...":
            pattern += r"(?:[^\n]*\n)*?"
        else:
            pattern += r"[^\n]*?".join(re.escape(part) for part in line.split("...")) + r"\n"
    return re.fullmatch(pattern, "".join(a + "\n" for a in actual), re.DOTALL) is not None


def trimmed(lines: List[str]) -> List[str]:
    lines = [line.rstrip() for line in lines]
    while lines and lines[-1] == "":
        lines.pop()
    return lines


def run_console(path: Path, block: Block, folder: Path, bin_dir: Path) -> List[str]:
    failures = []
    env = dict(os.environ, PATH=f"{bin_dir}{os.pathsep}{os.environ.get('PATH', '')}")
    for command in commands_of(block):
        done = subprocess.run(["bash", "-c", command.text], cwd=folder, env=env,
                              stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, timeout=600)
        actual = trimmed(done.stdout.decode("utf-8", "replace").split("\n"))
        expected = trimmed(command.expected)
        if block.varies:
            actual, expected = masked(actual, block.varies), masked(expected, block.varies)
        if not matches(expected, actual):
            diff = "\n".join(difflib.unified_diff(expected, actual, "shown", "printed",
                                                  lineterm=""))
            failures.append(f"{path}:{command.line}: $ {command.text}\n{diff}")
    return failures


def run_python(path: Path, blocks: List[Block]) -> List[str]:
    """The blocks as one session: each sees the names the ones before it made."""
    names: dict = {}
    report: List[str] = []
    runner = doctest.DocTestRunner(
        optionflags=doctest.ELLIPSIS | doctest.NORMALIZE_WHITESPACE, verbose=False)
    for block in blocks:
        if block.skip:
            continue
        test = doctest.DocTestParser().get_doctest("\n".join(block.lines), names, str(path),
                                                   str(path), block.line - 1)
        runner.run(test, out=report.append, clear_globs=False)
        names = test.globs  # a DocTest works on a copy
    if runner.failures:
        return [f"{path}: a Python example printed something else\n{''.join(report)}"]
    return []


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", required=True, type=Path, help="folder of the programs")
    parser.add_argument("--python", action="store_true", help="run the pycon blocks too")
    parser.add_argument("files", nargs="+", type=Path)
    args = parser.parse_args()

    passed = failed = 0
    for path in args.files:
        blocks = blocks_of(path.read_text(encoding="utf-8"))
        with tempfile.TemporaryDirectory(prefix="doc-examples-") as folder:
            for block in blocks:
                if block.language != "console" or block.skip:
                    continue
                failures = run_console(path, block, Path(folder), args.bin.resolve())
                for failure in failures:
                    print(f"FAILED {failure}\n")
                failed += len(failures)
                passed += len(commands_of(block)) - len(failures)
        sessions = [b for b in blocks if b.language == "pycon"]
        if sessions and args.python:
            failures = run_python(path, sessions)
            for failure in failures:
                print(f"FAILED {failure}")
            failed += len(failures)
            passed += 1 - len(failures)
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
