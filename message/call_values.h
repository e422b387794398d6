// SPDX-License-Identifier: MIT
// Call sign field values above the plain call signs, shared by the packer and the unpacker.
#pragma once

#include "jt65/message/word.h"

namespace message_detail {

constexpr int CQ_VALUE = CALL_SPACE + 1;
constexpr int QRZ_VALUE = CALL_SPACE + 2;
constexpr int CQ_NUMBER_BASE = CALL_SPACE + 3;  // "CQ nnn" is CQ_NUMBER_BASE + nnn
constexpr int CQ_NUMBER_LAST = CQ_NUMBER_BASE + 999;

}  // namespace message_detail
