"""What a Python user sees of the package: DecodeFailure as an IntEnum, the documentation and
signatures help() shows, and the keyword-only options."""

import enum
import inspect
import pydoc
import unittest

import numpy as np

import jt65chain as jc


class FailureIsAnInt(unittest.TestCase):
    def test_an_int_enum_equal_to_its_value(self):
        self.assertTrue(issubclass(jc.DecodeFailure, enum.IntEnum))
        self.assertEqual(jc.DecodeFailure.NONE, 0)
        self.assertEqual(jc.DecodeFailure.ROOT_COUNT, 5)
        self.assertEqual(jc.DecodeFailure(6), jc.DecodeFailure.NOT_A_CODE_WORD)

    def test_results_hold_the_enum(self):
        sent = jc.encode("CQ K1ABC FN42")
        heard = sent.channel.copy()
        heard[:26] = (heard[:26] + 1) % 64  # one more than the code corrects
        cases = (("decode", jc.decode(heard).failure),
                 ("rs_decode", jc.rs_decode(jc.from_tones(heard)).failure))
        for name, failure in cases:
            with self.subTest(name):
                self.assertIs(type(failure), jc.DecodeFailure)
                self.assertEqual(failure, jc.DecodeFailure.ROOT_COUNT)
        self.assertIs(jc.decode(sent.channel).failure, jc.DecodeFailure.NONE)

    def test_batch_failures_compare_with_the_enum(self):
        sent = jc.encode("CQ K1ABC FN42").channel
        beyond = sent.copy()
        beyond[:26] = (beyond[:26] + 1) % 64
        batch = jc.decode_many(np.stack([sent, beyond, sent]))
        np.testing.assert_array_equal(batch.failure == jc.DecodeFailure.ROOT_COUNT,
                                      [False, True, False])
        np.testing.assert_array_equal(batch.failure == jc.DecodeFailure.NONE,
                                      [True, False, True])

    def test_describe_takes_the_enum_or_its_int(self):
        for failure in jc.DecodeFailure:
            with self.subTest(failure=failure.name):
                self.assertEqual(jc.describe(failure), jc.describe(int(failure)))
        self.assertEqual(jc.describe(5), "more errors than the code can locate")
        with self.assertRaises(ValueError):
            jc.describe(8)


class Documentation(unittest.TestCase):
    def public(self):
        for name in jc.__all__:
            item = getattr(jc, name)
            if inspect.isfunction(item) or inspect.isbuiltin(item) or inspect.isclass(item):
                yield name, item

    def test_every_public_name_is_documented_with_real_types(self):
        for name, item in self.public():
            with self.subTest(name):
                page = pydoc.render_doc(item)
                self.assertTrue(item.__doc__ and item.__doc__.strip(), "no docstring")
                self.assertNotIn("handle", page)
                self.assertNotIn("_core", page)
                if inspect.isclass(item) and not issubclass(item, enum.Enum):
                    self.assertIn("Attributes\n", item.__doc__)
                if inspect.isfunction(item):
                    self.assertIn("Returns\n", item.__doc__)
                    self.assertIn("Parameters\n", item.__doc__)
                    self.assertIsNot(inspect.signature(item).return_annotation,
                                     inspect.Signature.empty)

    def test_signatures_name_the_types(self):
        cases = (
            (jc.pack, "pack(text: 'str') -> 'IntArray'"),
            (jc.slot_of, "slot_of(index: 'int') -> 'int'"),
            (jc.decode, "decode(symbols: 'ArrayLike', erasures: 'Optional[Sequence[int]]' = None, "
                        "*, codeword: 'bool' = False, trace: 'bool' = False) -> 'Reception'"),
        )
        for function, shown in cases:
            with self.subTest(function.__name__):
                self.assertEqual(function.__name__ + str(inspect.signature(function)), shown)

    def test_options_are_keyword_only(self):
        word = jc.encode("RRR").channel
        for call in (lambda: jc.decode(word, None, True),
                     lambda: jc.decode_many(word[None, :], None, True),
                     lambda: jc.simulate("errors", [1], "hard")):
            with self.assertRaises(TypeError):
                call()


if __name__ == "__main__":
    unittest.main()
