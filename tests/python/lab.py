"""Running the jt65lab program beside the module: its output is what the module must match."""

import json
import os
import subprocess
from typing import Any, List, Optional, Tuple

LAB = os.environ.get("JT65LAB", "")


def run(args: List[str], stdin: Optional[str] = None) -> Tuple[int, str, str]:
    """jt65lab's exit status, standard output and standard error."""
    if not LAB:
        raise RuntimeError("JT65LAB names no jt65lab program")
    done = subprocess.run([LAB, *args], input=stdin, capture_output=True, text=True, check=False,
                          timeout=300)
    return done.returncode, done.stdout, done.stderr


def json_of(args: List[str], stdin: Optional[str] = None) -> Any:
    status, out, err = run(args, stdin)
    if status not in (0, 1):
        raise AssertionError(f"jt65lab {' '.join(args)} exited {status}: {err}")
    return json.loads(out)


def words(values) -> str:
    return " ".join(str(int(v)) for v in values)
