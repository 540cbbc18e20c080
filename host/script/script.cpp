// SPDX-License-Identifier: MIT
#include "host/script/script.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <optional>

namespace host {

// Turns the text of an input script into a list of steps, or throws a ScriptError that names the
// line at fault. Each line goes into a LineReader, whose first token picks a handler from a table;
// the handler pulls the other tokens from that same reader, checks them and appends to the shared
// Script. A blank or comment line gives no step but still counts as a line. The first bad line
// ends the parse, and the caller then gets no steps at all.
ScriptError::ScriptError(int line, const std::string& reason)
    : std::runtime_error("line " + std::to_string(line) + ": " + reason), line_(line), reason_(reason) {}

std::string quote_token(std::string_view token) {
  static constexpr size_t SHOWN_LIMIT = 40;
  std::string out = "'";
  size_t shown = 0;
  for (const char c : token) {
    // The limit counts input bytes, not output characters, so 40 control bytes print as 160
    // characters. The test comes before a byte is added: a token of 40 bytes is shown whole, and a
    // 41st brings the dots.
    if (shown == SHOWN_LIMIT) {
      out += "...";
      break;
    }
    // Where char is signed, a byte such as E9h would otherwise reach %02X as a negative int and
    // print as more than two digits.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    }
    ++shown;
  }
  return out + "'";
}

namespace {

constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

// The flag lets a command tell "left" from left: type insists on quotes, file names take either
// form, and numbers, keys and buttons refuse them.
struct Token {
  std::string text;
  bool quoted = false;
};

// One line reads as words and quoted strings, one token at a time; the
// quotes know the escapes \" and \\. A '#' outside quotes ends the line.
class LineReader {
 public:
  LineReader(std::string_view line, int number) : rest_(line), number_(number) {}

  // A '#' is looked for only where a token would start, so a#b is one word. It is never consumed,
  // so further calls keep returning nothing.
  std::optional<Token> next() {
    skip_blanks();
    if (rest_.empty() || rest_.front() == '#') return std::nullopt;
    return rest_.front() == '"' ? quoted() : word();
  }

 private:
  // '\r' is a blank because lines are split at '\n' alone; a CR LF ending would otherwise leave
  // its CR on the last word.
  static bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
  void skip_blanks() {
    while (!rest_.empty() && blank(rest_.front())) rest_.remove_prefix(1);
  }
  // Called only with a non-blank character in front, so a word is never empty. A quote further
  // inside, as in ab"c, is ordinary text.
  Token word() {
    size_t n = 0;
    while (n < rest_.size() && !blank(rest_[n])) ++n;
    Token t{std::string(rest_.substr(0, n))};
    rest_.remove_prefix(n);
    return t;
  }
  Token quoted() {
    Token t{"", true};
    rest_.remove_prefix(1);
    for (;;) {
      if (rest_.empty()) throw ScriptError(number_, "missing closing quote");
      const char c = rest_.front();
      rest_.remove_prefix(1);
      if (c == '"') break;
      if (c == '\\') {
        if (rest_.empty() || (rest_.front() != '"' && rest_.front() != '\\'))
          throw ScriptError(number_, "unknown escape in quotes (use \\\" or \\\\)");
        t.text += rest_.front();
        rest_.remove_prefix(1);
        continue;
      }
      t.text += c;
    }
    // Without this check, "a"b would pass as two tokens with no blank between them.
    if (!rest_.empty() && !blank(rest_.front()))
      throw ScriptError(number_, "text right after a closing quote");
    return t;
  }

