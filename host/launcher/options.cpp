// SPDX-License-Identifier: MIT
#include "host/launcher/options.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstring>
#include <functional>
#include <string_view>

namespace host {
namespace {

// Turns the launcher's arguments into a LaunchOptions, or throws UsageError at the first one that
// does not fit. Parser walks the arguments from left to right, looks each option up in the OPTIONS
// table and calls the entry's handler through a member pointer; the handlers check the value and
// store it. Drive settings are gathered first and joined to their drives after the last argument,
// so their order on the command line does not matter. The table also holds the help texts, which
// option_docs hands out, so a new option needs one entry and one handler.
template <class T>
struct Named {
  std::string_view name;
  T value;
};

// Names are matched exactly, in lower case. The help text of --mouse spells the same list out by
// hand, so a new kind has to be added in both places.
constexpr std::array MOUSE_NAMES{
    Named<pc::MouseKind>{"any", pc::MouseKind::Any},
    Named<pc::MouseKind>{"none", pc::MouseKind::None},
    Named<pc::MouseKind>{"mousesystems-com1", pc::MouseKind::MouseSystemsCom1},
    Named<pc::MouseKind>{"microsoft-com1", pc::MouseKind::MicrosoftCom1},
    Named<pc::MouseKind>{"mousesystems-com2", pc::MouseKind::MouseSystemsCom2},
    Named<pc::MouseKind>{"microsoft-com2", pc::MouseKind::MicrosoftCom2},
    Named<pc::MouseKind>{"microsoft-bus", pc::MouseKind::MicrosoftBus},
    Named<pc::MouseKind>{"davong-com2", pc::MouseKind::DavongCom2},
};

// set_monitor's error message and the help text repeat these names; the three must agree.
constexpr std::array MONITOR_NAMES{
    Named<Monitor>{"white", Monitor::White},
    Named<Monitor>{"green", Monitor::Green},
    Named<Monitor>{"amber", Monitor::Amber},
};
// Repeated likewise in set_filter's message and in the help text of --filter.
constexpr std::array FILTER_NAMES{
    Named<Filter>{"sharp", Filter::Sharp},
    Named<Filter>{"nearest", Filter::Nearest},
    Named<Filter>{"smooth", Filter::Smooth},
};

// Gives nothing for an unknown name, so that each caller can word its own error.
template <class T, size_t N>
std::optional<T> find_named(const std::array<Named<T>, N>& table, std::string_view name) {
  for (const Named<T>& entry : table)
    if (entry.name == name) return entry.value;
  return std::nullopt;
}

// Being noreturn, it lets the callers use a value right after the check, such as *kind in
// set_mouse, without another branch.
[[noreturn]] void usage(const std::string& what) { throw UsageError(what); }

// Takes exactly one letter and gives it in upper case: "d" becomes 'D', while "D:" is refused for
// its second character. The casts matter because the cctype functions are undefined for negative
// char values.
char drive_letter(std::string_view text, std::string_view option) {
  if (text.size() != 1 || !std::isalpha(static_cast<unsigned char>(text[0])))
    usage(std::string(option) + ": '" + std::string(text) + "' is not a drive letter A..Z");
  return char(std::toupper(static_cast<unsigned char>(text[0])));
}

// Reads a plain decimal number from low to high, both included. from_chars takes no leading space
// or plus sign and reports overflow through ec; comparing `end` with the end of the text refuses
// trailing characters, so "8x" fails although 8 could be read.
uint64_t number(std::string_view text, uint64_t low, uint64_t high, std::string_view option) {
  uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < low ||
      value > high)
    usage(std::string(option) + ": '" + std::string(text) + "' is not a number from " +
          std::to_string(low) + " to " + std::to_string(high));
  return value;
}

// Splits "L=VALUE".
std::pair<char, std::string_view> letter_and_value(std::string_view text, std::string_view option) {
  // Splits at the first '=', so a folder name may hold others: "D=a=b" gives D and "a=b". An empty
  // value is refused here, an empty letter by drive_letter.
  const size_t eq = text.find('=');
  if (eq == std::string_view::npos || eq + 1 == text.size())
    usage(std::string(option) + " wants L=VALUE, not '" + std::string(text) + "'");
  // The value is a view into the argument, so handlers copy what they keep.
  return {drive_letter(text.substr(0, eq), option), text.substr(eq + 1)};
}

// Holds the state of one parse. It is meant for a single call of parse, since the settings
// gathered in it are not cleared.
class Parser {
 public:
  // Starts with drive C on the current folder, its letter coming from DriveOption's default. That
  // is why C is present whatever the options say.
  explicit Parser(const std::filesystem::path& current_folder) {
    DriveOption c;
    c.folder = current_folder;
    drives_.push_back(c);
  }

