#include "host/script/script.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace host {

ScriptError::ScriptError(int line, const std::string& reason)
    : std::runtime_error("line " + std::to_string(line) + ": " + reason), line_(line), reason_(reason) {}

namespace {

struct Token {
  std::string text;
  bool quoted = false;
};

// One line reads as words and quoted strings; the quotes know the escapes
// \" and \\. A '#' outside quotes ends the line.
class LineReader {
 public:
  LineReader(std::string_view line, int number) : rest_(line), number_(number) {}

  std::vector<Token> tokens() {
    std::vector<Token> out;
    for (;;) {
      skip_blanks();
      if (rest_.empty() || rest_.front() == '#') return out;
      out.push_back(rest_.front() == '"' ? quoted() : word());
    }
  }

 private:
  static bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
  void skip_blanks() {
    while (!rest_.empty() && blank(rest_.front())) rest_.remove_prefix(1);
  }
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
    if (!rest_.empty() && !blank(rest_.front()))
      throw ScriptError(number_, "text right after a closing quote");
    return t;
  }

  std::string_view rest_;
  int number_;
};

class LineParser {
 public:
  LineParser(int number, std::vector<Token> tokens, Script& out)
      : number_(number), tokens_(std::move(tokens)), out_(out) {}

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

  void expect_arguments(size_t n, const char* usage) const {
    if (tokens_.size() != n + 1) fail(std::string("usage: ") + usage);
  }
  const std::string& word(size_t i) const {
    if (tokens_[i].quoted) fail("unexpected quotes");
    return tokens_[i].text;
  }
  long number(size_t i, long low, long high) const {
    const std::string& w = word(i);
    long value = 0;
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
    if (ec != std::errc() || end != w.data() + w.size() || value < low || value > high)
      fail("'" + w + "' is not a number from " + std::to_string(low) + " to " +
           std::to_string(high));
    return value;
  }
  MouseButton button(size_t i) const {
    const std::string& w = word(i);
    if (w == "left") return MouseButton::Left;
    if (w == "right") return MouseButton::Right;
    fail("mouse button must be left or right, not '" + w + "'");
  }
  uint8_t key(size_t i) const {
    if (auto make = host::parse_key(word(i))) return *make;
    fail("unknown key name '" + tokens_[i].text + "'");
  }

  void parse_key() {
    if (tokens_.size() < 2) fail("usage: key NAME ...");
    for (size_t i = 1; i < tokens_.size(); ++i) {
      auto chord = parse_chord(word(i));
      if (!chord) fail("unknown key name '" + tokens_[i].text + "'");
      add(PressStep{*chord});
    }
  }
  void parse_type() {
    expect_arguments(1, "type \"TEXT\"");
    if (!tokens_[1].quoted) fail("usage: type \"TEXT\" (the text goes in quotes)");
    for (char c : tokens_[1].text) {
      auto chord = chord_for_char(c);
      if (!chord) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%02Xh", static_cast<unsigned char>(c));
        fail(std::string("no key types the character ") + hex);
      }
      add(PressStep{*chord});
    }
  }
  void parse_hold() {
    expect_arguments(1, "hold NAME");
    add(KeyDownStep{key(1)});
  }
  void parse_release() {
    expect_arguments(1, "release NAME");
    add(KeyUpStep{key(1)});
  }
  void parse_mouse() {
    expect_arguments(2, "mouse X Y");
    const int x = int(number(1, 0, SCREEN_DOTS_X - 1));
    const int y = int(number(2, 0, SCREEN_DOTS_Y - 1));
    add(MouseMoveStep{x, y});
  }
  void parse_down() {
    expect_arguments(1, "down left|right");
    add(MouseButtonStep{button(1), true});
  }
  void parse_up() {
    expect_arguments(1, "up left|right");
    add(MouseButtonStep{button(1), false});
  }
  void parse_click() {
    expect_arguments(1, "click left|right");
    const MouseButton b = button(1);
    add(MouseButtonStep{b, true});
    add(MouseButtonStep{b, false});
  }
  void parse_wait() {
    expect_arguments(1, "wait N");
    add(WaitStep{uint32_t(number(1, 0, MAX_WAIT_TICKS))});
  }
  std::filesystem::path file(const char* usage) const {
    expect_arguments(1, usage);
    if (tokens_[1].text.empty()) fail(std::string("usage: ") + usage);
    return std::filesystem::path(tokens_[1].text);
  }
  void parse_screenshot() { add(ScreenshotStep{file("screenshot FILE.png")}); }
  void parse_dump_video() { add(DumpVideoStep{file("dump-video FILE")}); }

  int number_;
  std::vector<Token> tokens_;
  Script& out_;
};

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
  const std::string& name = tokens_[0].text;
  if (tokens_[0].quoted) fail("a line starts with a command, not with quotes");
  for (const Command& c : COMMANDS) {
    if (name == c.name) {
      (this->*c.parse)();
      return;
    }
  }
  fail("unknown command '" + name + "'");
}

}  // namespace

Script parse_script(std::string_view text) {
  Script script;
  int number = 0;
  while (!text.empty()) {
    ++number;
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    std::vector<Token> tokens = LineReader(line, number).tokens();
    if (!tokens.empty()) LineParser(number, std::move(tokens), script).parse();
  }
  return script;
}

Script load_script(const std::filesystem::path& file) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) throw ScriptError(0, "cannot read " + file.string() + ": " + ec.message());
  if (size > MAX_SCRIPT_BYTES)
    throw ScriptError(0, file.string() + " is larger than " + std::to_string(MAX_SCRIPT_BYTES) +
                             " bytes");
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) throw ScriptError(0, "cannot read " + file.string());
  return parse_script(text.str());
}

}  // namespace host