  // The unread part of the line, a view into the caller's text, which must outlive the reader.
  std::string_view rest_;
  int number_;
};

// Key names other programs use, and the name this one knows them by.
struct KeyHint {
  std::string_view written, meant;
};
// The first name of each pair must be in lower case, or same_name() can never match it.
constexpr KeyHint KEY_HINTS[] = {{"return", "Enter"},  {"escape", "Esc"}, {"pageup", "PgUp"},
                                 {"pagedown", "PgDn"}, {"delete", "Del"}, {"insert", "Ins"}};

// Only `a` is lowered: PageUp matches pageup, but a capital letter in `b` matches nothing.
bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  return true;
}

// "unknown key name 'X'", with a hint when X (or the key after the last
// '+') is a name of the key that this language spells otherwise.
std::string unknown_key(std::string_view name) {
  std::string out = "unknown key name " + quote_token(name);
  // Ctrl+Return is looked up as Return. A name that ends in '+' has nothing after it to look up
  // and is kept whole.
  const size_t plus = name.find_last_of('+');
  const std::string_view key = plus == std::string_view::npos || plus + 1 == name.size()
                                   ? name
                                   : name.substr(plus + 1);
  for (const KeyHint& h : KEY_HINTS)
    if (same_name(key, h.written)) return out + " (did you mean \"" + std::string(h.meant) + "\"?)";
  return out;
}

// The character that starts at `at` of a UTF-8 text, named for a message:
// "é (U+00E9)", or "byte E9h" when the bytes are no UTF-8.
std::string character_name(std::string_view text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  char hex[32];
  // The lead byte gives the length, and the shift below drops its length bits. For é, C3h A9h:
  // length 2, mask 1Fh, so 3, then 3 << 6 | 29h = E9h. F8h and above get length 3 here but are
  // refused as leads.
  const int length = lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
  bool valid = lead < 0x80 || (lead >= 0xC2 && lead < 0xF5);
  for (int i = 1; valid && i < length; ++i) {
    const size_t k = at + size_t(i);
    // The size test must come first: a character cut off by the end of the text is then named as a
    // byte, with no read past the end.
    valid = k < text.size() && (static_cast<unsigned char>(text[k]) & 0xC0) == 0x80;
    if (valid) code = code << 6 | (static_cast<unsigned char>(text[k]) & 0x3F);
  }
  if (!valid) {
    std::snprintf(hex, sizeof hex, "byte %02Xh", lead);
    return hex;
  }
  std::snprintf(hex, sizeof hex, "U+%04X", unsigned(code));
  // Control codes are given by number alone, so that they do not end up raw in the message.
  const bool printable = code >= 0x20 && code != 0x7F && !(code >= 0x80 && code < 0xA0);
  return (printable ? std::string(text.substr(at, size_t(length))) + " (" + hex + ")"
                    : std::string(hex));
}

// Serves a single line: args_ is filled once and never cleared. The reader must already have given
// up its first token, which arrives as `command`; the reader and the script are held by reference
// and must outlive the parser.
class LineParser {
 public:
  LineParser(int number, LineReader& reader, Token command, Script& out)
      : number_(number), reader_(reader), command_(std::move(command)), out_(out) {}

  void parse();

 private:
  using Parse = void (LineParser::*)();
  struct Command {
    std::string_view name;
    Parse parse;
  };
  static const Command COMMANDS[];

  [[noreturn]] void fail(const std::string& reason) const { throw ScriptError(number_, reason); }
  void add(StepAction action) {
    ScriptStep& step = out_.emplace_back();
    step.line = number_;
    step.action = std::move(action);
  }

  // The command's arguments when there are exactly `n`.
  void expect_arguments(size_t n, const char* usage) {
    // The count is tested before the push, so reading stops at the first token too many.
    while (auto t = reader_.next()) {
      if (args_.size() == n) fail(std::string("usage: ") + usage);
      args_.push_back(std::move(*t));
    }
    if (args_.size() != n) fail(std::string("usage: ") + usage);
  }
  const std::string& word(const Token& t) const {
    if (t.quoted) fail("unexpected quotes");
    return t.text;
  }
  long number(size_t i, long low, long high) const {
    const std::string& w = word(args_[i]);
    long value = 0;
    // from_chars may stop early, so the end is compared as well: 12x is refused. A number too
    // large for a long comes back as an error code and gets the same message.
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
    if (ec != std::errc() || end != w.data() + w.size() || value < low || value > high)
      fail(quote_token(w) + " is not a number from " + std::to_string(low) + " to " +
           std::to_string(high));
    return value;
  }
  MouseButton button(size_t i) const {
    const std::string& w = word(args_[i]);
    if (w == "left") return MouseButton::Left;
    if (w == "right") return MouseButton::Right;
    fail("mouse button must be left or right, not " + quote_token(w));
  }
  // One key without modifiers, for hold and release.
  uint8_t key(size_t i, const char* command) const {
    const std::string& w = word(args_[i]);
    // The host:: is needed, since the plain name would find the member parse_key() below.
    if (auto make = host::parse_key(w)) return *make;
    // A valid chord is a known name in the wrong place and gets its own message; a chord with an
    // unknown part falls through to the unknown key error.
    if (w.find('+') != std::string::npos && parse_chord(w))
      fail(std::string(command) + " takes one key without modifiers: " + quote_token(w) +
           " (hold each key on a line of its own)");
    fail(unknown_key(w));
  }

