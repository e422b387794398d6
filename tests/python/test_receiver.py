"""Tone powers made and decoded through the module against jt65lab's encode --spectrum and
decode --spectrum on the same input."""

import unittest

import numpy as np

import jt65chain as jc
import lab


def lab_powers(args):
    status, out, err = lab.run(["encode", "--spectrum", *args])
    if status != 0:
        raise AssertionError(err)
    return np.array([[float(v) for v in line.replace(",", " ").split()]
                     for line in out.splitlines() if line.strip()])


def text_of(powers):
    # repr gives the shortest text that reads back as the same double.
    return "\n".join(" ".join(repr(float(v)) for v in row) for row in powers) + "\n"


class SpectrumMatchesLab(unittest.TestCase):
    CASES = [
        ("CQ K1ABC FN42", -22.0, 1, {}),
        ("RRR", -25.5, 12345678901234567890, {}),
        ("Q5ZKV QX2VM JO40", -20, 3, {"fading": "rayleigh"}),
        ("Q5ZKV QX2VM JO40", -21, 4, {"offset": 0.5, "carrier": 10.0, "noise_spread": 3.0}),
    ]

    def test_same_powers(self):
        for message, snr, seed, impairments in self.CASES:
            with self.subTest(message=message, snr=snr, **impairments):
                args = ["--snr", str(snr), "--seed", str(seed)]
                for name, value in impairments.items():
                    args += ["--" + name.replace("_", "-"), str(value)]
                expected = lab_powers(args + ["--", *message.split()])
                got = jc.spectrum(message, snr, seed, **impairments)
                self.assertEqual(got.shape, (63, 64))
                np.testing.assert_array_equal(got, expected)

    def test_seed_changes_the_noise(self):
        a = jc.spectrum("RRR", -20, seed=1)
        self.assertFalse(np.array_equal(a, jc.spectrum("RRR", -20, seed=2)))
        np.testing.assert_array_equal(a, jc.spectrum("RRR", -20, seed=1))


class DecodeSpectrumMatchesLab(unittest.TestCase):
    def check(self, powers, decoder, seed):
        args = ["decode", "--spectrum", "--json", "--decoder", decoder, "--seed", str(seed)]
        expected = lab.json_of(args, text_of(powers))
        got = jc.decode_spectrum(powers, decoder=decoder, seed=seed)
        self.assertEqual(got.as_dict(), expected)
        return got

    def test_decoders(self):
        # A clean word, one near the soft decoder's limit and one beyond every decoder.
        for snr in (-21.0, -24.5, -30.0):
            powers = jc.spectrum("CQ K1ABC FN42", snr, seed=5)
            for decoder in ("hard", "erasures:40", "sweep", "soft:300", "quick:300"):
                for seed in (1, 9):
                    with self.subTest(snr=snr, decoder=decoder, seed=seed):
                        self.check(powers, decoder, seed)

    def test_default_decoder_finds_the_message(self):
        got = self.check(jc.spectrum("CQ K1ABC FN42", -24.0, seed=2), "soft:10000", 1)
        self.assertTrue(got.ok)
        self.assertEqual(got.unpacked.split(), ["CQ", "K1ABC", "FN42"])

    def test_no_signal(self):
        got = self.check(np.ones((63, 64)), "soft:10000", 1)
        self.assertFalse(got.signal)
        self.assertFalse(got.ok)


if __name__ == "__main__":
    unittest.main()
