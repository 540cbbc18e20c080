// SPDX-License-Identifier: MIT
#include "host/launcher/launch.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>

#include "host/fonts_folder.h"
#include "host/launcher/options.h"
#include "host/launcher/printout_notice.h"
#include "host/printer/cups_destination.h"
#include "host/printer/printer_file.h"
#include "host/printer/printout_printer.h"
#include "host/script/player.h"
#include "host/session.h"
#include "host/window/window.h"

namespace host {
namespace {

// A failure found while booting, with the exit status it gives.
struct LaunchFailure {
  int status;
  std::string message;
};

// Gives the absolute form of a folder with symbolic links resolved, or a usage failure if it is
// missing or not a directory. The error_code overloads keep filesystem errors from throwing, so an
// unreadable path ends in the same message.
std::filesystem::path existing_folder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec))
    throw LaunchFailure{EXIT_USAGE, "no such folder: " + folder.string()};
  return std::filesystem::canonical(folder, ec);
}

// Drives keep the order of the options, by letter. Drive C is checked like the others even when no
// --drive names it, so a current folder that no longer exists stops the launch here.
std::vector<pc::dos::DriveConfig> drive_configs(const LaunchOptions& options) {
  std::vector<pc::dos::DriveConfig> drives;
  for (const DriveOption& d : options.drives) {
    pc::dos::DriveConfig c;
    c.letter = d.letter;
    if (d.folder) {
      c.folder = existing_folder(*d.folder);
    } else {
      // A drive without a folder stays in the list, so DOS knows the letter but finds no disk in
      // it.
      c.state = pc::dos::DriveState::NotReady;
    }
    c.read_only = d.read_only;
    c.capacity = d.capacity;
    drives.push_back(c);
  }
  return drives;
}

// The shipped fonts become a read-only drive that DOS searches for plain
// names, so the program finds its default fonts from any folder.
void add_fonts_drive(const LaunchOptions& options, const std::filesystem::path& executable,
                     pc::dos::DosConfig& dos) {
  std::optional<std::filesystem::path> folder;
  if (options.fonts) {
    folder = existing_folder(*options.fonts);
  } else {
    folder = default_fonts_folder(executable);
  }
  if (!folder) return;
  // The letters in use, as one string: drives C and F give "CF". This is why the drives must be in
  // `dos` before this function is called.
  std::string taken;
  for (const auto& d : dos.drives) taken += d.letter;
  const std::optional<char> letter = fonts_drive_letter(taken);
  if (!letter) {
    // Running out of letters is an error just when the user asked for a font folder. The default
    // fonts are a convenience, and the PC boots without them.
    if (options.fonts) throw LaunchFailure{EXIT_USAGE, "no drive letter is free for --fonts"};
    return;
  }
  pc::dos::DriveConfig fonts;
  fonts.letter = *letter;
  fonts.folder = *folder;
  fonts.read_only = true;
  dos.drives.push_back(fonts);
  // The search entry is the drive's root, such as "F:\".
  dos.append.push_back(std::string(1, *letter) + ":\\");
}

Script read_script(const std::filesystem::path& file) {
  try {
    return load_script(file);
  } catch (const ScriptError& e) {
    if (e.line() == 0) throw LaunchFailure{EXIT_USAGE, e.reason()};
    throw LaunchFailure{EXIT_USAGE,
                        file.string() + ":" + std::to_string(e.line()) + ": " + e.reason()};
  }
}

std::filesystem::path home_folder() {
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset: it would otherwise give a relative path, and printouts would
  // land in the current folder.
  if (!home || !*home) throw LaunchFailure{EXIT_USAGE, "HOME is not set: printouts have no folder to go to"};
  return home;
}

// Where printouts that CUPS did not take are kept: the user's data folder.
std::filesystem::path kept_printouts_folder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored, as the XDG rules ask. With /data the folder is
  // /data/vellomatic/printouts, and HOME is not needed at all.
  if (data && *data == '/') return std::filesystem::path(data) / "vellomatic" / "printouts";
  return home_folder() / ".local" / "share" / "vellomatic" / "printouts";
}