  // Options and commands may be mixed: "DIR --scale 2" runs DIR and sets the scale. After "--"
  // everything is a command, even if it starts with a dash.
  LaunchOptions parse(const std::vector<std::string>& args) {
    bool options_done = false;
    for (size_t i = 0; i < args.size(); ++i) {
      const std::string& arg = args[i];
      // The test for an empty argument must precede arg[0] != '-', and makes an empty argument a
      // command. A lone "-" goes on to option(), which does not know it.
      if (options_done || arg.empty() || arg[0] != '-') {
        out_.commands.push_back(arg);
        continue;
      }
      if (arg == "--") {
        options_done = true;
        continue;
      }
      // `i` goes by reference because an option may use up the next argument as its value.
      option(arg, args, i);
    }
    // Must wait until all arguments are read, since --readonly D may stand before --drive D=DIR.
    apply_drive_settings();
    // No letter occurs twice, because drive() reuses an existing entry, so the order is fully
    // determined.
    std::sort(drives_.begin(), drives_.end(),
              [](const DriveOption& a, const DriveOption& b) { return a.letter < b.letter; });
    out_.drives = drives_;
    // With no command given, the PC runs "vellomatic" as its one DOS command line.
    if (out_.commands.empty()) out_.commands.push_back("vellomatic");
    return out_;
  }

 private:
  using Handler = void (Parser::*)(std::string_view value);
  struct Option {
    OptionDoc doc;
    Handler handler;
  };

 public:
  static std::vector<OptionDoc> docs();

 private:
  static const Option OPTIONS[];

  // Handles one option and moves `i` on if its value is the next argument.
  void option(const std::string& arg, const std::vector<std::string>& args, size_t& i);

