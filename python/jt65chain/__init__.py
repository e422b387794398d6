"""The message coding chain of jt65chain for Python.

Text to twelve 6-bit symbols, the (63,12) Reed-Solomon code over GF(64), the interleaver and the
Gray code, and back; the receiver's decoders on tone powers; simulations of the whole chain.
Results hold NumPy arrays; ``as_dict()`` gives the JSON object jt65lab writes for the same
input (lists instead of arrays).
"""

from __future__ import annotations

from dataclasses import dataclass
from typing import Any, Callable, Dict, Iterable, List, Optional, Sequence, Tuple, Union

import numpy as np
from numpy.typing import ArrayLike, NDArray

from . import _core
from ._core import (
    DecodeFailure,
    code_index_in,
    deinterleave,
    describe,
    from_tones,
    gray_decode,
    gray_encode,
    interleave,
    pack,
    rs_encode,
    slot_of,
    spectrum,
    to_tones,
    unpack,
)

__version__: str = _core.__version__

__all__ = [
    "DecodeFailure", "DecodedBatch", "DecodedWord", "EncodedBatch", "Reception",
    "SimulationInterrupted", "SpectrumReception", "Transmission", "code_index_in", "decode",
    "decode_many", "decode_spectrum", "deinterleave", "describe", "encode", "encode_many",
    "from_tones", "gray_decode", "gray_encode", "interleave", "pack", "points_array",
    "rs_decode", "rs_encode", "simulate", "slot_of", "spectrum", "to_tones", "unpack",
]

IntArray = NDArray[np.int64]


@dataclass(frozen=True)
class Transmission:
    """A message through every stage of the transmit chain."""

    message: str  # as packed: upper-cased, white space collapsed
    kind: str  # "structured" or "free_text"
    nc1: int
    nc2: int
    ng: int
    packed: IntArray  # the twelve message symbols
    codeword: IntArray  # channel order, parity first
    channel: IntArray  # interleaved and Gray-coded: the 63 tones sent
    unpacked: str  # what a receiver reads back
    cq_number: Optional[int]  # the number of a "CQ nnn" first field
    note: Optional[str]  # what the receiver does not get back, if anything

    def as_dict(self) -> Dict[str, Any]:
        """The object ``jt65lab encode --json`` writes."""
        return {
            "message": self.message, "kind": self.kind, "nc1": self.nc1, "nc2": self.nc2,
            "ng": self.ng, "packed": self.packed.tolist(), "codeword": self.codeword.tolist(),
            "channel": self.channel.tolist(), "unpacked": self.unpacked,
        }


@dataclass(frozen=True)
class Reception:
    """A received word carried back through the decoder and the unpacker."""

    result: int  # symbols located and corrected, or -1 when not decoded
    corrected: List[int]  # indices into the input as given, ascending
    packed: IntArray  # the message symbols handed back (as received on a failure)
    kind: str
    unpacked: str
    cq_number: Optional[int]
    failure: DecodeFailure
    trace: Optional[Dict[str, Any]]  # every step of the decoder, when asked for

    @property
    def ok(self) -> bool:
        return self.failure == DecodeFailure.NONE

    @property
    def reason(self) -> str:
        """Why the word was not decoded, in words ("" when it was)."""
        return "" if self.ok else describe(self.failure)

    def as_dict(self) -> Dict[str, Any]:
        """The object ``jt65lab decode --json`` (with ``--trace``) writes."""
        out: Dict[str, Any] = {
            "result": self.result, "corrected": list(self.corrected),
            "packed": self.packed.tolist(), "kind": self.kind, "unpacked": self.unpacked,
        }
        if self.trace is not None:
            out["trace"] = self.trace
        return out


@dataclass(frozen=True)
class DecodedWord:
    """The channel code's decode of one word (channel order)."""

    message: IntArray
    corrected: List[int]  # code word indices, ascending
    failure: DecodeFailure

    @property
    def ok(self) -> bool:
        return self.failure == DecodeFailure.NONE


@dataclass(frozen=True)
class SpectrumReception:
    """What a receiver decoder made of a word's tone powers."""

    result: int  # tones of the decoded word that were not the strongest, or -1
    signal: bool  # False: no tone stands out, nothing was decoded
    corrected: List[int]
    packed: Optional[IntArray]  # None without a signal
    kind: Optional[str]
    unpacked: Optional[str]
    decoder: str
    metric: Optional[float]  # five decimals; None when no decode succeeded
    decodes: int

    @property
    def ok(self) -> bool:
        return self.result >= 0

    def as_dict(self) -> Dict[str, Any]:
        """The object ``jt65lab decode --spectrum --json`` writes."""
        if not self.signal or self.packed is None:
            return {"result": self.result, "signal": False, "decoder": self.decoder,
                    "metric": self.metric, "decodes": self.decodes}
        return {
            "result": self.result, "signal": True, "corrected": list(self.corrected),
            "packed": self.packed.tolist(), "kind": self.kind, "unpacked": self.unpacked,
            "decoder": self.decoder, "metric": self.metric, "decodes": self.decodes,
        }


@dataclass(frozen=True)
class EncodedBatch:
    """Many messages encoded: one row per message."""

    packed: IntArray  # (N, 12)
    codeword: IntArray  # (N, 63)
    channel: IntArray  # (N, 63)