// One launch from checked options to exit status. It owns the printer, the player and the window,
// while the Session lives inside run() and borrows them, so it is gone before they are destroyed.
class Launch {
 public:
  // Keeps references to all four arguments, so they must outlive this object.
  Launch(const LaunchOptions& options, const std::filesystem::path& executable, std::ostream& out,
         std::ostream& err)
      : options_(options), executable_(executable), out_(out), err_(err) {}

  int run() {
    SessionOptions s;
    s.dos.drives = drive_configs(options_);
    // Comes after drive_configs because it picks a letter that those drives leave free.
    add_fonts_drive(options_, executable_, s.dos);
    s.mouse = options_.mouse;
    s.printer_status = options_.printer_status;
    // Everything the command line names is checked before anything is made:
    // a wrong script leaves the printer file as it was and opens no window.
    if (options_.script) player_ = std::make_unique<ScriptPlayer>(read_script(*options_.script));
    // The printer is opened before the window, so its callbacks may run while window_ is still
    // null. They look at window_ at each call instead of remembering it.
    open_printer(s);
    open_host(s);
    // Takes over the options, so whatever the session needs must be in `s` by now. host_ was set
    // by open_host.
    Session session(std::move(s), host_);
    // Files dropped on the window arrive on C:.
    if (window_)
      window_->on_drop([&session](const std::filesystem::path& file) {
        return transfer::bring_in_dropped(session.dos(), 'C', file);
      });
    const int status = run_commands(session);
    // The handler holds a reference to the local session, so it is removed before that session
    // goes away.
    if (window_) window_->on_drop({});
    return status;
  }

 private:
  // Without a printer option it returns early: printer_ and s.printer_output stay unset, and
  // run_commands has nothing to close.
  void open_printer(SessionOptions& s) {
    PrinterFile::FailureNote note = [this](const std::string& line) {
      err_ << "vellomatic: " << line << "; the printer reports an error until it can\n";
      if (window_) window_->notice(line);
    };
    if (options_.printer_file) {
      try {
        printer_ = open_printer_file(*options_.printer_file, options_.printer_model, std::move(note));
      } catch (const PrinterFileError& e) {
        throw LaunchFailure{EXIT_USAGE, e.what()};
      }
    } else if (options_.cups_destination || options_.printer_auto) {
      printer_ = open_printout_printer(printout_destination(), options_.printer_model, std::move(note));
    } else {
      return;
    }
    // Each sheet written is said in the window, where a desktop launch
    // shows it; headless runs have their scripts and files to tell them.
    // A printout sent is said headless too, with its job: nothing else
    // tells where it went.
    printer_->on_sheet_written([this](const SheetWritten& written) {
      if (window_) window_->notice(sheet_written_notice(written));
    });
    printer_->on_printout_sent([this](const std::string& line) {
      if (window_) {
        window_->notice(line);
      } else {
        err_ << "vellomatic: " << line << "\n";
      }
    });
    // A borrowed pointer: printer_ keeps ownership and must stay open until the session has run
    // its last command.
    s.printer_output = printer_.get();
  }

  // --printer cups[:NAME], or auto: CUPS when it has a default destination,
  // else a PDF per printout in the home folder.
  std::unique_ptr<PrintoutDestination> printout_destination() const {
    // The folder for kept printouts is worked out at once, so a missing HOME is reported at the
    // start and not when the first printout fails.
    if (options_.cups_destination) return cups_destination(*options_.cups_destination, kept_printouts_folder());
    if (cups_has_default_destination()) return cups_destination("", kept_printouts_folder());
    return pdf_folder_destination(home_folder());
  }