  void set_help(std::string_view) { out_.help = true; }
  void set_version(std::string_view) { out_.version = true; }
  void set_script(std::string_view v) {
    if (v.empty()) usage("--script needs a file");
    out_.script = std::filesystem::path(v);
  }
  void add_drive(std::string_view v) {
    const auto [letter, value] = letter_and_value(v, "--drive");
    // given_ holds the letters named by --drive, not the C set up by the constructor. So one
    // --drive C=DIR replaces the current folder, and a second is an error.
    if (std::count(given_.begin(), given_.end(), letter))
      usage(std::string("--drive: drive ") + letter + ": is given twice");
    given_ += letter;
    DriveOption& d = drive(letter, true);
    // A host folder that is really called notready can be given as ./notready.
    if (value == "notready") {
      d.folder.reset();
    } else {
      d.folder = std::filesystem::path(value);
    }
  }
  // Repeating a letter does no harm; the flag is just set again.
  void add_readonly(std::string_view v) { readonly_ += drive_letter(v, "--readonly"); }
  void add_disk_size(std::string_view v) {
    const auto [letter, value] = letter_and_value(v, "--disk-size");
    // Sizes are applied in the order given, so for one letter the last counts.
    sizes_.push_back({letter, number(value, 0, MAX_DISK_BYTES, "--disk-size")});
  }
  // The last --printer counts: a file, cups, cups:NAME or auto.
  void set_printer(std::string_view v) {
    if (v.empty()) usage("--printer needs a file, cups, cups:NAME or auto");
    // The three choices are cleared first, so at most one is set afterwards, which the launcher
    // relies on when it picks a printer.
    out_.printer_file.reset();
    out_.cups_destination.reset();
    out_.printer_auto = false;
    // The fixed words are tested before the file case. A file named auto or cups needs a path,
    // such as ./cups.
    if (v == "auto") {
      out_.printer_auto = true;
    } else if (v == "cups") {
      // The empty string stands for the default destination. cups_name refuses an empty name, so
      // "cups:" is an error and cannot turn into the default by accident.
      out_.cups_destination = "";
    } else if (v.rfind("cups:", 0) == 0) {
      out_.cups_destination = cups_name(v.substr(5));
    } else {
      out_.printer_file = std::filesystem::path(v);
    }
  }
  // CUPS names its destinations with up to 127 printable characters other
  // than the space, "/", "\\", "#", "?" and quotes.
  static std::string cups_name(std::string_view name) {
    const bool fits = !name.empty() && name.size() <= 127 &&
                      std::all_of(name.begin(), name.end(), [](char c) {
                        const auto u = static_cast<unsigned char>(c);
                        // The range test comes first for a reason: strchr also finds the closing
                        // zero of its string, but a zero character has already failed u > 0x20.
                        return u > 0x20 && u < 0x7F && !std::strchr("/\\#?'\"", c);
                      });
    if (!fits) usage("--printer cups:NAME: '" + std::string(name) + "' is not a CUPS destination's name");
    return std::string(name);
  }
  void set_printer_model(std::string_view v) {
    const auto model = printer::model_from_name(v);
    if (!model)
      usage("--printer-model: '" + std::string(v) + "' is not " + std::string(printer::model_names()));
    out_.printer_model = *model;
  }
  void set_printer_status(pc::PrinterStatus s) {
    // The same status twice is accepted; just the mix of the two is refused.
    if (out_.printer_status != pc::PrinterStatus::Ready && out_.printer_status != s)
      usage("--printer-offline and --printer-no-paper exclude each other");
    out_.printer_status = s;
  }
  void set_offline(std::string_view) { set_printer_status(pc::PrinterStatus::OffLine); }
  void set_no_paper(std::string_view) { set_printer_status(pc::PrinterStatus::OutOfPaper); }
  void set_mouse(std::string_view v) {
    const auto kind = find_named(MOUSE_NAMES, v);
    if (!kind) usage("--mouse: unknown kind '" + std::string(v) + "'");
    out_.mouse = *kind;
  }
  void set_monitor(std::string_view v) {
    const auto monitor = find_named(MONITOR_NAMES, v);
    if (!monitor) usage("--monitor: '" + std::string(v) + "' is not white, green or amber");
    out_.monitor = *monitor;
  }
  void set_filter(std::string_view v) {
    const auto filter = find_named(FILTER_NAMES, v);
    if (!filter) usage("--filter: '" + std::string(v) + "' is not sharp, nearest or smooth");
    out_.filter = *filter;
  }
  void set_scale(std::string_view v) {
    // MAX_SCALE bounds the value to 8, so the conversion to int loses nothing.
    out_.scale = int(number(v, 1, MAX_SCALE, "--scale"));
  }
  void set_fonts(std::string_view v) {
    if (v.empty()) usage("--fonts needs a folder");
    out_.fonts = std::filesystem::path(v);
  }

  // Finds the drive of a letter. If it is missing, it is added when `create` is set, else it is a
  // usage error. The reference points into drives_ and holds until the next drive is added, so
  // callers use it at once.
  DriveOption& drive(char letter, bool create) {
    for (DriveOption& d : drives_)
      if (d.letter == letter) return d;
    if (!create) usage(std::string("drive ") + letter + ": is not given with --drive");
    DriveOption d;
    d.letter = letter;
    drives_.push_back(d);
    return drives_.back();
  }

  // --readonly and --disk-size may come before or after the --drive they
  // refer to.
  void apply_drive_settings() {
    // With create false, a setting for a drive nobody gave is an error and makes no empty drive. C
    // passes without a --drive.
    for (char letter : readonly_) drive(letter, false).read_only = true;
    for (const auto& [letter, bytes] : sizes_) drive(letter, false).capacity = bytes;
  }

