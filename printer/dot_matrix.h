// SPDX-License-Identifier: MIT
#pragma once
// The dot-matrix printer: takes the byte stream a program sends to it and
// gives out the sheets it would print.
//
//   bytes                 effect
//   CR                    head back to the left margin
//   LF                    paper up one line (the line spacing), head to the margin
//   FF                    the sheet comes out; the next starts at its top
//   ESC "3" n             line spacing n/216 in (n/144 in on the Gemini 10X)
//   ESC "A" n             line spacing n/72 in (the IBM stores it for ESC "2")
//   ESC "2"               line spacing 1/6 in (the IBM: the stored ESC "A")
//   ESC "J" n             paper up n/216 in once (n/144 in on the Gemini 10X)
//   ESC "@"               line spacing back to 1/6 in
//   ESC "K" nL nH data    bit image,  60 dots an inch, nL + 256 nH columns
//   ESC "L" nL nH data    bit image, 120 dots an inch
//   ESC "Y" nL nH data    bit image, 120 dots an inch
//   ESC "Z" nL nH data    bit image, 240 dots an inch
//   ESC "*" m nL nH data  bit image in mode m: 0 60, 1 and 2 120, 3 240,
//                         4 80, 6 90 dots an inch; 5 72 dots an inch on the
//                         Epson models only (other modes are skipped)
//   20h..7Eh              a character of the draft face, 10 to the inch
//
// A column byte fires 8 pins 1/72 in apart, bit 7 the top one. Any other
// escape is skipped with the parameters it is known to take and counted;
// other control codes are ignored. Dots and characters that would fall
// beyond the 8-inch line are dropped and counted, and so is anything past
// a sheet's limit of stored columns, so no stream can take unbounded memory.
//
// The paper is fan-fold: one continuous strip, cut into sheets of 8.5 x 11 in
// at the perforations. The first line is a quarter inch below the top of a
// sheet (the top of form). Every dot lands on the sheet under it when it is
// struck; a dot that straddles a perforation is split, its upper part on the
// sheet above and its lower part on the sheet below. A sheet comes out once
// the head has passed its bottom edge so far that no dot can reach it any
// more, and on FF, which moves the paper to the next top of form.

#include <cstdint>
#include <functional>
#include <span>

#include "printer/model.h"
#include "printer/sheet.h"

namespace printer {

struct PrinterCounts {
  uint64_t sheets = 0;
  uint64_t form_feeds = 0;  // sheets that came out at a form feed
  uint64_t skipped_escapes = 0;
  uint64_t dropped_columns = 0;  // beyond the line or the sheet's limit
  uint64_t dropped_chars = 0;
};

class DotMatrixPrinter {
 public:
  using SheetOut = std::function<void(Sheet&&)>;
  // Column bytes a sheet keeps at most.
  static constexpr size_t SHEET_COLUMN_LIMIT = size_t(1) << 21;

  DotMatrixPrinter(Model model, SheetOut out);

  void feed(uint8_t byte);
  void feed(std::span<const uint8_t> bytes) {
    for (uint8_t b : bytes) feed(b);
  }
  // The end of the stream: the sheet in the printer comes out if anything
  // was printed on it (or on the next, which then follows it). One the
  // paper only ran onto (the feed at the end of a page that reached a
  // little past the perforation) stays in the printer, as nobody tears off
  // a blank sheet.
  void finish();

  Model model() const { return model_; }
  const PrinterCounts& counts() const { return counts_; }
  // Where the head is on the current sheet. y is negative while the top
  // pin is in the sheet's top margin (the paper ran past a perforation).
  int32_t head_x() const { return x_; }
  int32_t head_y() const { return y_; }
  int32_t line_spacing() const { return spacing_; }
  // The sheet in the printer, and whether anything was printed on it yet.
  const Sheet& current_sheet() const { return sheet_; }
  bool sheet_printed() const { return !sheet_.empty(); }
  // The sheet below the perforation: the lower parts of dots that
  // straddled it, and pins that reached past it.
  const Sheet& next_sheet() const { return next_; }

 private:
  enum class State { Text, Escape, Parameters, Image, Skip };

  void text_byte(uint8_t byte);
  void escape_byte(uint8_t command);
  void run_command();
  void start_image(int32_t pitch, uint32_t count);
  void image_byte(uint8_t byte);
  void end_image();
  void print_char(uint8_t ch);
  void land(Strike&& strike);
  void feed_paper(int32_t units);
  void form_feed();
  void eject();
  int32_t spacing_unit() const;

  Model model_;
  SheetOut out_;
  PrinterCounts counts_;
  Sheet sheet_;
  Sheet next_;
  size_t sheet_columns_ = 0;  // of the sheet and the next one

  State state_ = State::Text;
  uint8_t command_ = 0;
  uint8_t parameters_[3] = {};
  int parameters_needed_ = 0;
  int parameters_seen_ = 0;
  uint32_t remaining_ = 0;  // image or skipped bytes still to come
  Strike strike_;
  bool strike_inked_ = false;

  int32_t x_ = 0, y_ = 0;
  int32_t spacing_;
  int32_t stored_spacing_;  // the IBM's ESC "A", used by ESC "2"
};

}  // namespace printer
