// SPDX-License-Identifier: MIT
#pragma once
// The interrupt-routine mechanism shared by both programs.

#include "programs/isr/chain_isr.h"
#include "programs/isr/dispatch_isr.h"
#include "programs/isr/find_isr.h"
#include "programs/isr/install_isr.h"
#include "programs/isr/isr_block.h"
#include "programs/isr/isr_runtime.h"
#include "programs/isr/vectors.h"