  LaunchOptions out_;
  std::vector<DriveOption> drives_;
  std::string given_;
  std::string readonly_;
  std::vector<std::pair<char, uint64_t>> sizes_;
};

// The one table of the launcher's options: what the parser reads and what
// --help and the manual page say of each.
const Parser::Option Parser::OPTIONS[] = {
    {{"--script", "FILE",
      "no window: the keyboard and the mouse come from FILE, in virtual time, and the PC's "
      "console output is echoed on standard output"},
     &Parser::set_script},
    {{"--drive", "L=DIR",
      "drive L is the host folder DIR (C: is the current folder unless given); L=notready is a "
      "drive with no disk in it; repeatable"},
     &Parser::add_drive},
    {{"--readonly", "L", "drive L is write-protected: its files are read-only, writes are refused"},
     &Parser::add_readonly},
    {{"--disk-size", "L=BYTES", "drive L holds at most BYTES bytes (0 to 2147483648)"},
     &Parser::add_disk_size},
    {{"--fonts", "DIR",
      "the folder of the shipped fonts, a read-only drive (F: unless taken); by default the "
      "fonts installed beside the program, else those of the source tree"},
     &Parser::set_fonts},
    {{"--printer", "OUT",
      "what LPT1 prints goes to OUT: a file, by its extension (FILE.pdf one page per sheet, FILE.png "
      "FILE-1.png, FILE-2.png, ..., any other name the raw bytes); cups, each printout a job for the "
      "default CUPS destination; cups:NAME, for the destination NAME; auto, the default CUPS "
      "destination when there is one, else a PDF per printout in the home folder"},
     &Parser::set_printer},
    {{"--printer-model", "M", "the printer on LPT1: ibm, epson-960, epson-1920 (default) or gemini-10x"},
     &Parser::set_printer_model},
    {{"--printer-offline", "", "the printer is off line"}, &Parser::set_offline},
    {{"--printer-no-paper", "", "the printer is out of paper"}, &Parser::set_no_paper},
    {{"--mouse", "KIND",
      "any (default), none, mousesystems-com1, microsoft-com1, mousesystems-com2, "
      "microsoft-com2, microsoft-bus, davong-com2"},
     &Parser::set_mouse},
    {{"--monitor", "COLOUR", "the window's phosphor: white (default), green or amber"},
     &Parser::set_monitor},
    {{"--scale", "N",
      "a window of exactly 640N x 480N pixels, N from 1 to 8 (less when the display is "
      "smaller); without it the window is 4:3 and about nine tenths of the display's usable "
      "height"},
     &Parser::set_scale},
    {{"--filter", "F",
      "how dots become pixels: sharp (default: solid blocks, edges blended by one pixel), "
      "nearest (whole multiples only) or smooth"},
     &Parser::set_filter},
    {{"--help", "", "prints this summary and exits"}, &Parser::set_help},
    {{"--version", "", "prints the version and exits"}, &Parser::set_version},
};

// Copies the entries in table order, which thus fixes the order of the help. It is a member
// because Option and OPTIONS are private.
std::vector<OptionDoc> Parser::docs() {
  std::vector<OptionDoc> out;
  for (const Option& o : OPTIONS) out.push_back(o.doc);
  return out;
}

void Parser::option(const std::string& arg, const std::vector<std::string>& args, size_t& i) {
  const size_t eq = arg.find('=');
  // Without '=', eq is npos and substr takes the whole argument. Names must match in full:
  // abbreviations such as --scal are unknown.
  const std::string_view name = std::string_view(arg).substr(0, eq);
  for (const Option& o : OPTIONS) {
    if (name != o.doc.name) continue;
    if (o.doc.value.empty()) {
      // Even an empty value is refused here, so "--help=" is an error.
      if (eq != std::string::npos) usage(std::string(name) + " takes no value");
      (this->*o.handler)({});
    } else if (eq != std::string::npos) {
      (this->*o.handler)(std::string_view(arg).substr(eq + 1));
    } else {
      // The next argument is taken whatever it looks like: in "--script --help" the file is named
      // "--help". Moving `i` on keeps parse from reading the value again as a command.
      if (i + 1 >= args.size()) usage(std::string(name) + " needs a value");
      (this->*o.handler)(args[++i]);
    }
    return;
  }
  usage("unknown option '" + arg + "'");
}

}  // namespace

LaunchOptions parse_options(const std::vector<std::string>& args,
                            const std::filesystem::path& current_folder) {
  return Parser(current_folder).parse(args);
}

std::vector<OptionDoc> option_docs() { return Parser::docs(); }

}  // namespace host