@dataclass(frozen=True)
class DecodedBatch:
    """Many words decoded: one entry per word."""

    result: IntArray  # (N,): symbols corrected, -1 when not decoded
    failure: IntArray  # (N,): the DecodeFailure values
    packed: IntArray  # (N, 12)
    unpacked: Optional[List[str]]  # the texts, unless texts=False

    @property
    def ok(self) -> NDArray[np.bool_]:
        return self.result >= 0


class SimulationInterrupted(KeyboardInterrupt):
    """Ctrl+C ended a simulation; ``result`` holds the points finished so far, the last one
    possibly partial (marked ``"partial": True``)."""

    def __init__(self, result: Dict[str, Any]) -> None:
        super().__init__("simulation interrupted; the points finished so far are in .result")
        self.result = result


def encode(text: str) -> Transmission:
    """Packs, encodes, interleaves and Gray-codes a message of up to 22 characters."""
    return Transmission(**_core.encode(text))


def decode(symbols: ArrayLike, erasures: Optional[Sequence[int]] = None, *,
           codeword: bool = False, trace: bool = False) -> Reception:
    """Decodes 63 received tones (or, with codeword=True, the code word in channel order) with
    the erasures named by input index; trace=True records every step of the decoder."""
    return Reception(**_core.decode(symbols, erasures, codeword, trace))


def rs_decode(word: ArrayLike, erasures: Optional[Sequence[int]] = None) -> DecodedWord:
    """The channel code's errors-and-erasures decoder on a word in channel order."""
    return DecodedWord(**_core.rs_decode(word, erasures))


def encode_many(texts: Iterable[str]) -> EncodedBatch:
    """encode for many messages at once, in C++ without the GIL."""
    return EncodedBatch(**_core.encode_many(texts))


def decode_many(words: ArrayLike, erasures: Optional[Sequence[int]] = None, *,
                codeword: bool = False, texts: bool = True) -> DecodedBatch:
    """decode for an (N, 63) array of words at once, in C++ without the GIL; the same erasures
    apply to every word. texts=False leaves out the unpacked texts, the slow part."""
    return DecodedBatch(**_core.decode_many(words, erasures, codeword, texts))


def decode_spectrum(powers: ArrayLike, decoder: str = "soft:10000",
                    seed: int = 1) -> SpectrumReception:
    """Decodes a word's (63, 64) tone powers (transmitted order) with a receiver decoder:
    "hard", "erasures:F", "sweep", "soft:T[:S]" or "quick:T[:S]"; seed drives the soft search."""
    r = _core.decode_spectrum(powers, decoder, seed)
    if not r["signal"]:
        r.update(corrected=[], packed=None, kind=None, unpacked=None)
    return SpectrumReception(**r)


def simulate(channel: str, points: Optional[ArrayLike] = None, *,
             decoders: Union[None, str, Sequence[str]] = None, trials: int = 10000,
             seed: int = 1, threads: Optional[int] = None, erasures: int = 0,
             failures: Optional[int] = None, shard: Optional[Tuple[int, int]] = None,
             message: Optional[str] = None, fading: Optional[str] = None,
             offset: Optional[float] = None, carrier: Optional[float] = None,
             noise_spread: Optional[float] = None,
             progress: Optional[Callable[[Dict[str, Any]], None]] = None) -> Dict[str, Any]:
    """Runs a simulation as ``jt65lab simulate --json`` does and returns its object.

    channel is "errors", "zeros", "ser", "snr", "esn0", "ebn0" or "noise" (which takes no
    points). threads=None uses every core; the counts do not depend on it. "command" holds the
    jt65lab command line that gives the same result. progress, if given, is called a few times
    a second with the point and the trials done. Ctrl+C raises SimulationInterrupted (a
    KeyboardInterrupt) carrying the points finished so far.
    """
    result, error = _core.simulate(
        channel, points, decoders, trials, seed, threads, erasures, failures, shard, message,
        fading, offset, carrier, noise_spread, progress)
    if error is None:
        return result
    if isinstance(error, KeyboardInterrupt):
        raise SimulationInterrupted(result) from None
    raise error


_POINT_FIELDS = [
    ("x", "f8"), ("decoder", "U32"), ("trials", "i8"), ("decoded", "i8"), ("failed", "i8"),
    ("wrong", "i8"), ("wer", "f8"), ("wer_low", "f8"), ("wer_high", "f8"), ("theory", "f8"),
    ("symbol_errors", "i8"), ("ser", "f8"), ("bit_errors", "i8"), ("ber", "f8"),
    ("ml_lower_words", "i8"), ("ml_lower", "f8"), ("words_per_second", "f8"), ("partial", "?"),
]


def points_array(result: Dict[str, Any]) -> np.ndarray:
    """The points of a simulation result as a NumPy structured array, one row per point and
    decoder. A missing real value is NaN, a missing count -1, a missing decoder "hard"."""
    missing = {"f": float("nan"), "i": -1, "U": "hard", "b": False}
    rows = []
    for p in result["points"]:
        row = []
        for name, kind in _POINT_FIELDS:
            value = p.get(name)
            row.append(missing[np.dtype(kind).kind] if value is None else value)
        rows.append(tuple(row))
    return np.array(rows, dtype=_POINT_FIELDS)
