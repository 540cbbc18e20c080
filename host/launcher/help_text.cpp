// SPDX-License-Identifier: MIT
// The --help text and the options and keys of the manual page, both written
// from the launcher's option table and the window's key table, so that they
// say the same.
#include "host/launcher/help_text.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "host/launcher/options.h"
#include "host/launcher/window_keys.h"

namespace host {
namespace {

constexpr size_t LINE_WIDTH = 79;
constexpr size_t TEXT_COLUMN = 23;

// `text` in lines of at most LINE_WIDTH columns, the first after `lead`
// (padded to TEXT_COLUMN, or on a line of its own when longer), the others
// indented to TEXT_COLUMN.
std::string hanging(std::string_view lead, std::string_view text) {
  std::string out(lead);
  if (out.size() + 1 >= TEXT_COLUMN) out += "\n" + std::string(TEXT_COLUMN, ' ');
  out.resize(std::max(out.size(), TEXT_COLUMN), ' ');
  size_t column = TEXT_COLUMN;
  bool first = true;
  while (!text.empty()) {
    const size_t space = text.find(' ');
    const std::string_view word = text.substr(0, space);
    text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
    if (!first && column + 1 + word.size() > LINE_WIDTH) {
      out += "\n" + std::string(TEXT_COLUMN, ' ');
      column = TEXT_COLUMN;
      first = true;
    }
    if (!first) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    first = false;
  }
  return out + "\n";
}

// The sentence of a table entry as the manual page starts it.
std::string capitalised(std::string_view text) {
  std::string out(text);
  if (!out.empty()) out[0] = char(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

// Text for roff: a backslash escaped, hyphens as \- (so that a copy from
// the page is a plain minus), a line never starting with a control
// character.
std::string roff(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

}  // namespace

std::string usage_text() {
  std::string out = R"(usage: vellomatic [OPTIONS] [COMMAND ...]

Boots the PC (BIOS, DOS, the graphics kernel) and runs each COMMAND in turn
as a DOS command line; without one it runs "vellomatic", and "command" gives
the DOS prompt. The exit status is the DOS exit code of the last command.

)";
  for (const OptionDoc& o : option_docs()) {
    const std::string lead = "  " + std::string(o.name) + (o.value.empty() ? "" : " ") + std::string(o.value);
    out += hanging(lead, o.text);
  }
  out += "\nKeys of the window (the PC's keyboard has none of them):\n\n";
  for (const WindowKeyDoc& k : WINDOW_KEYS) out += hanging("  " + std::string(k.keys), k.text);
  out += hanging("  closing the window", "asks first: Y switches the PC off, N keeps it running");
  return out;
}

std::string man_options() {
  std::string out;
  for (const OptionDoc& o : option_docs()) {
    out += ".TP\n";
    out += o.value.empty() ? ".B " + roff(o.name) + "\n"
                           : ".BI " + roff(o.name) + " \" " + roff(o.value) + "\"\n";
    out += roff(capitalised(o.text)) + ".\n";
  }
  return out;
}

std::string man_keys() {
  std::string out;
  for (const WindowKeyDoc& k : WINDOW_KEYS) out += ".TP\n.B " + roff(k.keys) + "\n" + roff(capitalised(k.text)) + ".\n";
  return out;
}

}  // namespace host
