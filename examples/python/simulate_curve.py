#!/usr/bin/env python3
"""Word error rate against SNR for two decoders, from a small simulation.

Runs as a script (``simulate_curve.py [OUTPUT_DIR] [--trials N]``) or cell by cell in an editor
that knows ``# %%`` cells. The picture goes to a scratch folder unless OUTPUT_DIR is given
(``make pictures`` gives docs/). Needs the jt65chain module (``pip install .``, or
PYTHONPATH=build/python in the build tree) and Matplotlib.
"""

# %% Settings: where the picture goes and how many words per point.
import argparse
import pathlib
import tempfile

import matplotlib

if __name__ == "__main__" and matplotlib.get_backend().lower() not in ("agg", "svg", "pdf"):
    matplotlib.use("Agg")  # a script writes the picture; it opens no window
import matplotlib.pyplot as plt
import numpy as np

import jt65chain as jc

parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
parser.add_argument("output", nargs="?", help="folder for word_error_curve.png (default: a new "
                    "scratch folder)")
parser.add_argument("--trials", type=int, default=1000, help="words per point (default 1000)")
args, _ = parser.parse_known_args()
if args.output is None:
    output = pathlib.Path(tempfile.mkdtemp(prefix="jt65chain-curve-"))
else:
    output = pathlib.Path(args.output)
    output.mkdir(parents=True, exist_ok=True)

# %% The simulation: both decoders see the same received words at every point.
snr_points = np.arange(-26.0, -21.49, 0.5)
result = jc.simulate("snr", snr_points, decoders=["hard", "soft:1000"], trials=args.trials,
                     seed=1)
points = jc.points_array(result)
print(" ".join(result["command"]))

# %% A table of what was counted.
print(f"{'decoder':>10} {'snr_db':>7} {'wer':>8} {'wer_low':>8} {'wer_high':>8}")
for p in points:
    print(f"{p['decoder']:>10} {p['x']:7.1f} {p['wer']:8.4f} {p['wer_low']:8.4f} "
          f"{p['wer_high']:8.4f}")

# %% The curve: each decoder's points with their 95 % intervals, the theory of a decoder that
# corrects exactly 25 errors as a line. A point without failures is left out (log axis).
fig, ax = plt.subplots(figsize=(6.4, 4.2))
for name, marker in (("hard", "o"), ("soft:1000", "s")):
    series = points[(points["decoder"] == name) & (points["wer"] > 0)]
    low = series["wer"] - series["wer_low"]
    high = series["wer_high"] - series["wer"]
    ax.errorbar(series["x"], series["wer"], yerr=[low, high], marker=marker, capsize=3,
                label=name)
theory = points[points["decoder"] == "hard"]
ax.plot(theory["x"], theory["theory"], "k:", label="theory, 25 errors corrected")
ax.set_yscale("log")
ax.set_ylim(1e-3, 1.5)
ax.set_xlabel("SNR in 2500 Hz (dB)")
ax.set_ylabel("word error rate")
ax.set_title(f"{args.trials} words per point")
ax.grid(True, which="both", alpha=0.3)
ax.legend()
fig.tight_layout()

# %% The picture.
picture = output / "word_error_curve.png"
fig.savefig(picture, dpi=100)
print(f"wrote {picture}")
