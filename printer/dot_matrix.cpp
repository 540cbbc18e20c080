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

// Column pitch of the ESC "*" modes; 0 for a mode the printers lack.
int32_t star_mode_pitch(uint8_t mode) {
  switch (mode) {
    case 0: return UNITS_PER_INCH / 60;
    case 1:
    case 2: return UNITS_PER_INCH / 120;
    case 3: return UNITS_PER_INCH / 240;
    case 4: return UNITS_PER_INCH / 80;
    case 6: return UNITS_PER_INCH / 90;
    default: return 0;
  }
}

}  // namespace

DotMatrixPrinter::DotMatrixPrinter(Model model, SheetOut out)
    : model_(model), out_(std::move(out)), spacing_(SIXTH_INCH), stored_spacing_(SIXTH_INCH) {}

void DotMatrixPrinter::feed(uint8_t byte) {
  switch (state_) {
    case State::Text: return text_byte(byte);
    case State::Escape: return escape_byte(byte);
    case State::Parameters:
      parameters_[parameters_seen_++] = byte;
      if (parameters_seen_ == parameters_needed_) run_command();
      return;
    case State::Image: return image_byte(byte);
    case State::Skip:
      if (--remaining_ == 0) state_ = State::Text;
      return;
  }
}

void DotMatrixPrinter::finish() {
  if (state_ == State::Image) end_image();
  state_ = State::Text;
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
      eject();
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
  parameters_needed_ = shape ? shape->parameters : 0;
  parameters_seen_ = 0;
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
      const int32_t pitch = star_mode_pitch(parameters_[0]);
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
  while (!strike_.columns.empty() && strike_.columns.back() == 0) {
    strike_.columns.pop_back();
    --sheet_columns_;
  }
  sheet_.strikes.push_back(std::move(strike_));
  strike_ = Strike{};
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
    sheet_.strikes.push_back(std::move(s));
  }
  x_ += CHAR_PITCH;
}

void DotMatrixPrinter::feed_paper(int32_t units) {
  if (units <= 0) return;
  y_ += units;
  if (y_ < SHEET_HEIGHT) return;
  const int32_t rest = y_ - SHEET_HEIGHT;
  eject();
  y_ = rest;
}

void DotMatrixPrinter::eject() {
  ++counts_.sheets;
  Sheet done = std::move(sheet_);
  sheet_ = Sheet{};
  sheet_columns_ = 0;
  y_ = 0;
  if (out_) out_(std::move(done));
}

}  // namespace printer
