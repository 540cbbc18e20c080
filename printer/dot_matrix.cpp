// SPDX-License-Identifier: MIT
#include "printer/dot_matrix.h"

#include <algorithm>

#include "printer/draft_font.h"

namespace printer {

namespace {

constexpr uint8_t ESC = 0x1B;
constexpr uint8_t LF = 0x0A;
constexpr uint8_t FF = 0x0C;
constexpr uint8_t CR = 0x0D;
constexpr int32_t SIXTH_INCH = UNITS_PER_INCH / 6;
constexpr int32_t SEVENTY_SECOND = UNITS_PER_INCH / 72;

// The parameter bytes each escape takes before its data.
struct EscapeShape {
  uint8_t command;
  int parameters;
  bool understood;  // false: skipped with its parameters, and counted
};
constexpr EscapeShape ESCAPES[] = {
    {'3', 1, true}, {'A', 1, true}, {'2', 0, true}, {'J', 1, true}, {'@', 0, true},
    {'K', 2, true}, {'L', 2, true}, {'Y', 2, true}, {'Z', 2, true}, {'*', 3, true},
    // Character pitch, emphasis, underline, page length, margins and the like
    // change nothing a sheet of dots shows.
    {'C', 1, false}, {'Q', 1, false}, {'l', 1, false}, {'-', 1, false}, {'W', 1, false},
    {'x', 1, false}, {'S', 1, false}, {'!', 1, false}, {'N', 1, false}, {'U', 1, false},
    {'R', 1, false}, {'0', 0, false}, {'1', 0, false}, {'E', 0, false}, {'F', 0, false},
    {'G', 0, false}, {'H', 0, false}, {'M', 0, false}, {'P', 0, false}, {'T', 0, false},
    {'O', 0, false}, {'8', 0, false}, {'9', 0, false},
};

const EscapeShape* escape_shape(uint8_t command) {
  for (const EscapeShape& e : ESCAPES)
    if (e.command == command) return &e;
  return nullptr;
}

// Column pitch of the ESC "*" modes; 0 for a mode the printer lacks. Mode
// 5 (72 dots an inch, as many across as the pins down) is the Epsons' only.
int32_t star_mode_pitch(Model model, uint8_t mode) {
  const bool epson = model == Model::Epson960 || model == Model::Epson1920;
  switch (mode) {
    case 0: return UNITS_PER_INCH / 60;
    case 1:
    case 2: return UNITS_PER_INCH / 120;
    case 3: return UNITS_PER_INCH / 240;
    case 4: return UNITS_PER_INCH / 80;
    case 5: return epson ? UNITS_PER_INCH / 72 : 0;
    case 6: return UNITS_PER_INCH / 90;
    default: return 0;
  }
}

constexpr int32_t DOT_RADIUS = PIN_PITCH / 2;
// The bottom edge of a sheet, in its own units (y from the top of form).
constexpr int32_t SHEET_BOTTOM = SHEET_HEIGHT - TOP_MARGIN;

// The pins of a strike at `y` whose dots reach above `edge` (above: true)
// or below it.
uint8_t pins_reaching(int32_t y, int32_t edge, bool above) {
  uint8_t pins = 0;
  for (int pin = 0; pin < PINS; ++pin) {
    const int32_t centre = y + pin * PIN_PITCH;
    if (above ? centre - DOT_RADIUS < edge : centre + DOT_RADIUS > edge) pins |= uint8_t(0x80 >> pin);
  }
  return pins;
}

// The strike with only `pins` kept, its blank columns at the end dropped.
Strike masked(const Strike& s, uint8_t pins) {
  Strike part{s.x, s.y, s.pitch, {}};
  part.columns.reserve(s.columns.size());
  for (uint8_t c : s.columns) part.columns.push_back(uint8_t(c & pins));
  while (!part.columns.empty() && part.columns.back() == 0) part.columns.pop_back();
  return part;
}

size_t columns_of(const Sheet& sheet) {
  size_t n = 0;
  for (const Strike& s : sheet.strikes) n += s.columns.size();
  return n;
}

}  // namespace

DotMatrixPrinter::DotMatrixPrinter(Model model, SheetOut out)
    : model_(model), out_(std::move(out)), spacing_(SIXTH_INCH), stored_spacing_(SIXTH_INCH) {}

void DotMatrixPrinter::feed(uint8_t byte) {
  switch (state_) {
    case State::Text: return text_byte(byte);
    case State::Escape: return escape_byte(byte);
    case State::Parameters:
      // The array holds three bytes, the most that ESCAPES asks for (by "*"); a longer escape
      // needs a larger array.
      parameters_[parameters_seen_++] = byte;
      if (parameters_seen_ == parameters_needed_) run_command();
      return;
    case State::Image: return image_byte(byte);
    case State::Skip:
      // Skip is entered only with a nonzero count, since decrementing an unsigned zero would wrap
      // around.
      if (--remaining_ == 0) state_ = State::Text;
      return;
  }
}

void DotMatrixPrinter::finish() {
  if (state_ == State::Image) end_image();
  state_ = State::Text;
  if (sheet_printed() || !next_.empty()) eject();
  if (sheet_printed()) eject();
}

void DotMatrixPrinter::text_byte(uint8_t byte) {
  switch (byte) {
    case ESC: state_ = State::Escape; return;
    case CR: x_ = 0; return;
    case LF:
      x_ = 0;
      feed_paper(spacing_);
      return;
    case FF:
      x_ = 0;
      form_feed();
      return;
    default:
      if (byte >= 0x20 && byte < 0x7F) print_char(byte);
      return;
  }
}

void DotMatrixPrinter::escape_byte(uint8_t command) {
  command_ = command;
  const EscapeShape* shape = escape_shape(command);
  if (!shape || !shape->understood) ++counts_.skipped_escapes;
  // An unknown escape is taken to have no parameters, so the bytes after it are read as text.
  parameters_needed_ = shape ? shape->parameters : 0;
  parameters_seen_ = 0;
  // Without parameters no later byte would trigger the command, so it runs now.
  if (parameters_needed_ == 0) return run_command();
  state_ = State::Parameters;
}

void DotMatrixPrinter::run_command() {
  state_ = State::Text;
  const uint8_t n = parameters_[0];
  const uint32_t count = uint32_t(parameters_[0] | (parameters_[1] << 8));
  switch (command_) {
    case '3': spacing_ = n * spacing_unit(); return;
    case 'A':
      if (model_ == Model::Ibm)
        stored_spacing_ = n * SEVENTY_SECOND;
      else
        spacing_ = n * SEVENTY_SECOND;
      return;
    case '2': spacing_ = model_ == Model::Ibm ? stored_spacing_ : SIXTH_INCH; return;
    case 'J': return feed_paper(n * spacing_unit());
    case '@':
      spacing_ = stored_spacing_ = SIXTH_INCH;
      return;
    case 'K': return start_image(UNITS_PER_INCH / 60, count);
    case 'L':
    case 'Y': return start_image(UNITS_PER_INCH / 120, count);
    case 'Z': return start_image(UNITS_PER_INCH / 240, count);
    case '*': {
      const uint32_t data = uint32_t(parameters_[1] | (parameters_[2] << 8));
      const int32_t pitch = star_mode_pitch(model_, parameters_[0]);
      if (pitch) return start_image(pitch, data);
      ++counts_.skipped_escapes;
      remaining_ = data;
      if (remaining_) state_ = State::Skip;
      return;
    }
    default: return;  // skipped
  }
}

int32_t DotMatrixPrinter::spacing_unit() const {
  return model_ == Model::Gemini10x ? UNITS_PER_INCH / 144 : UNITS_PER_INCH / 216;
}

void DotMatrixPrinter::start_image(int32_t pitch, uint32_t count) {
  strike_ = Strike{x_, y_, pitch, {}};
  strike_inked_ = false;
  remaining_ = count;
  // With no data to come the state stays Text, as run_command() left it.
  if (remaining_ == 0) return;
  state_ = State::Image;
}

void DotMatrixPrinter::image_byte(uint8_t byte) {
  const bool on_line = x_ < LINE_WIDTH;
  if (on_line && sheet_columns_ < SHEET_COLUMN_LIMIT) {
    strike_.columns.push_back(byte);
    ++sheet_columns_;
    strike_inked_ = strike_inked_ || byte != 0;
  } else if (byte != 0) {
    ++counts_.dropped_columns;
  }
  // The head moves even when the sheet's column limit drops the byte, so what follows keeps its
  // place; it stops at the line's end.
  if (on_line) x_ = std::min(x_ + strike_.pitch, LINE_WIDTH);
  if (--remaining_ == 0) end_image();
}

// A strike that printed nothing is not kept.
void DotMatrixPrinter::end_image() {
  state_ = State::Text;
  if (!strike_inked_) {
    sheet_columns_ -= strike_.columns.size();
    return;
  }
  while (!strike_.columns.empty() && strike_.columns.back() == 0) strike_.columns.pop_back();
  land(std::move(strike_));
  strike_ = Strike{};
}

// A strike whose dots all lie on the sheet stays whole; one that reaches
// the perforation is shared between the sheet and the next one by pin, a
// dot across the perforation going to both. The columns the strike held
// while it was printed are counted again as they are stored.
void DotMatrixPrinter::land(Strike&& s) {
  sheet_columns_ -= s.columns.size();
  const int32_t bottom = s.y + (PINS - 1) * PIN_PITCH + DOT_RADIUS;
  if (bottom <= SHEET_BOTTOM) {
    sheet_columns_ += s.columns.size();
    sheet_.strikes.push_back(std::move(s));
    return;
  }
  Strike here = masked(s, pins_reaching(s.y, SHEET_BOTTOM, true));
  Strike below = masked(s, pins_reaching(s.y, SHEET_BOTTOM, false));
  below.y -= SHEET_HEIGHT;
  for (auto [part, sheet] : {std::pair{&here, &sheet_}, std::pair{&below, &next_}}) {
    if (part->columns.empty()) continue;
    sheet_columns_ += part->columns.size();
    sheet->strikes.push_back(std::move(*part));
  }
}

void DotMatrixPrinter::print_char(uint8_t ch) {
  if (x_ + CHAR_PITCH > LINE_WIDTH || sheet_columns_ + DRAFT_COLUMNS > SHEET_COLUMN_LIMIT) {
    ++counts_.dropped_chars;
    return;
  }
  const auto glyph = draft_glyph(ch);
  Strike s{x_, y_, UNITS_PER_INCH / 60, {glyph.begin(), glyph.end()}};
  while (!s.columns.empty() && s.columns.back() == 0) s.columns.pop_back();
  if (!s.columns.empty()) {
    sheet_columns_ += s.columns.size();
    land(std::move(s));
  }
  x_ += CHAR_PITCH;
}

// The sheet comes out once not even the top pin's dot can reach it.
void DotMatrixPrinter::feed_paper(int32_t units) {
  if (units <= 0) return;
  y_ += units;
  while (y_ - DOT_RADIUS >= SHEET_BOTTOM) {
    y_ -= SHEET_HEIGHT;
    eject();
  }
}

// FF: to the next top of form, which is on this sheet while the head is
// still in its top margin.
void DotMatrixPrinter::form_feed() {
  if (y_ >= 0) {
    ++counts_.form_feeds;
    eject();
  }
  y_ = 0;
}

void DotMatrixPrinter::eject() {
  ++counts_.sheets;
  Sheet done = std::move(sheet_);
  sheet_ = std::move(next_);
  next_ = Sheet{};
  sheet_columns_ = columns_of(sheet_);
  if (out_) out_(std::move(done));
}

}  // namespace printer
