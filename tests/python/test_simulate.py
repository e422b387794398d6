"""Simulations through the module against jt65lab simulate --json, independent of the thread
count, and ended early by Ctrl+C with the finished points kept."""

import os
import signal
import subprocess
import sys
import textwrap
import threading
import time
import unittest

import numpy as np

import jt65chain as jc
import lab


def without_timing(result):
    """The result without what depends on the machine: the command and the rates."""
    out = {k: v for k, v in result.items() if k != "command"}
    out["points"] = [{k: v for k, v in p.items() if k != "words_per_second"}
                     for p in result["points"]]
    return out


class SimulateMatchesLab(unittest.TestCase):
    # Each run through the module and the jt65lab arguments written out for it, so that an
    # argument the module dropped or changed shows.
    RUNS = [
        (dict(channel="errors", points=[20, 25, 26, 30], trials=300, seed=3, erasures=2),
         ["--errors", "20,25,26,30", "--trials", "300", "--seed", "3", "--erasures", "2"]),
        (dict(channel="zeros", points=[25, 26], trials=200),
         ["--zeros", "25,26", "--trials", "200"]),
        (dict(channel="ser", points=[0.3, 0.35], trials=200, seed=9, failures=40),
         ["--ser", "0.3,0.35", "--trials", "200", "--seed", "9", "--failures", "40"]),
        (dict(channel="snr", points=[-23, -22.5], trials=256,
              decoders=["hard", "soft:50", "soft:50:2"], fading="rayleigh"),
         ["--snr", "-23,-22.5", "--trials", "256", "--decoder", "hard,soft:50,soft:50:2",
          "--fading", "rayleigh"]),
        (dict(channel="ebn0", points=[6.5], trials=200, message="CQ K1ABC FN42", shard=(1, 3)),
         ["--ebn0", "6.5", "--trials", "200", "--message", "CQ K1ABC FN42", "--shard", "1/3"]),
        (dict(channel="noise", trials=100, decoders="hard,sweep", carrier=6.0),
         ["--noise", "--trials", "100", "--decoder", "hard,sweep", "--carrier", "6"]),
    ]

    def test_same_result(self):
        for run, args in self.RUNS:
            with self.subTest(**{k: str(v) for k, v in run.items()}):
                got = jc.simulate(threads=2, **run)
                self.assertEqual(got["command"][:2], ["jt65lab", "simulate"])
                expected = lab.json_of(["simulate", *args, "--threads", "2", "--json"])
                self.assertEqual(without_timing(got), without_timing(expected))
                # The module's command gives jt65lab's result too.
                again = lab.json_of(got["command"][1:])
                self.assertEqual(without_timing(again), without_timing(expected))

    def test_threads_do_not_change_counts(self):
        run = dict(channel="snr", points=[-24, -23], trials=640, seed=5,
                   decoders=["hard", "erasures:40", "soft:100:2"])
        results = [without_timing(jc.simulate(threads=t, **run)) for t in (1, 2, 4)]
        self.assertEqual(results[0], results[1])
        self.assertEqual(results[0], results[2])

    def test_calls_from_several_python_threads(self):
        # The GIL is released while they run: two at once must not disturb each other.
        run = dict(channel="snr", points=[-23], trials=512, threads=1, decoders="hard,sweep")
        alone = {seed: without_timing(jc.simulate(seed=seed, **run)) for seed in (1, 2)}
        together = {}

        def work(seed):
            together[seed] = without_timing(jc.simulate(seed=seed, **run))
        workers = [threading.Thread(target=work, args=(seed,)) for seed in (1, 2)]
        for w in workers:
            w.start()
        for w in workers:
            w.join()
        self.assertEqual(together, alone)

    def test_points_array(self):
        result = jc.simulate("errors", [10, 30], trials=100, threads=1)
        points = jc.points_array(result)
        self.assertEqual(points.shape, (2,))
        np.testing.assert_array_equal(points["x"], [10, 30])
        # Ten errors are always corrected, thirty never are: the code corrects 25.
        self.assertEqual(points["decoded"].tolist(), [100, 0])
        self.assertEqual(points["decoder"].tolist(), ["hard", "hard"])
        np.testing.assert_array_equal(points["wer"], [0.0, 1.0])
        noise = jc.points_array(jc.simulate("noise", trials=64, threads=1))
        self.assertTrue(np.isnan(noise["x"][0]))
        # The maximum-likelihood bound only for a searching decoder on white noise.
        searched = jc.points_array(jc.simulate("snr", [-27], decoders=["hard", "soft:200"],
                                               trials=256, threads=1))
        self.assertEqual(searched["ml_lower_words"][0], -1)
        self.assertTrue(np.isnan(searched["ml_lower"][0]))
        self.assertGreater(searched["ml_lower_words"][1], 0)
        self.assertAlmostEqual(searched["ml_lower"][1], searched["ml_lower_words"][1] / 256)

    def test_progress_callback(self):
        seen = []
        # Seconds, where progress comes every quarter of one: soft:5000 spends its budget on most
        # words this far below its limit.
        jc.simulate("snr", [-26], decoders="soft:5000", trials=128, threads=1,
                    progress=seen.append)
        self.assertTrue(seen)
        self.assertEqual(seen[-1]["point_count"], 1)
        self.assertLessEqual(seen[-1]["trials_done"], 128)

    def test_error_in_progress_callback_ends_the_run(self):
        def fail(_):
            raise RuntimeError("from the callback")
        # Far more work than the quarter second before the first callback, however fast the
        # search: only the callback's error can end it soon.
        with self.assertRaisesRegex(RuntimeError, "from the callback"):
            jc.simulate("snr", [-26], decoders="soft:2000", trials=1_000_000, threads=1,
                        progress=fail)


