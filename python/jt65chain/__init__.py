"""The message coding chain of jt65chain for Python.

Text to twelve 6-bit symbols, the (63,12) Reed-Solomon code over GF(64), the interleaver and the
Gray code, and back; the receiver's decoders on tone powers; simulations of the whole chain.
Results hold NumPy arrays; ``as_dict()`` gives the JSON object jt65lab writes for the same
input (lists instead of arrays).
"""

from __future__ import annotations

import enum
from dataclasses import dataclass
from typing import Any, Callable, Dict, Iterable, List, Optional, Sequence, Tuple, Union

import numpy as np
from numpy.typing import ArrayLike, NDArray

from . import _core

__version__: str = _core.__version__

__all__ = [
    "DecodeFailure", "DecodedBatch", "DecodedWord", "EncodedBatch", "Reception",
    "SimulationInterrupted", "SpectrumReception", "Transmission", "code_index_in", "decode",
    "decode_many", "decode_spectrum", "deinterleave", "describe", "encode", "encode_many",
    "from_tones", "gray_decode", "gray_encode", "interleave", "pack", "points_array",
    "rs_decode", "rs_encode", "simulate", "slot_of", "spectrum", "to_tones", "unpack",
]

IntArray = NDArray[np.int64]


class DecodeFailure(enum.IntEnum):
    """Why a word was not decoded.

    An ``int``: it compares equal to its value, so it also tests the ``failure`` arrays of
    :func:`decode_many` (``batch.failure == DecodeFailure.ROOT_COUNT``).
    """

    NONE = 0  #: decoded
    SYMBOL_OUT_OF_RANGE = 1  #: a received symbol outside 0..63
    TOO_MANY_ERASURES = 2  #: more than 51 erasures
    ERASURE_OUT_OF_RANGE = 3  #: an erasure index outside 0..62
    DUPLICATE_ERASURE = 4  #: an erasure named twice
    ROOT_COUNT = 5  #: more errors than the code can locate
    NOT_A_CODE_WORD = 6  #: the corrected word is no code word
    NO_CODEC = 7  #: the codec could not be made


if {m.name: m.value for m in DecodeFailure} != {
        name: int(value) for name, value in _core.DecodeFailure.__members__.items()}:
    raise ImportError("jt65chain: DecodeFailure differs from the compiled module's")


def _failure(value: Any) -> DecodeFailure:
    return DecodeFailure(int(value))


def describe(failure: Union[DecodeFailure, int]) -> str:
    """Why a word was not decoded, in words.

    Parameters
    ----------
    failure : DecodeFailure or int
        A failure, as in ``Reception.failure`` or an entry of ``DecodedBatch.failure``.

    Returns
    -------
    str
        The reason, for example "more errors than the code can locate".

    Raises
    ------
    ValueError
        For an int that is no ``DecodeFailure``.
    """
    return _core.describe(_core.DecodeFailure(int(_failure(failure))))


def pack(text: str) -> IntArray:
    """Packs a message into its twelve 6-bit symbols.

    Parameters
    ----------
    text : str
        Up to 22 characters: two call signs and a locator or report, or free text.

    Returns
    -------
    numpy.ndarray of int64, shape (12,)

    Raises
    ------
    ValueError
        For a text longer than 22 characters.
    """
    return _core.pack(text)


def unpack(symbols: ArrayLike) -> str:
    """The text of twelve message symbols, as a receiver reads it.

    Parameters
    ----------
    symbols : array_like of int, shape (12,)
        Values 0..63.

    Returns
    -------
    str

    Raises
    ------
    TypeError, ValueError
        For a wrong type, shape or value.
    """
    return _core.unpack(symbols)


def rs_encode(message: ArrayLike) -> IntArray:
    """The Reed-Solomon code word of twelve message symbols, in channel order (parity first).

    Parameters
    ----------
    message : array_like of int, shape (12,)
        Values 0..63.

    Returns
    -------
    numpy.ndarray of int64, shape (63,)
    """
    return _core.rs_encode(message)


