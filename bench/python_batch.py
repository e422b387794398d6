#!/usr/bin/env python3
"""Words per second of the Python module's batch calls on one thread: encode_many on messages,
decode_many on clean words and on words with 20 symbol errors, with and without the texts.

    PYTHONPATH=build-bench/python /usr/bin/python3 bench/python_batch.py [WORDS]
"""

import sys
import time

import numpy as np

import jt65chain as jc


def best_rate(call, words, repeats=5):
    """Words per second of the fastest of a few runs (the others met a busy machine)."""
    best = float("inf")
    for _ in range(repeats):
        start = time.perf_counter()
        call()
        best = min(best, time.perf_counter() - start)
    return words / best


def main():
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 100_000
    rng = np.random.default_rng(1)
    # Random twelve-symbol messages unpacked to text: every kind of message, as a sender types it.
    texts = [jc.unpack(m) for m in rng.integers(0, 64, (1000, 12))]
    texts = [t if t.strip() else "RRR" for t in texts]
    messages = (texts * (n // len(texts) + 1))[:n]
    clean = jc.encode_many(messages).channel
    damaged = clean.copy()
    for row in damaged:
        slots = rng.choice(63, 20, replace=False)
        row[slots] = (row[slots] + rng.integers(1, 64, 20)) % 64

    print(f"{n} words, one thread, best of 5")
    for name, call in [
        ("encode_many", lambda: jc.encode_many(messages)),
        ("decode_many clean", lambda: jc.decode_many(clean)),
        ("decode_many clean, texts=False", lambda: jc.decode_many(clean, texts=False)),
        ("decode_many 20 errors", lambda: jc.decode_many(damaged)),
        ("decode_many 20 errors, texts=False", lambda: jc.decode_many(damaged, texts=False)),
    ]:
        print(f"{name:36} {best_rate(call, n):12,.0f} words/s")


if __name__ == "__main__":
    main()
