// SPDX-License-Identifier: MIT
#include "tools/fontc/font_job.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>

#include "tools/fontc/read_text.h"

namespace fontc {
namespace {

// The whole word must be a number that fits an int: an empty word, "12x" and an overflowing value
// all throw.
int to_int(const std::string& word) {
  int v = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  if (ec != std::errc() || end != word.data() + word.size())
    throw FontError("not a number: " + word);
  return v;
}

Slot to_slot(const std::string& word) {
  static const std::map<std::string, Slot> slots = {
      {"default", Slot::Default}, {"elected", Slot::Elected}, {"stroked", Slot::Stroked}};
  const auto it = slots.find(word);
  if (it == slots.end()) throw FontError("unknown slot: " + word + " (default, elected, stroked)");
  return it->second;
}

// Splits at the first dash, so "32-126" gives 32 and 126, while a word that starts with a dash
// leaves an empty first half, which to_int rejects. Order and bounds aren't checked here;
// build_stroked_font does that for stroked fonts.
void parse_range(const std::string& word, BuildOptions& o) {
  const size_t dash = word.find('-');
  if (dash == std::string::npos) throw FontError("range is A-B: " + word);
  o.first = to_int(word.substr(0, dash));
  o.last = to_int(word.substr(dash + 1));
}

// Splits a line into words; double quotes keep blanks inside a word.
std::vector<std::string> split(const LineReader& in, const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  // `any` records that a word has begun, even an empty one: `""` yields an empty word, while a run
  // of blanks yields none.
  bool quoted = false, any = false;
  for (char ch : line) {
    if (ch == '"') {
      // A quote only toggles the state and is dropped, so it may stand inside a word: a"b c"d
      // becomes the single word ab cd.
      quoted = !quoted, any = true;
    } else if (ch == ' ' && !quoted) {
      if (any) words.push_back(word);
      word.clear(), any = false;
    } else {
      word += ch, any = true;
    }
  }
  if (quoted) in.fail("unclosed quote");
  if (any) words.push_back(word);
  return words;
}

}  // namespace

FontJob parse_job(const std::vector<std::string>& words) {
  if (words.size() < 3) throw FontError("expected: SLOT FORMAT SOURCE [options]");
  FontJob job;
  job.slot = to_slot(words[0]);
  job.format = words[1];
  job.source = words[2];
  if (job.format != "bdf" && job.format != "sheet" && job.format != "hershey")
    throw FontError("unknown format: " + job.format + " (bdf, sheet, hershey)");
  // Both sides are booleans, so this throws when just one of them holds: hershey with another
  // slot, or the stroked slot with another format.
  if ((job.format == "hershey") != (job.slot == Slot::Stroked))
    throw FontError("hershey sources, and only they, go to the stroked slot");
  BuildOptions& o = job.options;
  for (size_t i = 3; i < words.size(); ++i) {
    const std::string& w = words[i];
    // An option that needs a value but stands last fails its own test and falls through to the
    // final else, hence the double-purpose message there. The ++i below consumes the value, so it
    // isn't read as an option itself.
    const bool has_value = i + 1 < words.size();
    if (w == "--cp437") o.cp437 = true;
    else if (w == "--double-width") o.double_width = true;
    else if (w == "--range" && has_value) parse_range(words[++i], o);
    else if (w == "--name" && has_value) o.name = words[++i];
    else if (w == "--cap" && has_value) o.cap_height = to_int(words[++i]);
    else if (w == "--baseline" && has_value) o.baseline = to_int(words[++i]);
    else if (w == "--cell-width" && has_value) o.cell_width = to_int(words[++i]);
    else throw FontError("unknown option or missing value: " + w);
  }
  return job;
}

std::vector<uint8_t> run_job(const FontJob& job) {
  std::vector<uint8_t> image;
  try {
    if (job.format == "hershey") image = build_stroked_font(read_jhf(job.source), job.options);
    else if (job.format == "bdf") image = build_bitmap_font(read_bdf(job.source), job.options);
    else image = build_bitmap_font(read_sheet(job.source), job.options);
  } catch (const FontError& e) {
    // LineReader's messages already begin with the path and line, those of the builders may not.
    // rfind at position 0 is a prefix test, so the source is named once either way.
    const std::string what = e.what();
    throw FontError(what.rfind(job.source, 0) == 0 ? what : job.source + ": " + what);
  }
  check_fits(image, job.slot, job.output.empty() ? job.source : job.output);
  return image;
}

std::vector<FontJob> read_font_list(const std::string& path) {
  LineReader in(path);
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::vector<FontJob> jobs;
  std::string line;
  while (in.next(line)) {
    auto words = split(in, line);
    // An empty quoted first word is harmless here: index 0 of an empty std::string reads as the
    // null character.
    if (words.empty() || words[0][0] == '#') continue;
    const std::string output = words[0];
    words.erase(words.begin());
    // parse_job knows nothing of the list, so its errors are rethrown through the reader, which
    // adds the list's path and the current line number.
    try {
      FontJob job = parse_job(words);
      job.output = output;
      // An absolute source path replaces the folder when joined with /, so it is used as it
      // stands.
      job.source = (folder / job.source).string();
      jobs.push_back(std::move(job));
    } catch (const FontError& e) {
      in.fail(e.what());
    }
  }
  return jobs;
}

std::vector<std::string> build_font_list(const std::string& path, const std::string& out_dir) {
  std::vector<std::string> written;
  // The whole list is parsed before the first image is built, so a bad line leaves no output
  // behind. A font that fails to build still leaves the files written before it.
  for (const FontJob& job : read_font_list(path)) {
    const auto image = run_job(job);
    const std::string file = (std::filesystem::path(out_dir) / job.output).string();
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
    // A failed open leaves the stream in a failed state, so this test catches that as well as a
    // failed write.
    if (!out) throw FontError(file + ": cannot write");
    written.push_back(file);
  }
  return written;
}

}  // namespace fontc