  void parse_key() {
    PressesStep presses;
    while (auto t = reader_.next()) {
      auto chord = parse_chord(word(*t));
      if (!chord) fail(unknown_key(t->text));
      presses.chords.push_back(*chord);
    }
    if (presses.chords.empty()) fail("usage: key NAME ...");
    add(std::move(presses));
  }
  void parse_type() {
    expect_arguments(1, "type \"TEXT\"");
    if (!args_[0].quoted) fail("usage: type \"TEXT\" (the text goes in quotes)");
    const std::string& text = args_[0].text;
    PressesStep presses;
    presses.chords.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
      auto chord = chord_for_char(text[i]);
      if (!chord) fail("no key types the character " + character_name(text, i));
      presses.chords.push_back(*chord);
    }
    // Empty quotes are accepted and add no step, whereas key without a name is an error.
    if (!presses.chords.empty()) add(std::move(presses));
  }
  void parse_hold() {
    expect_arguments(1, "hold NAME");
    add(KeyDownStep{key(0, "hold")});
  }
  void parse_release() {
    expect_arguments(1, "release NAME");
    add(KeyUpStep{key(0, "release")});
  }
  void parse_mouse() {
    expect_arguments(2, "mouse X Y");
    // Dots count from 0, so the last position accepted is 639, 199.
    const int x = int(number(0, 0, SCREEN_DOTS_X - 1));
    const int y = int(number(1, 0, SCREEN_DOTS_Y - 1));
    add(MouseMoveStep{x, y});
  }
  void parse_down() {
    expect_arguments(1, "down left|right");
    add(MouseButtonStep{button(0), true});
  }
  void parse_up() {
    expect_arguments(1, "up left|right");
    add(MouseButtonStep{button(0), false});
  }
  void parse_click() {
    expect_arguments(1, "click left|right");
    add(MouseClickStep{button(0)});
  }
  void parse_wait() {
    expect_arguments(1, "wait N");
    add(WaitStep{uint32_t(number(0, 0, MAX_WAIT_TICKS))});
  }
  // Quotes are optional here, which lets a name contain blanks. Only an empty name is refused;
  // whether the file can be written is not checked while parsing.
  std::filesystem::path file(const char* usage) {
    expect_arguments(1, usage);
    if (args_[0].text.empty()) fail(std::string("usage: ") + usage);
    return std::filesystem::path(args_[0].text);
  }
  void parse_screenshot() { add(ScreenshotStep{file("screenshot FILE.png")}); }
  void parse_dump_video() { add(DumpVideoStep{file("dump-video FILE")}); }

  int number_;
  LineReader& reader_;
  Token command_;
  std::vector<Token> args_;
  Script& out_;
};

// Names are compared exactly, case included. A new command needs an entry here and a handler that
// reads its own arguments from reader_.
const LineParser::Command LineParser::COMMANDS[] = {
    {"key", &LineParser::parse_key},
    {"type", &LineParser::parse_type},
    {"hold", &LineParser::parse_hold},
    {"release", &LineParser::parse_release},
    {"mouse", &LineParser::parse_mouse},
    {"down", &LineParser::parse_down},
    {"up", &LineParser::parse_up},
    {"click", &LineParser::parse_click},
    {"wait", &LineParser::parse_wait},
    {"screenshot", &LineParser::parse_screenshot},
    {"dump-video", &LineParser::parse_dump_video},
};

void LineParser::parse() {
  if (command_.quoted) fail("a line starts with a command, not with quotes");
  for (const Command& c : COMMANDS) {
    if (command_.text == c.name) {
      (this->*c.parse)();
      return;
    }
  }
  fail("unknown command " + quote_token(command_.text));
}

}  // namespace

Script parse_script(std::string_view text) {
  // Left in place, the mark would become part of the first word and make that command unknown.
  if (text.substr(0, UTF8_BOM.size()) == UTF8_BOM) text.remove_prefix(UTF8_BOM.size());
  Script script;
  int number = 0;
  while (!text.empty()) {
    ++number;
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // A last line without '\n' takes all that is left. A final '\n' starts no further line,
    // because the text is then empty.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    LineReader reader(line, number);
    if (auto command = reader.next()) LineParser(number, reader, std::move(*command), script).parse();
  }
  return script;
}

Script load_script(const std::filesystem::path& file) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) throw ScriptError(0, "cannot read " + file.string() + ": " + ec.message());
  // Checked before the string is allocated, so an oversized file costs no memory. A file of
  // exactly the limit is accepted.
  if (size > MAX_SCRIPT_BYTES)
    throw ScriptError(0, file.string() + " is larger than " + std::to_string(MAX_SCRIPT_BYTES) +
                             " bytes");
  // Read straight into one string of the file's size: no second copy.
  std::string text(size_t(size), '\0');
  // Binary mode keeps the byte count equal to file_size(); translated line endings would make the
  // count check below fail.
  std::ifstream in(file, std::ios::binary);
  in.read(text.data(), std::streamsize(text.size()));
  if (!in || in.gcount() != std::streamsize(size)) throw ScriptError(0, "cannot read " + file.string());
  return parse_script(text);
}

}  // namespace host
