// SPDX-License-Identifier: MIT
#include "pc/command/arguments.h"

#include <cctype>

namespace pc::command {

namespace {

// Splits argument text in one pass into words and switch letters, with helpers for case, trimming
// and wildcards; only spaces and tabs count as blanks.
bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The cast is needed because toupper is undefined for negative char values other than EOF.
char upper_char(char c) { return char(std::toupper(static_cast<unsigned char>(c))); }

}  // namespace

std::string upper(std::string s) {
  for (char& c : s) c = upper_char(c);
  return s;
}

std::string trim(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

bool has_wildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

Arguments split_arguments(const std::string& args) {
  Arguments out;
  std::string word;
  const auto end_word = [&] {
    if (!word.empty()) out.words.push_back(word);
    word.clear();
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const char c = args[i];
    if (is_blank(c)) {
      end_word();
    } else if (c == '/' && i + 1 < args.size()) {
      // A slash ends the word before it without a blank: "a/wb" gives words a and b and switch W.
      end_word();
      out.switches += upper_char(args[++i]);
    } else {
      word += c;
    }
  }
  end_word();
  return out;
}

}  // namespace pc::command