  // Chooses the host: the script player if there is one, else a window. Just the window runs in
  // real time, and just the player echoes the console to `out`.
  void open_host(SessionOptions& s) {
    if (player_) {
      host_ = player_.get();
      s.dos.console_echo = [this](char c) { out_.put(c); };
      return;
    }
    try {
      window_ = open_window(WindowOptions{options_.scale, options_.monitor, options_.filter});
    } catch (const WindowError& e) {
      throw LaunchFailure{EXIT_TROUBLE, std::string("cannot open a display (") + e.what() +
                                            "); use --script FILE to run headless"};
    }
    host_ = window_.get();
    s.real_time = true;
  }

  // Returns the status of the last command run: statuses 1 and then 0 give 0. A command that fails
  // does not stop those after it; switching the PC off does, and counts as 0.
  int run_commands(Session& session) {
    int status = 0;
    try {
      for (const std::string& command : options_.commands) status = session.run(command);
    } catch (const pc::PowerOff&) {
      status = 0;
    }
    // Console output is flushed first, so the remarks below follow it when both streams go to one
    // terminal.
    out_.flush();
    if (player_ && player_->remaining() > 0)
      err_ << "vellomatic: the commands ended before the script; " << player_->remaining()
           << " input steps were not used\n";
    if (printer_) {
      try {
        // Closing can still fail or leave a remark, so it is done here, where both can be
        // reported. A failure replaces the DOS status with EXIT_TROUBLE.
        const std::string remark = printer_->close();
        if (!remark.empty()) err_ << "vellomatic: " << remark << "\n";
      } catch (const PrinterFileError& e) {
        throw LaunchFailure{EXIT_TROUBLE, e.what()};
      }
    }
    return status;
  }

  const LaunchOptions& options_;
  const std::filesystem::path& executable_;
  std::ostream& out_;
  std::ostream& err_;
  std::unique_ptr<PrinterFile> printer_;
  std::unique_ptr<ScriptPlayer> player_;
  std::unique_ptr<Window> window_;
  // Borrowed from player_ or window_, whichever open_host chose.
  pc::HostInterface* host_ = nullptr;
};

}  // namespace

// Maps each way a launch can end to an exit status and a message. The usage errors of the parser
// are handled apart because they add the hint to --help.
int launch(const std::vector<std::string>& args, const std::filesystem::path& executable,
           std::ostream& out, std::ostream& err) {
  std::error_code ec;
  LaunchOptions options;
  try {
    // If the current folder cannot be read, the path is empty and no exception comes from here;
    // existing_folder then refuses it unless --drive C= gave another.
    options = parse_options(args, std::filesystem::current_path(ec));
  } catch (const UsageError& e) {
    err << "vellomatic: " << e.what() << " (see 'vellomatic --help')\n";
    return EXIT_USAGE;
  }
  // The whole command line has been parsed by now, so --help beside an unknown option still ends
  // as a usage error.
  if (options.help) {
    out << usage_text();
    return 0;
  }
  if (options.version) {
    out << "vellomatic " << VELLO_VERSION << "\n";
    return 0;
  }
  try {
    // The temporary lives until run() returns or throws, so printer, player and window are
    // destroyed before a handler below prints its message.
    return Launch(options, executable, out, err).run();
  } catch (const LaunchFailure& f) {
    err << "vellomatic: " << f.message << "\n";
    return f.status;
  } catch (const pc::MachineFault& f) {
    out.flush();
    err << "vellomatic: machine fault at " << pc::to_string(f.address) << ": " << f.what() << "\n";
    return EXIT_FAULT;
  } catch (const PlayerError& e) {
    out.flush();
    err << "vellomatic: " << options.script.value_or("script").string() << ":" << e.line() << ": "
        << e.reason() << "\n";
    return EXIT_TROUBLE;
  } catch (const std::exception& e) {
    // The handlers for failures while the PC runs flush `out` first, so the message comes after
    // what the program had printed.
    out.flush();
    err << "vellomatic: " << e.what() << "\n";
    return EXIT_TROUBLE;
  }
}

}  // namespace host
