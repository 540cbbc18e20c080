// SPDX-License-Identifier: MIT
// COPY from[+from...] [to] [/A] [/B]: copies files into a directory, to a
// file or to the names a pattern makes (*.BAK), or joins them into one
// file. A source that names a directory or a drive copies all its files.
// Devices are sources (CON reads typed lines until Ctrl-Z, NUL gives
// nothing) and targets (PRN and LPT1 print, CON shows, NUL takes all).
//
// A text copy (/A) ends each source at its first Ctrl-Z and adds one at
// the end of the target; a binary copy (/B) takes whole files. Joins are
// text copies unless told otherwise, other copies binary, and a device is
// read as text. A device's data is read whole before any target is made,
// so that Ctrl-C while typing into CON leaves every file as it was.

#include <optional>

#include "pc/command/arguments.h"
#include "pc/command/builtins.h"
#include "pc/command/copy_line.h"
#include "pc/command/copy_source.h"
#include "pc/command/copy_target.h"
#include "pc/command/dos_calls.h"
#include "pc/command/file_search.h"
#include "pc/command/path_names.h"
#include "pc/command/shell.h"
#include "pc/dos/dos.h"

namespace pc::command {

namespace {

// Whether two paths name one file, however they were typed (A.TXT,
// .\A.TXT, C:A.TXT), also through two drive letters on one host folder:
// two existing files are compared on the host, other names by the full
// names DOS gives them.
bool same_path(Shell& shell, const std::string& a, const std::string& b) {
  if (const auto same = shell.quietly([&] { return shell.process().same_host_file(a, b); }))
    return *same;
  const auto full_a = shell.quietly([&] { return true_name(shell, a); });
  const auto full_b = shell.quietly([&] { return true_name(shell, b); });
  if (full_a && full_b) return *full_a == *full_b;
  return upper(a) == upper(b);
}

// The files a source name stands for, its wildcards expanded; none when a
// pattern matches nothing.
std::vector<CopyName> expanded(Shell& shell, const CopyName& name) {
  if (!has_wildcard(name.path)) return {name};
  std::vector<CopyName> files;
  for (const runtime::FindEntry& e : matching_files(shell, name.path))
    files.push_back({joined(folder_part(name.path), e.name), name.mode});
  return files;
}

bool names_a_folder(Shell& shell, const std::string& to) {
  if (to.empty() || names_folder_by_form(to)) return true;
  unsigned attributes = 0;
  return shell.rt().get_attributes(to, attributes) == 0 && (attributes & runtime::ATTR_DIRECTORY);
}

// A COPY line with the patterns of its sources found and its target looked
// up once (a drive that is not ready is asked about once).
struct CopyJob {
  CopyLine line;
  std::string to;  // as typed; empty for the current directory
  bool into_folder = false;
};

std::optional<CopyJob> prepared(Shell& shell, CopyLine line) {
  for (CopyName& source : line.sources) {
    const auto pattern = search_pattern(shell, source.path);
    if (!pattern) return std::nullopt;
    source.path = *pattern;
  }
  CopyJob job{std::move(line), {}, false};
  if (job.line.target) job.to = job.line.target->path;
  job.into_folder = names_a_folder(shell, job.to);
  if (shell.failed_by_answer()) return std::nullopt;
  return job;
}

// Where a source of that name goes: into the folder, under the name the
// target's pattern makes, or to the target itself.
std::string destination(const CopyJob& job, const std::string& name) {
  const std::string& to = job.to;
  if (job.into_folder) return joined(to, name);
  if (has_wildcard(name_part(to))) return joined(folder_part(to), renamed(name, name_part(to)));
  return to;
}

void say_copied(Shell& shell, int files) {
  shell.print("        " + std::to_string(files) + " File(s) copied\n");
}

// One source (maybe a pattern), each of its files to a target of its own.
int copy_each(Shell& shell, const CopyJob& job) {
  const CopyName& from = job.line.sources[0];
  const CopyMode named = job.line.target ? job.line.target->mode : from.mode;
  const CopyMode target_mode = mode_or(named, CopyMode::Binary);
  const std::vector<CopyName> files = expanded(shell, from);
  if (files.empty()) {
    say_not_found(shell, from.path);
    return 1;
  }
  int copied = 0;
  for (const CopyName& file : files) {
    const std::string target_path = destination(job, name_part(file.path));
    if (has_wildcard(from.path)) shell.print(upper(file.path) + "\n");
    if (same_path(shell, file.path, target_path)) {
      shell.print("File cannot be copied onto itself\n");
      break;
    }
    auto source = open_copy_source(shell, file);
    if (!source) break;
    CopyTarget target(shell);
    if (!target.create(target_path, target_mode)) break;
    const CopyMode mode = mode_or(file.mode, source->device ? CopyMode::Text : CopyMode::Binary);
    if (!pour(shell, *source, mode, target)) {
      target.discard();
      break;
    }
    target.stamp_with(source->stamp);
    if (!target.finish()) break;
    ++copied;
  }
  say_copied(shell, copied);
  return copied == int(files.size()) ? 0 : 1;
}

// Every file of every source of a join, in order; none when a source
// matches nothing.
std::vector<CopyName> join_files(Shell& shell, const std::vector<CopyName>& names) {
  std::vector<CopyName> files;
  for (const CopyName& name : names) {
    const std::vector<CopyName> found = expanded(shell, name);
    if (found.empty()) {
      say_not_found(shell, name.path);
      return {};
    }
    files.insert(files.end(), found.begin(), found.end());
  }
  return files;
}

// Each file opened once, so that all are known to be there, and each
// device read; the files are opened again at their turn.
std::optional<std::vector<CopySource>> opened_all(Shell& shell,
                                                  const std::vector<CopyName>& files) {
  std::vector<CopySource> sources;
  for (const CopyName& file : files) {
    auto source = open_copy_source(shell, file);
    if (!source) return std::nullopt;
    if (!source->device) shell.close(source->handle);
    sources.push_back(std::move(*source));
  }
  return sources;
}

// Every file of every source, in order, into one target: the one named (a
// pattern takes the first file's name), else the first source, to which
// the others are added (its data goes into the new file first). The target
// is not touched before every source is found and every device read, nor
// when the join fails.
int join(Shell& shell, const CopyJob& job) {
  const std::vector<CopyName> files = join_files(shell, job.line.sources);
  if (files.empty()) return 1;
  auto sources = opened_all(shell, files);
  if (!sources) return 1;
  const std::string target_path =
      job.line.target ? destination(job, name_part(files[0].path)) : files[0].path;
  const CopyMode named = job.line.target ? job.line.target->mode : job.line.sources.back().mode;
  const CopyMode target_mode = mode_or(named, CopyMode::Text);
  const bool onto_first = same_path(shell, files[0].path, target_path);
  CopyTarget target(shell);
  if (!target.create(target_path, target_mode)) return 1;
  for (size_t i = 0; i < files.size(); ++i) {
    shell.print(upper(files[i].path) + "\n");
    if (i == 0 && onto_first && target.is_device()) continue;
    if (!(i == 0 && onto_first) && same_path(shell, files[i].path, target_path)) {
      shell.print("Content of destination lost before copy\n");
      continue;
    }
    CopySource& source = (*sources)[i];
    if (!reopen(shell, files[i], source) ||
        !pour(shell, source, mode_or(files[i].mode, CopyMode::Text), target)) {
      target.discard();
      say_copied(shell, 0);
      return 1;
    }
  }
  const bool done = target.finish();
  say_copied(shell, done ? 1 : 0);
  return done ? 0 : 1;
}

}  // namespace

int builtins::copy(Shell& shell, const std::string& text) {
  CopyLine line = parse_copy_line(text);
  if (!line.error.empty()) {
    shell.print(line.error);
    return 1;
  }
  const auto job = prepared(shell, std::move(line));
  if (!job) return 1;
  const bool to_one_file =
      job->line.target && !job->into_folder && !has_wildcard(name_part(job->to));
  if (job->line.joined || (has_wildcard(job->line.sources[0].path) && to_one_file))
    return join(shell, *job);
  return copy_each(shell, *job);
}

}  // namespace pc::command