def interleave(word: ArrayLike) -> IntArray:
    """The 7 x 9 block interleaver: code word in channel order to slots.

    Parameters
    ----------
    word : array_like of int, shape (63,)

    Returns
    -------
    numpy.ndarray of int64, shape (63,)
    """
    return _core.interleave(word)


def deinterleave(slots: ArrayLike) -> IntArray:
    """The inverse of :func:`interleave`.

    Parameters
    ----------
    slots : array_like of int, shape (63,)

    Returns
    -------
    numpy.ndarray of int64, shape (63,)
    """
    return _core.deinterleave(slots)


def to_tones(word: ArrayLike) -> IntArray:
    """Interleaves and Gray-codes a code word: the 63 tones to send.

    Parameters
    ----------
    word : array_like of int, shape (63,)
        A code word in channel order.

    Returns
    -------
    numpy.ndarray of int64, shape (63,)
    """
    return _core.to_tones(word)


def from_tones(tones: ArrayLike) -> IntArray:
    """The inverse of :func:`to_tones`: Gray-decodes and de-interleaves received tones.

    Parameters
    ----------
    tones : array_like of int, shape (63,)

    Returns
    -------
    numpy.ndarray of int64, shape (63,)
    """
    return _core.from_tones(tones)


def gray_encode(values: ArrayLike) -> IntArray:
    """The Gray code of each value.

    Parameters
    ----------
    values : array_like of int, any shape
        Values 0..63.

    Returns
    -------
    numpy.ndarray of int64, the shape of values
    """
    return _core.gray_encode(values)


def gray_decode(tones: ArrayLike) -> IntArray:
    """The inverse of :func:`gray_encode`.

    Parameters
    ----------
    tones : array_like of int, any shape
        Values 0..63.

    Returns
    -------
    numpy.ndarray of int64, the shape of tones
    """
    return _core.gray_decode(tones)


def slot_of(index: int) -> int:
    """The slot (0..62) that carries code word index index (0..62).

    Parameters
    ----------
    index : int

    Returns
    -------
    int

    Raises
    ------
    ValueError
        For an index outside 0..62.
    """
    return _core.slot_of(index)


def code_index_in(slot: int) -> int:
    """The code word index (0..62) carried in slot slot (0..62); the inverse of :func:`slot_of`.

    Parameters
    ----------
    slot : int

    Returns
    -------
    int
    """
    return _core.code_index_in(slot)


def spectrum(message: str, snr: float, seed: int = 1, fading: Optional[str] = None,
             offset: Optional[float] = None, carrier: Optional[float] = None,
             noise_spread: Optional[float] = None) -> NDArray[np.float64]:
    """The tone powers a receiver measures for a message on a noisy channel.

    The same as ``jt65lab encode --spectrum`` with the same options.

    Parameters
    ----------
    message : str
    snr : float
        SNR in 2500 Hz, in dB.
    seed : int, optional
        Seed of the noise.
    fading : {"rayleigh"}, optional
    offset : float, optional
        The tone this many bins (0 ... 0.5) above its bin.
    carrier : float, optional
        A steady carrier this many dB above a bin's noise power.
    noise_spread : float, optional
        Each symbol's noise power spread by up to this many dB.

    Returns
    -------
    numpy.ndarray of float64, shape (63, 64)
        One row per symbol in transmitted order, one column per tone.
    """
    return _core.spectrum(message, snr, seed, fading, offset, carrier, noise_spread)


