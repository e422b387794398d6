"""The chain through the module against jt65lab on the same input, and each stage against its
inverse."""

import json
import unittest

import numpy as np

import jt65chain as jc
import lab

MESSAGES = [
    "Q5ZKV QX2VM JO40",
    "CQ 123 0Q8ZXW PM95",
    "RRR",
    "cq k1abc fn42",  # lower case: packed upper-cased
    "  CQ   K1ABC\tFN42 ",  # white space collapsed as jt65lab joins its words
    "THIS IS A LONG TEXT",  # free text beyond 13 characters
    "HELLO@WORLD",  # a character the code does not carry
    "K1ABC/P W9XYZ EM10",  # a suffix
    "KA1ABCD W9XYZ EM10",  # a seventh call-sign character
    "CQ DX K1ABC FN42",
]


class EncodeMatchesLab(unittest.TestCase):
    def test_encode_and_note(self):
        for text in MESSAGES:
            with self.subTest(text=text):
                status, out, err = lab.run(["encode", "--json", "--", *text.split()])
                self.assertEqual(status, 0, err)
                sent = jc.encode(text)
                self.assertEqual(sent.as_dict(), json.loads(out))
                note = err.removeprefix("jt65lab: note: ").rstrip("\n") or None
                self.assertEqual(sent.note, note)
                for array in (sent.packed, sent.codeword, sent.channel):
                    self.assertEqual(array.dtype, np.int64)

    def test_note_says_what_is_lost(self):
        # Free text keeps its first 13 characters, read back in the 22-character message field;
        # a standard message comes back word for word.
        self.assertEqual(jc.encode("THIS IS A LONG TEXT").note,
                         f'the receiver reads "{"THIS IS A LON".ljust(22)}": '
                         "free text carries only its first 13 characters")
        self.assertIsNone(jc.encode("CQ K1ABC FN42").note)
        self.assertEqual(jc.unpack(jc.pack("CQ K1ABC FN42")).split(), ["CQ", "K1ABC", "FN42"])

    def test_encode_many_rows_are_encode(self):
        batch = jc.encode_many(MESSAGES)
        self.assertEqual(batch.channel.shape, (len(MESSAGES), 63))
        for i, text in enumerate(MESSAGES):
            sent = jc.encode(text)
            np.testing.assert_array_equal(batch.packed[i], sent.packed)
            np.testing.assert_array_equal(batch.codeword[i], sent.codeword)
            np.testing.assert_array_equal(batch.channel[i], sent.channel)

    def test_empty_batch(self):
        self.assertEqual(jc.encode_many([]).channel.shape, (0, 63))
        self.assertEqual(jc.decode_many(np.zeros((0, 63), dtype=int)).result.shape, (0,))


def damaged(word, slots, value=0):
    word = np.array(word)
    word[list(slots)] = value
    return word


class DecodeMatchesLab(unittest.TestCase):
    def setUp(self):
        self.sent = jc.encode("Q5ZKV QX2VM JO40")

    def cases(self):
        tones, code = self.sent.channel, self.sent.codeword
        return [
            ("clean", tones, [], False),
            ("three zeros", damaged(tones, [0, 1, 62]), [], False),
            ("erasures right and wrong", damaged(tones, [5, 9]), [5, 30], False),
            ("25 errors", damaged(tones, range(25)), [], False),
            ("26 errors", damaged(tones, range(37, 63)), [], False),
            ("dead channel", np.zeros(63, dtype=int), [], False),
            ("codeword with an error", damaged(code, [60]), [3], True),
            ("codeword beyond the code", damaged(code, range(30)), [], True),
        ]

    def lab_args(self, erasures, codeword):
        args = ["decode", "--json"]
        if codeword:
            args.append("--codeword")
        if erasures:
            args += ["--erase", ",".join(map(str, erasures))]
        return args

    def test_decode_and_trace(self):
        for name, word, erasures, codeword in self.cases():
            for trace in (False, True):
                with self.subTest(name, trace=trace):
                    args = self.lab_args(erasures, codeword) + (["--trace"] if trace else [])
                    expected = lab.json_of(args, lab.words(word))
                    got = jc.decode(word, erasures or None, codeword=codeword, trace=trace)
                    self.assertEqual(got.as_dict(), expected)
                    self.assertEqual(got.ok, expected["result"] >= 0)
                    self.assertEqual(got.reason == "", got.ok)

    def test_decode_many_matches_decode(self):
        words = np.array([w for _, w, _, codeword in self.cases() if not codeword])
        for erasures in (None, [5, 30]):
            batch = jc.decode_many(words, erasures)
            for i, word in enumerate(words):
                one = jc.decode(word, erasures)
                self.assertEqual(batch.result[i], one.result)
                self.assertEqual(batch.failure[i], int(one.failure))
                np.testing.assert_array_equal(batch.packed[i], one.packed)
                self.assertEqual(batch.unpacked[i], one.unpacked)
        self.assertIsNone(jc.decode_many(words, texts=False).unpacked)

    def test_failure_reasons(self):
        tones = self.sent.channel.copy()
        tones[:26] = (tones[:26] + 1) % 64  # 26 wrong: one beyond the code
        beyond = jc.decode(tones)
        self.assertEqual(beyond.failure, jc.DecodeFailure.ROOT_COUNT)
        self.assertEqual(beyond.reason, "more errors than the code can locate")


class Stages(unittest.TestCase):
    def test_round_trips(self):
        rng = np.random.default_rng(7)
        for _ in range(50):
            message = rng.integers(0, 64, 12)
            code = jc.rs_encode(message)
            np.testing.assert_array_equal(code[51:], message)  # systematic, message last
            tones = jc.to_tones(code)
            np.testing.assert_array_equal(tones, jc.gray_encode(jc.interleave(code)))
            np.testing.assert_array_equal(jc.from_tones(tones), code)
            np.testing.assert_array_equal(jc.deinterleave(jc.interleave(code)), code)
            bad = code.copy()
            slots = rng.choice(63, 25, replace=False)
            bad[slots] ^= rng.integers(1, 64, 25)
            fixed = jc.rs_decode(bad)
            self.assertTrue(fixed.ok)
            np.testing.assert_array_equal(fixed.message, message)
            self.assertEqual(fixed.corrected, sorted(slots.tolist()))

    def test_pack_unpack(self):
        for text in MESSAGES:
            with self.subTest(text=text):
                sent = jc.encode(text)
                np.testing.assert_array_equal(jc.pack(text), sent.packed)
                self.assertEqual(jc.unpack(sent.packed), sent.unpacked)

    def test_gray_code(self):
        values = np.arange(64)
        tones = jc.gray_encode(values)
        # Neighbouring tones differ in one bit, and every tone is used once.
        self.assertEqual(sorted(tones.tolist()), list(range(64)))
        self.assertTrue(all(bin(int(a) ^ int(b)).count("1") == 1 for a, b in zip(tones, tones[1:])))
        np.testing.assert_array_equal(jc.gray_decode(tones), values)
        self.assertEqual(jc.gray_encode(values.reshape(8, 8)).shape, (8, 8))

    def test_slot_map(self):
        # The word written as nine rows of seven and read out by columns.
        for k in range(63):
            self.assertEqual(jc.slot_of(k), 9 * (k % 7) + k // 7)
            self.assertEqual(jc.code_index_in(jc.slot_of(k)), k)
        word = np.arange(63)
        slots = jc.interleave(word)
        for k in range(63):
            self.assertEqual(slots[jc.slot_of(k)], k)


if __name__ == "__main__":
    unittest.main()
