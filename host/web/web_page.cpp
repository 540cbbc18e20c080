// SPDX-License-Identifier: MIT
#include "host/web/web_page.h"

#include "host/fonts_folder.h"
#include "host/launcher/launch.h"
#include "host/launcher/options.h"
#include "host/session.h"
#include "host/web/browser.h"
#include "host/web/desk_on_page.h"
#include "host/web/file_desk.h"
#include "host/web/printouts.h"
#include "host/web/web_host.h"
#include "pc/cpu.h"

namespace host::web {
namespace {

// Where the page keeps its drives in the browser's file system: drive C:
// in the browser's storage, the shipped fonts (preloaded with the page) on
// a drive of their own that nothing can write.
constexpr const char* SAVED_FOLDER = "/c";
constexpr const char* FONTS_FOLDER = "/fonts";

// Only what a page may set is taken from its options: the drives are the
// page's own, whatever else they say.
SessionOptions session_options(const LaunchOptions& options) {
  SessionOptions s;
  pc::dos::DriveConfig c;
  c.letter = 'C';
  c.folder = SAVED_FOLDER;
  s.dos.drives.push_back(c);
  pc::dos::DriveConfig fonts;
  fonts.letter = fonts_drive_letter("C").value_or('F');
  fonts.folder = FONTS_FOLDER;
  fonts.read_only = true;
  s.dos.drives.push_back(fonts);
  s.dos.append.push_back(std::string(1, fonts.letter) + ":\\");
  s.real_time = true;
  s.mouse = options.mouse;
  return s;
}

int run_commands(Session& session, const std::vector<std::string>& commands) {
  int status = 0;
  try {
    for (const std::string& command : commands) status = session.run(command);
  } catch (const pc::PowerOff&) {
    status = 0;
  }
  return status;
}

}  // namespace

int run_web_page(const std::vector<std::string>& args) {
  LaunchOptions options;
  try {
    options = parse_options(args, SAVED_FOLDER);
  } catch (const UsageError& e) {
    say(std::string("The page's address asks for something it cannot do: ") + e.what());
    return EXIT_USAGE;
  }
  std::string note;
  if (!mount_saved_folder(SAVED_FOLDER, note)) say(note);
  WebHost host(options.filter, options.monitor);
  PagePrinter printer(options.printer_model);
  int status = 0;
  try {
    SessionOptions s = session_options(options);
    s.printer_output = &printer;
    Session session(s, &host);
    FileDesk files(SAVED_FOLDER, session.machine(), session.dos());
    const DeskOnPage files_on_page(files);
    status = run_commands(session, options.commands);
    say("The PC has switched off. Reload the page to start it again.");
  } catch (const pc::MachineFault& f) {
    say("The PC stopped with a machine fault at " + pc::to_string(f.address) + ": " + f.what());
    status = EXIT_FAULT;
  } catch (const std::exception& e) {
    say(std::string("The PC stopped: ") + e.what());
    status = EXIT_TROUBLE;
  }
  printer.finish();
  save_folder_now();
  return status;
}

}  // namespace host::web
