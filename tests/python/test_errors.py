"""Wrong arguments are a TypeError or a ValueError that names them, never a crash; arrays of any
layout and read-only ones are read as they are."""

import unittest

import numpy as np

import jt65chain as jc

WORD = jc.encode("RRR").channel
POWERS = jc.spectrum("RRR", -20)


class BadArguments(unittest.TestCase):
    CASES = [
        # (call, exception, words in the message)
        (lambda: jc.decode(WORD.astype(float)), TypeError, "'channel' must hold integers"),
        (lambda: jc.decode(WORD.astype(bool)), TypeError, "integers"),
        (lambda: jc.decode([str(v) for v in WORD]), TypeError, "integers"),
        (lambda: jc.decode(WORD[:62]), ValueError, "shape (63,)"),
        (lambda: jc.decode(WORD.reshape(7, 9)), ValueError, "shape (63,)"),
        (lambda: jc.decode(np.r_[WORD[:62], 64]), ValueError, "[62] = 64 is outside 0..63"),
        (lambda: jc.decode(np.r_[WORD[:62], -1]), ValueError, "outside 0..63"),
        (lambda: jc.decode(np.r_[WORD[:62], 2**40]), ValueError, "outside 0..63"),
        (lambda: jc.decode(WORD.astype(np.uint64) + np.uint64(2**63)), ValueError, "outside"),
        (lambda: jc.decode(WORD, [3, 3]), ValueError, "twice"),
        (lambda: jc.decode(WORD, [63]), ValueError, "outside 0..62"),
        (lambda: jc.decode(WORD, list(range(52))), ValueError, "at most 51"),
        (lambda: jc.decode(WORD, [1.5]), TypeError, "'erasures' must hold integers"),
        (lambda: jc.encode(""), ValueError, "no message"),
        (lambda: jc.encode(" \t "), ValueError, "no message"),
        (lambda: jc.encode("A" * 23), ValueError, "at most 22"),
        (lambda: jc.encode(5), TypeError, ""),
        (lambda: jc.encode_many(["RRR", 7]), TypeError, "str"),
        (lambda: jc.encode_many(["RRR", "B" * 30]), ValueError, "'texts[1]'"),
        (lambda: jc.decode_many(WORD), ValueError, "shape (N, 63)"),
        (lambda: jc.decode_many(np.full((2, 63), 64)), ValueError, "[0, 0] = 64"),
        (lambda: jc.decode_many([WORD, WORD[:10]]), ValueError, ""),
        (lambda: jc.unpack([1, 2, 3]), ValueError, "shape (12,)"),
        (lambda: jc.rs_encode(np.full(12, 64)), ValueError, "outside 0..63"),
        (lambda: jc.gray_encode([64]), ValueError, "outside 0..63"),
        (lambda: jc.slot_of(63), ValueError, "outside 0..62"),
        (lambda: jc.code_index_in(-1), ValueError, "outside 0..62"),
        (lambda: jc.decode_spectrum(POWERS[:62]), ValueError, "shape (63, 64)"),
        (lambda: jc.decode_spectrum(POWERS.astype(complex)), TypeError, "real numbers"),
        (lambda: jc.decode_spectrum(-POWERS), ValueError, "non-negative"),
        (lambda: jc.decode_spectrum(np.full((63, 64), np.nan)), ValueError, "nan"),
        (lambda: jc.decode_spectrum(np.full((63, 64), np.inf)), ValueError, "inf"),
        (lambda: jc.decode_spectrum(POWERS, decoder="soft:0"), ValueError, "not a decoder"),
        (lambda: jc.decode_spectrum(POWERS, seed=-1), ValueError, "0..18446744073709551615"),
        (lambda: jc.decode_spectrum(POWERS, seed=2**64), ValueError, "seed"),
        (lambda: jc.decode_spectrum(POWERS, seed=1.0), TypeError, "'seed' must be an int"),
        (lambda: jc.spectrum("RRR", 1001), ValueError, "-1000..1000"),
        (lambda: jc.spectrum("RRR", float("nan")), ValueError, "-1000..1000"),
        (lambda: jc.spectrum("RRR", "-20"), TypeError, "'snr' must be a number"),
        (lambda: jc.spectrum("RRR", -20, offset=0.6), ValueError, "'offset' must be"),
        (lambda: jc.spectrum("RRR", -20, fading="rician"), ValueError, "fading model"),
        (lambda: jc.simulate("bogus", [1]), ValueError, "not a channel"),
        (lambda: jc.simulate("errors"), ValueError, "'points'"),
        (lambda: jc.simulate("errors", [64]), ValueError, "not a point"),
        (lambda: jc.simulate("errors", [62], erasures=2), ValueError, "erasures"),
        (lambda: jc.simulate("zeros", [1], erasures=2), ValueError, "errors channel only"),
        (lambda: jc.simulate("ser", [1.5]), ValueError, "not a point"),
        (lambda: jc.simulate("noise", [1]), ValueError, "no points"),
        (lambda: jc.simulate("errors", [1], decoders="soft:10"), ValueError, "tone powers"),
        (lambda: jc.simulate("snr", [1], decoders="hard,hard"), ValueError, "twice"),
        (lambda: jc.simulate("snr", [1], decoders="fast"), ValueError, "not a decoder"),
        (lambda: jc.simulate("errors", [1], trials=0), ValueError, "'trials'"),
        (lambda: jc.simulate("errors", [1], trials=1.5), TypeError, "'trials' must be an int"),
        (lambda: jc.simulate("errors", [1], threads=0), ValueError, "'threads'"),
        (lambda: jc.simulate("errors", [1], shard=(3, 3)), ValueError, "shard index"),
        (lambda: jc.simulate("errors", [1], shard=(0, 2), failures=5), ValueError, "failures"),
        (lambda: jc.simulate("errors", [1], shard=3), TypeError, "'shard' must be a pair"),
        (lambda: jc.simulate("errors", [1], shard=("0", 2)), TypeError, "must be an int"),
        (lambda: jc.simulate("errors", [1], message=5), TypeError, "'message' must be a str"),
        (lambda: jc.simulate("errors", [1], message="A" * 23), ValueError, "at most 22"),
        (lambda: jc.simulate("errors", ["x"]), TypeError, "'points' must hold real numbers"),
        (lambda: jc.simulate("errors", []), ValueError, "not be empty"),
        (lambda: jc.simulate("errors", [[1, 2]]), ValueError, "shape (N,)"),
        (lambda: jc.simulate("snr", [float("nan")]), ValueError, "not a point"),
        (lambda: jc.simulate("errors", [1], fading="rayleigh"), ValueError, "this channel"),
        (lambda: jc.simulate("noise", offset=0.2), ValueError, "this channel"),
        # Texts that no UTF-8 holds, numbers beyond any C++ integer, values shown as given.
        (lambda: jc.encode("RR\udcff"), ValueError, "'text' holds a lone surrogate"),
        (lambda: jc.pack("RR\udcff"), ValueError, "'text' holds a lone surrogate"),
        (lambda: jc.encode_many(["RRR", "\udcff"]), ValueError, "'texts[1]' holds a lone"),
        (lambda: jc.spectrum("\udcff", -20), ValueError, "'message' holds a lone"),
        (lambda: jc.decode_spectrum(POWERS, decoder="\udcff"), ValueError, "'decoder' holds"),
        (lambda: jc.simulate("\udcff", [1]), ValueError, "'channel' holds a lone"),
        (lambda: jc.slot_of(2**70), ValueError, "'index' = 1180591620717411303424 is outside"),
        (lambda: jc.code_index_in(-2**70), ValueError, "is outside 0..62"),
        (lambda: jc.slot_of(1.0), TypeError, "'index' must be an int, not float"),
        (lambda: jc.simulate("snr", [-20, float("inf")]), ValueError, "[1] = inf is not a point"),
        (lambda: jc.simulate("snr", [float("nan")]), ValueError, "[0] = nan is not a point"),
        (lambda: jc.simulate("errors", [1] * 10001), ValueError, "at most 10000"),
        (lambda: jc.simulate("errors", [1], progress=5), TypeError, "'progress' must be callable"),
    ]

    def test_table(self):
        for i, (call, exception, words) in enumerate(self.CASES):
            with self.subTest(case=i, words=words):
                with self.assertRaises(exception) as caught:
                    call()
                self.assertIn(words, str(caught.exception))


