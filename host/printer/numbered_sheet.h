// SPDX-License-Identifier: MIT
#pragma once
// A sheet with its place on the paper: sheets are numbered from 1 down the
// fan-fold strip, the sheet in the printer one after the last that came out.

#include <cstddef>

#include "printer/sheet.h"

namespace host {

struct NumberedSheet {
  size_t number = 0;  // from 1, down the paper
  printer::Sheet sheet;
};

}  // namespace host
