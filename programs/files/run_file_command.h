// SPDX-License-Identifier: MIT
#pragma once
// The loads and saves as the disk menus and the direct keys start them, by
// load_kind and save_kind.

namespace vellomatic {

void run_load();
void run_save();

void save_icon_file();
void load_icon_file();

}  // namespace vellomatic
