// SPDX-License-Identifier: MIT
// Call sign field: a word (call sign, "CQ", "QRZ", "CQ nnn") to a 28-bit value and back.
#pragma once

// Drops an add-on prefix ("XX/CALL") or a one-character suffix ("CALL/P") in place; k is
// always set to 0 because affixes are not carried.
void strip_callsign_affix(char word[13], int* k) noexcept;

// Codes word (padded in place with blanks to six characters). On success text = 0 and nc is
// the field value; a word that is none of the codable forms gives text = -1 and nc untouched.
void pack_callsign(char word[13], int* nc, int* text) noexcept;

// Writes the six-character call sign (blank-padded) of nc < CALL_SPACE, and a NUL, to word.
void unpack_callsign(int nc, char word[13]) noexcept;