class ArrayLayouts(unittest.TestCase):
    def test_strided_read_only_and_other_int_types(self):
        sent = jc.encode("Q5ZKV QX2VM JO40")
        wide = np.zeros((63, 2), dtype=np.int64)
        wide[:, 1] = sent.channel
        fortran = np.asfortranarray(np.stack([sent.channel, sent.channel]))
        frozen = sent.channel.copy()
        frozen.flags.writeable = False
        inputs = {
            "strided": wide[:, 1],
            "reversed twice": sent.channel[::-1][::-1],
            "read-only": frozen,
            "uint8": sent.channel.astype(np.uint8),
            "int16": sent.channel.astype(np.int16),
            "list": sent.channel.tolist(),
            "tuple": tuple(sent.channel.tolist()),
        }
        for name, word in inputs.items():
            with self.subTest(name):
                self.assertEqual(jc.decode(word).unpacked, sent.unpacked)
        batch = jc.decode_many(fortran)
        self.assertEqual(batch.unpacked, [sent.unpacked] * 2)
        np.testing.assert_array_equal(jc.decode_many(fortran[:, ::-1][:, ::-1]).result, [0, 0])

    def test_powers_of_any_layout(self):
        expected = jc.decode_spectrum(POWERS, decoder="hard").as_dict()
        frozen = POWERS.copy()
        frozen.flags.writeable = False
        transposed = np.ascontiguousarray(POWERS.T).T
        for name, powers in {"read-only": frozen, "F order": transposed,
                             "list": POWERS.tolist()}.items():
            with self.subTest(name):
                self.assertEqual(jc.decode_spectrum(powers, decoder="hard").as_dict(), expected)
        single = jc.decode_spectrum(POWERS.astype(np.float32), decoder="hard")
        self.assertEqual(single.unpacked, expected["unpacked"])
        whole = jc.decode_spectrum((POWERS * 1000).round().astype(np.int64), decoder="hard")
        self.assertEqual(whole.unpacked, jc.encode("RRR").unpacked)

    def test_inputs_are_not_changed(self):
        word = jc.encode("RRR").channel
        damaged = word.copy()
        damaged[:3] = 0
        before = damaged.copy()
        jc.decode(damaged)
        jc.decode_many(damaged[None, :])
        np.testing.assert_array_equal(damaged, before)


if __name__ == "__main__":
    unittest.main()
