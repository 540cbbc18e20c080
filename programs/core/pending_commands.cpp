#include "programs/core/pending_commands.h"

namespace vellomatic {

int16_t minidos_choice = 5;
int16_t load_kind = 1;
int16_t save_kind = 1;

void disk_menu() {}
void run_shifts_menu() {}
void print_menu() {}
void show_direct_commands() {}
void run_minidos() {}
void run_load() {}
void run_save() {}
void print_preview() {}
void printer_selection() {}

void reset_pending_commands() {
  minidos_choice = 5;
  load_kind = 1;
  save_kind = 1;
}

}  // namespace vellomatic
