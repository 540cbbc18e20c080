// SPDX-License-Identifier: MIT
#pragma once
// The launcher's command line, checked where it enters:
//
//   vellomatic [OPTIONS] [COMMAND ...]
//
// Every value is validated here (letters, numbers and their ranges, names
// of kinds); folders and files are checked by the launcher when it boots.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/window/picture/filter.h"
#include "host/window/picture/monitor.h"
#include "pc/devices/mouse.h"
#include "pc/devices/printer.h"
#include "printer/model.h"

namespace host {

struct DriveOption {
  char letter = 'C';
  std::optional<std::filesystem::path> folder;  // none: not ready
  bool read_only = false;
  std::optional<uint64_t> capacity;
};

struct LaunchOptions {
  bool help = false;
  bool version = false;
  std::optional<std::filesystem::path> script;
  std::vector<DriveOption> drives;  // in letter order; C always present
  std::optional<std::filesystem::path> printer_file;
  std::optional<std::string> cups_destination;  // --printer cups[:NAME]; empty: the default one
  bool printer_auto = false;                     // --printer auto
  pc::PrinterStatus printer_status = pc::PrinterStatus::Ready;
  printer::Model printer_model = printer::DEFAULT_MODEL;
  pc::MouseKind mouse = pc::MouseKind::Any;
  Monitor monitor = Monitor::White;
  int scale = 0;  // 0: as large as suits the display, else exactly 640N x 480N
  Filter filter = Filter::Sharp;
  std::optional<std::filesystem::path> fonts;  // none: the default folder
  std::vector<std::string> commands;           // DOS command lines, in order
};

inline constexpr int MAX_SCALE = 8;
inline constexpr uint64_t MAX_DISK_BYTES = uint64_t(1) << 31;

// A command line that cannot be used; the launcher prints it and exits 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// `args` without the program name. `current_folder` is drive C's folder
// unless --drive C=DIR says otherwise.
LaunchOptions parse_options(const std::vector<std::string>& args,
                            const std::filesystem::path& current_folder);

// What --help and the manual page say of one option: its name, the word
// for its value (empty when it takes none) and one sentence.
struct OptionDoc {
  std::string_view name;
  std::string_view value;
  std::string_view text;
};

// Every option the parser reads, in the order --help lists them.
std::vector<OptionDoc> option_docs();

// The --help text (host/launcher/help_text.cpp).
std::string usage_text();

}  // namespace host
