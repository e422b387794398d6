// SPDX-License-Identifier: MIT
// Call sign field: a word (call sign, "CQ", "QRZ", "CQ nnn") to a 28-bit value and back.
#pragma once

// Drops an add-on prefix ("XX/CALL") or a one-character suffix ("CALL/P") in place; k is
// always set to 0 because affixes are not carried.
void strip_callsign_affix(char word[13], int* k) noexcept;

// Codes word (padded in place with blanks to six characters; a "3DA0" prefix is rewritten in
// place as "3D0"). On success text = 0 and nc is the field value; a word that is none of the
// codable forms gives text = -1 and nc untouched.
void pack_callsign(char word[13], int* nc, int* text) noexcept;

// Writes the call sign of nc and a NUL to word: six characters, blank-padded, or seven when a
// "3D0" prefix is put back as "3DA0". A value outside 0..CALL_SPACE-1 gives ".".
void unpack_callsign(int nc, char word[13]) noexcept;