class Interrupt(unittest.TestCase):
    def test_ctrl_c_keeps_the_finished_points(self):
        timer = threading.Timer(1.5, os.kill, (os.getpid(), signal.SIGINT))
        timer.start()
        try:
            with self.assertRaises(KeyboardInterrupt) as caught:
                # Far more than 1.5 s of work: the first point is cut short.
                jc.simulate("snr", [-21, -26], decoders="soft:100000", trials=1_000_000,
                            threads=2)
        finally:
            timer.cancel()
        self.assertIsInstance(caught.exception, jc.SimulationInterrupted)
        result = caught.exception.result
        self.assertGreaterEqual(len(result["points"]), 1)
        last = result["points"][-1]
        self.assertTrue(last["partial"])
        self.assertLess(last["trials"], 1_000_000)
        self.assertTrue(all(not p.get("partial") for p in result["points"][:-1]))


def interrupted_after(seconds, call):
    """Sends SIGINT after seconds and returns how long call took to raise KeyboardInterrupt."""
    timer = threading.Timer(seconds, os.kill, (os.getpid(), signal.SIGINT))
    start = time.monotonic()
    timer.start()
    try:
        call()
    except KeyboardInterrupt:
        return time.monotonic() - start
    finally:
        timer.cancel()
    raise AssertionError("the call ended without KeyboardInterrupt")


class InterruptLongCalls(unittest.TestCase):
    """Each call below has minutes of work; Ctrl+C must end it long before that. (How soon is
    measured, not asserted here: a loaded machine may be slow to deliver the signal.)"""

    def test_one_long_decode(self):
        powers = jc.spectrum("RRR", -30)
        took = interrupted_after(0.5, lambda: jc.decode_spectrum(
            powers, decoder="soft:10000000:12"))
        self.assertLess(took, 20)

    def test_many_words(self):
        words = np.tile(jc.encode("RRR").channel.astype(np.uint8), (1_000_000, 1))
        texts = ["CQ K1ABC FN42"] * 1_000_000
        for call in (lambda: jc.decode_many(words, texts=False), lambda: jc.encode_many(texts)):
            with self.subTest(call=call):
                self.assertLess(interrupted_after(0.5, call), 20)


class MachineRefuses(unittest.TestCase):
    def test_a_thread_that_cannot_start_is_a_runtime_error(self):
        # Under an address-space limit no thousand stacks fit: the run says so and Python goes on.
        script = textwrap.dedent("""
            import resource, jt65chain as jc
            resource.setrlimit(resource.RLIMIT_AS, (1 << 30, 1 << 30))
            try:
                jc.simulate("errors", [20], trials=100000, threads=1024)
            except RuntimeError as e:
                print(e)
        """)
        # One malloc arena: a thread that did start then finds the little memory it needs.
        env = dict(os.environ, OPENBLAS_NUM_THREADS="1", MALLOC_ARENA_MAX="1")
        done = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True,
                              env=env, check=False, timeout=300)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertRegex(done.stdout, r"^cannot start worker thread [0-9]+ of 1024: [A-Za-z ]+\n$")


if __name__ == "__main__":
    unittest.main()
