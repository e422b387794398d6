// SPDX-License-Identifier: MIT
// The place where an add-on prefix or suffix would be put back on a call sign.
#pragma once

// Leaves text unchanged: affixes are not carried by the message word, so there is nothing to
// put back. Kept as the unpacker's named step; not part of the library's interface.
void apply_affix(int k, char text[13]) noexcept;
