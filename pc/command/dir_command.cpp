// SPDX-License-Identifier: MIT
// DIR [pattern] [/W] [/P]: the entries of a directory with their 8.3
// names, sizes and times; /W names only, five a line; /P pauses after each
// screenful.

#include <cstdio>

#include "pc/command/arguments.h"
#include "pc/command/builtins.h"
#include "pc/command/dos_calls.h"
#include "pc/command/file_search.h"
#include "pc/command/path_names.h"
#include "pc/command/shell.h"
#include "pc/dos/dos.h"

namespace pc::command {

namespace {

// The pause prompt is printed on the line after these 23, so the last lines shown are still on the
// screen while it waits.
constexpr int PAGE_LINES = 23;
constexpr int WIDE_COLUMNS = 5;

// The output of DIR; with /P a pause after each screenful.
class Pager {
 public:
  Pager(Shell& shell, bool paged) : shell_(shell), paged_(paged) {}

  // A text is printed whole, never split at the pause. Once its newlines bring the count to
  // PAGE_LINES, the prompt follows the text and the count starts again from 0. Without /P no
  // newline is counted and the loop falls through to the plain print.
  void show(const std::string& text) {
    for (char c : text) {
      if (c != '\n' || !paged_) continue;
      if (++lines_shown_ < PAGE_LINES) continue;
      shell_.print(text);
      shell_.print("Strike a key when ready . . . ");
      shell_.bios_key();
      shell_.print("\n");
      lines_shown_ = 0;
      return;
    }
    shell_.print(text);
  }

 private:
  Shell& shell_;
  bool paged_;
  int lines_shown_ = 0;
};

// The directory by the full name DOS gives it ("C:\WORK" for "WORK\",
// "..\" or "C:\WORK\."), as it was typed when DOS has none for it.
std::string directory_shown(Shell& shell, const std::string& folder) {
  const auto full = shell.quietly([&] { return true_name(shell, folder); });
  if (!full) return upper(folder);
  const bool root = full->size() == 3 && full->back() == '\\';
  return root || full->back() != '\\' ? *full : full->substr(0, full->size() - 1);
}

void show_heading(Shell& shell, Pager& out, const std::string& pattern) {
  const std::string cwd = shell.current_directory();
  const std::string folder = folder_part(pattern);
  const std::string shown = folder.empty() ? cwd : directory_shown(shell, folder);
  const char drive = shown.size() > 1 && shown[1] == ':' ? shown[0] : cwd[0];
  out.show(std::string(" Volume in drive ") + drive + " has no label\n");
  out.show(" Directory of  " + shown + "\n\n");
}

struct SplitName {
  std::string base, ext;
};
SplitName split_name(const std::string& name) {
  // Splitting these at the dot would leave an empty base, and the entry would show without its
  // name.
  if (name == "." || name == "..") return {name, ""};
  const size_t dot = name.find('.');
  // With no dot, substr(0, npos) takes the whole name as the base.
  return {name.substr(0, dot), dot == std::string::npos ? "" : name.substr(dot + 1)};
}

// "NOTES    TXT        15  1-02-87  10:05a"
std::string entry_line(const runtime::FindEntry& e) {
  const SplitName n = split_name(e.name);
  char size[16];
  // Both forms fill nine columns, so the dates after them line up.
  if (e.attribute & runtime::ATTR_DIRECTORY)
    std::snprintf(size, sizeof size, "%-9s", "<DIR>");
  else
    std::snprintf(size, sizeof size, "%9u", unsigned(e.size));
  // DOS packs the hour in the top five bits, then six bits of minutes: 50A0h gives hour 10 and
  // minute 5, shown as 10:05a.
  const int hour = e.time >> 11;
  char line[80];
  // The date's top seven bits count years from 1980, so 20 gives 100 % 100, shown as 00. Hour 0
  // shows as 12 with an a, 12 as 12 with a p, 13 as 1 with a p.
  std::snprintf(line, sizeof line, "%-8s %-3s %s %2d-%02d-%02d  %2d:%02d%c\n", n.base.c_str(),
                n.ext.c_str(), size, (e.date >> 5) & 15, e.date & 31, (80 + (e.date >> 9)) % 100,
                hour % 12 == 0 ? 12 : hour % 12, (e.time >> 5) & 63, hour < 12 ? 'a' : 'p');
  return line;
}

std::string wide_cell(const runtime::FindEntry& e) {
  const SplitName n = split_name(e.name);
  char cell[32];
  // A full 8.3 name fills 12 columns and five spaces follow, so a cell is 17 wide and the columns
  // line up.
  std::snprintf(cell, sizeof cell, "%-8s %-3s     ", n.base.c_str(), n.ext.c_str());
  return cell;
}

// Host names that do not fit 8.3 are not silently invisible: DIR ends
// with how many of the folder's entries its search could not show.
void say_unshown(Shell& shell, FarPtr search) {
  const auto unshown = shell.process().unshown_in_search(search);
  if (!unshown || *unshown == 0) return;
  char line[96];
  std::snprintf(line, sizeof line, "%9d host name(s) not shown: they do not fit 8.3\n", *unshown);
  shell.print(line);
}

void show_totals(Shell& shell, Pager& out, int files) {
  char tail[64];
  std::snprintf(tail, sizeof tail, "%9d File(s) %9llu bytes free\n", files,
                static_cast<unsigned long long>(free_bytes(shell)));
  out.show(tail);
}

}  // namespace

int builtins::dir(Shell& shell, const std::string& text) {
  const Arguments args = split_arguments(text);
  const bool wide = args.has_switch('W');
  Pager out(shell, args.has_switch('P'));
  const auto pattern = search_pattern(shell, args.words.empty() ? "*.*" : args.words[0]);
  if (!pattern) return 1;
  show_heading(shell, out, *pattern);

  runtime::Runtime& rt = shell.rt();
  const FarPtr at = shell.scratch();
  // A record that names no search until one starts in it.
  shell.cpu().memory().fill(at.linear(), runtime::FIND_RECORD_BYTES, 0);
  int files = 0;
  std::string row;
  int r = rt.find_first(*pattern, runtime::ATTR_DIRECTORY, at);
  if (r != 0 && shell.failed_by_answer()) return 1;
  for (; r == 0; r = rt.find_next(at)) {
    const runtime::FindEntry e = runtime::read_find_record(shell.cpu().memory(), at);
    ++files;
    if (!wide) {
      out.show(entry_line(e));
      continue;
    }
    row += wide_cell(e);
    if (files % WIDE_COLUMNS == 0) {
      out.show(trim(row) + "\n");
      row.clear();
    }
  }
  if (!row.empty()) out.show(trim(row) + "\n");
  if (files == 0) {
    shell.print("File not found\n");
    say_unshown(shell, at);
    return 1;
  }
  show_totals(shell, out, files);
  say_unshown(shell, at);
  return 0;
}

}  // namespace pc::command
