// SPDX-License-Identifier: MIT
#include "pc/command/copy_line.h"

#include <cctype>

namespace pc::command {

namespace {

// "PRN:" is the device PRN; "A:" stays a drive.
std::string without_device_colon(std::string word) {
  if (word.size() > 2 && word.back() == ':') word.pop_back();
  return word;
}

// Gathers characters into word_ until a blank, a plus, a switch or the end of the text closes the
// word, which then becomes a source or the target. The state is that of one line, so each line
// needs a new parser.
class CopyLineParser {
 public:
  CopyLine parse(const std::string& text) {
    for (size_t i = 0; i < text.size() && line_.error.empty(); ++i) {
      const char c = text[i];
      if (c == ' ' || c == '\t') {
        end_word();
      } else if (c == '+') {
        end_word();
        // Set after end_word(), which clears the flag when it stores a name. An empty word leaves
        // it alone, so "A + B" joins just as "A+B" does.
        plus_ = true;
      } else if (c == '/' && i + 1 < text.size()) {
        // Stores the name first, so that in "A.TXT/B" the switch finds A.TXT in last_.
        end_word();
        take_switch(char(std::toupper(static_cast<unsigned char>(text[++i]))));
      } else {
        word_ += c;
      }
    }
    end_word();
    if (line_.error.empty() && line_.sources.empty()) line_.error = "Required parameter missing\n";
    return line_;
  }

 private:
  void end_word() {
    if (word_.empty()) return;
    CopyName name{without_device_colon(word_), mode_};
    word_.clear();
    // In "A+B C", A is a source as the first name, B because of the plus, and C becomes the
    // target.
    if (line_.sources.empty() || plus_) {
      line_.joined = line_.joined || plus_;
      line_.sources.push_back(std::move(name));
      // push_back may move the elements, so the pointer is taken again from the new one.
      last_ = &line_.sources.back();
    } else if (!line_.target) {
      line_.target = std::move(name);
      last_ = &*line_.target;
    } else {
      line_.error = "Too many parameters\n";
    }
    plus_ = false;
  }

  void take_switch(char letter) {
    if (letter == 'V') return;  // verify: every write is checked anyway
    if (letter != 'A' && letter != 'B') {
      line_.error = std::string("Invalid switch - /") + letter + "\n";
      return;
    }
    mode_ = letter == 'A' ? CopyMode::Text : CopyMode::Binary;
    if (last_) last_->mode = mode_;
  }

  CopyLine line_;
  std::string word_;
  bool plus_ = false;
  CopyMode mode_ = CopyMode::Unset;
  CopyName* last_ = nullptr;  // the name a switch after it belongs to
};

}  // namespace

CopyLine parse_copy_line(const std::string& text) { return CopyLineParser().parse(text); }

}  // namespace pc::command