@dataclass(frozen=True)
class Transmission:
    """A message through every stage of the transmit chain, as ``jt65lab encode`` shows it.

    Attributes
    ----------
    message : str
        The message as packed: upper-cased, white space collapsed.
    kind : str
        "structured" or "free_text".
    nc1, nc2, ng : int
        The three field values (28, 28 and 16 bits).
    packed : numpy.ndarray of int64, shape (12,)
        The twelve message symbols.
    codeword : numpy.ndarray of int64, shape (63,)
        The code word in channel order, parity first.
    channel : numpy.ndarray of int64, shape (63,)
        The 63 tones sent: interleaved and Gray coded.
    unpacked : str
        What a receiver reads back.
    cq_number : int or None
        The number of a "CQ nnn" first field.
    note : str or None
        What a receiver does not get back, if anything (jt65lab's note).
    """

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
    """A received word carried back through the decoder and the unpacker.

    Attributes
    ----------
    result : int
        Symbols located and corrected, or -1 when not decoded.
    corrected : list of int
        The located positions, as indices into the input as given, ascending.
    packed : numpy.ndarray of int64, shape (12,)
        The message symbols handed back (as received on a failure).
    kind, unpacked : str
        As in :class:`Transmission`.
    cq_number : int or None
    failure : DecodeFailure
    trace : dict or None
        Every step of the decoder, when asked for (the "trace" of ``jt65lab decode --json``).
    """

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
        """Whether the word was decoded."""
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
    """The channel code's decode of one word in channel order.

    Attributes
    ----------
    message : numpy.ndarray of int64, shape (12,)
    corrected : list of int
        Code word indices, ascending.
    failure : DecodeFailure
    """

    message: IntArray
    corrected: List[int]  # code word indices, ascending
    failure: DecodeFailure

    @property
    def ok(self) -> bool:
        """Whether the word was decoded."""
        return self.failure == DecodeFailure.NONE


@dataclass(frozen=True)
class SpectrumReception:
    """What a receiver decoder made of a word's tone powers.

    Attributes
    ----------
    result : int
        Tones of the decoded word that were not the strongest, or -1.
    signal : bool
        False when no tone stands out: nothing was decoded.
    corrected : list of int
    packed : numpy.ndarray of int64 or None
        None without a signal; likewise kind and unpacked.
    kind, unpacked : str or None
    decoder : str
    metric : float or None
        The best candidate's metric, five decimals; None when no decode succeeded.
    decodes : int
        The decodes tried.
    """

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
        """Whether the word was decoded."""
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
    """Many messages encoded: one row per message.

    Attributes
    ----------
    packed : numpy.ndarray of int64, shape (N, 12)
    codeword : numpy.ndarray of int64, shape (N, 63)
    channel : numpy.ndarray of int64, shape (N, 63)
    """

    packed: IntArray  # (N, 12)
    codeword: IntArray  # (N, 63)
    channel: IntArray  # (N, 63)


@dataclass(frozen=True)
class DecodedBatch:
    """Many words decoded: one entry per word.

    Attributes
    ----------
    result : numpy.ndarray of int64, shape (N,)
        Symbols corrected, -1 when not decoded.
    failure : numpy.ndarray of int64, shape (N,)
        The DecodeFailure values, which compare equal to them.
    packed : numpy.ndarray of int64, shape (N, 12)
    unpacked : list of str or None
        The texts, unless ``texts=False``.
    """

    result: IntArray  # (N,): symbols corrected, -1 when not decoded
    failure: IntArray  # (N,): the DecodeFailure values
    packed: IntArray  # (N, 12)
    unpacked: Optional[List[str]]  # the texts, unless texts=False

    @property
    def ok(self) -> NDArray[np.bool_]:
        """Whether each word was decoded."""
        return self.result >= 0


class SimulationInterrupted(KeyboardInterrupt):
    """Ctrl+C ended a simulation.

    Attributes
    ----------
    result : dict
        The points finished so far, the last one possibly partial (marked
        ``"partial": True``).
    """

    def __init__(self, result: Dict[str, Any]) -> None:
        super().__init__("simulation interrupted; the points finished so far are in .result")
        self.result = result


def encode(text: str) -> Transmission:
    """Packs, encodes, interleaves and Gray-codes a message.

    Parameters
    ----------
    text : str
        Up to 22 characters.

    Returns
    -------
    Transmission
        The message after every stage, as ``jt65lab encode`` shows it.

    Raises
    ------
    ValueError
        For a text longer than 22 characters.
    """
    return Transmission(**_core.encode(text))


