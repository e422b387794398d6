#!/usr/bin/env python3
"""Doxygen's input filter: the headers' plain // comments read as documentation.

A run of // lines right before a declaration documents it, and a // after a member on its
line documents that member. Other comments (a file's opening lines before #pragma once, notes
before a blank line) stay plain. Line numbers do not change.
"""

import re
import sys

TRAILING = re.compile(r"^(\s*[^/\s].*?[;,{])(\s+)//(?!/)\s?")


def filtered(lines):
    out = list(lines)
    i = 0
    while i < len(out):
        if re.match(r"^\s*//(?!/)", out[i]):
            start = i
            while i < len(out) and re.match(r"^\s*//(?!/)", out[i]):
                i += 1
            following = out[i].strip() if i < len(out) else ""
            if following and not following.startswith(("#", "}", "namespace", "//")):
                for k in range(start, i):
                    out[k] = re.sub(r"^(\s*)//\s?", r"\1/// ", out[k], count=1)
                    # A backslash in prose (\xNN) is no command.
                    out[k] = re.sub(r"(?<![\\`'\"])\\(?=[a-zA-Z])", r"\\\\", out[k])
            continue
        out[i] = TRAILING.sub(r"\1\2///< ", out[i])
        i += 1
    return out


if __name__ == "__main__":
    with open(sys.argv[1], encoding="utf-8") as source:
        sys.stdout.write("".join(filtered(source.readlines())))
