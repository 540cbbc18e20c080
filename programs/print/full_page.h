// SPDX-License-Identifier: MIT
#pragma once
// The steps of the full-page printout.

#include <cstdint>

namespace vellomatic {

inline constexpr int16_t PAGE_PASSES = 87;  // 87 passes of 8 rows: the 696 page rows

// The 8 page rows at pass_offset into pass_buffer; pass_offset moves on.
void build_page_pass();
// The page in the 960 qualities (Double V when double_v is on).
void print_page_960();
// The page in quadruple density (EPSON_1920 and IBM only).
void print_page_1920();
// After a page that was not aborted: 1/9-in feeds to the end of the sheet.
void end_of_page();

}  // namespace vellomatic