def decode(symbols: ArrayLike, erasures: Optional[Sequence[int]] = None, *,
           codeword: bool = False, trace: bool = False) -> Reception:
    """Decodes 63 received tones back to text, as ``jt65lab decode`` does.

    Parameters
    ----------
    symbols : array_like of int, shape (63,)
        The received tones, or with ``codeword=True`` the code word in channel order.
    erasures : sequence of int, optional
        Input indices declared unreliable; e errors and f erasures are corrected while
        2e + f <= 51.
    codeword : bool, keyword-only
        Take the code word instead of the tones.
    trace : bool, keyword-only
        Record every step of the decoder in ``Reception.trace``.

    Returns
    -------
    Reception

    Raises
    ------
    TypeError, ValueError
        For a wrong type, shape or value (a tone outside 0..63, an erasure named twice).
    """
    r = _core.decode(symbols, erasures, codeword, trace)
    r["failure"] = _failure(r["failure"])
    return Reception(**r)


def rs_decode(word: ArrayLike, erasures: Optional[Sequence[int]] = None) -> DecodedWord:
    """The channel code's errors-and-erasures decoder on a word in channel order.

    Parameters
    ----------
    word : array_like of int, shape (63,)
    erasures : sequence of int, optional
        Code word indices declared unreliable.

    Returns
    -------
    DecodedWord
    """
    r = _core.rs_decode(word, erasures)
    r["failure"] = _failure(r["failure"])
    return DecodedWord(**r)


def encode_many(texts: Iterable[str]) -> EncodedBatch:
    """:func:`encode` for many messages at once, in C++ without the GIL.

    Parameters
    ----------
    texts : iterable of str

    Returns
    -------
    EncodedBatch
        Arrays of shape (N, 12) and (N, 63), one row per message.
    """
    return EncodedBatch(**_core.encode_many(texts))


def decode_many(words: ArrayLike, erasures: Optional[Sequence[int]] = None, *,
                codeword: bool = False, texts: bool = True) -> DecodedBatch:
    """:func:`decode` for many words at once, in C++ without the GIL.

    Parameters
    ----------
    words : array_like of int, shape (N, 63)
    erasures : sequence of int, optional
        The same erasures for every word.
    codeword : bool, keyword-only
        The rows are code words in channel order instead of tones.
    texts : bool, keyword-only
        False leaves out the unpacked texts, the slow part.

    Returns
    -------
    DecodedBatch
        ``failure`` holds DecodeFailure values as ints.
    """
    return DecodedBatch(**_core.decode_many(words, erasures, codeword, texts))


def decode_spectrum(powers: ArrayLike, decoder: str = "soft:10000",
                    seed: int = 1) -> SpectrumReception:
    """Decodes a word's tone powers with a receiver decoder, as ``jt65lab decode --spectrum``.

    Parameters
    ----------
    powers : array_like of float, shape (63, 64)
        One row per symbol in transmitted order.
    decoder : str
        "hard", "erasures:F", "sweep", "soft:T[:S]" or "quick:T[:S]".
    seed : int
        Seed of the soft search's sets.

    Returns
    -------
    SpectrumReception
    """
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

    Parameters
    ----------
    channel : str
        "errors", "zeros", "ser", "snr", "esn0", "ebn0" or "noise" (which takes no points).
    points : array_like of float, optional
        The channel's points.
    decoders, trials, seed, erasures, failures, shard, message, fading, offset, carrier, noise_spread
        Keyword-only: jt65lab's options of the same names.
    threads : int, optional
        None uses every core; the counts do not depend on it.
    progress : callable, optional
        Called a few times a second with a dict of the point and the trials done.

    Returns
    -------
    dict
        The JSON object; its "command" is the jt65lab command line that gives the same counts.

    Raises
    ------
    SimulationInterrupted
        On Ctrl+C (a KeyboardInterrupt), carrying the points finished so far.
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
    """The points of a simulation result as a NumPy structured array.

    Parameters
    ----------
    result : dict
        What :func:`simulate` returns, or a ``jt65lab simulate --json`` object.

    Returns
    -------
    numpy.ndarray
        One row per point and decoder. A missing real value is NaN, a missing count -1, a
        missing decoder "hard".
    """
    missing = {"f": float("nan"), "i": -1, "U": "hard", "b": False}
    rows = []
    for p in result["points"]:
        row = []
        for name, kind in _POINT_FIELDS:
            value = p.get(name)
            row.append(missing[np.dtype(kind).kind] if value is None else value)
        rows.append(tuple(row))
    return np.array(rows, dtype=_POINT_FIELDS)
