// SPDX-License-Identifier: MIT
// Everything a program needs to carry messages through the chain and back.
#pragma once

#include "jt65/chain/chain.h"
#include "jt65/chain/loss_note.h"
#include "jt65/mapping/gray.h"
#include "jt65/mapping/interleave.h"
#include "jt65/message/fields.h"
#include "jt65/message/message.h"
#include "jt65/rs/code.h"
