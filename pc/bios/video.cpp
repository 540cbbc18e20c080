// SPDX-License-Identifier: MIT
// Int 10h, the video services, on the CGA.
//
//   AH  function
//   00h set mode AL (0..6), clear the screen
//   01h cursor shape: CH start line, CL end line
//   02h set cursor: BH page, DH row, DL column
//   03h get cursor of page BH: DH row, DL column, CX shape
//   04h light pen: AH 0 (never triggered)
//   05h active page AL (text modes)
//   06h/07h scroll window CH,CL..DH,DL up/down by AL lines (0: blank it),
//          filling with attribute (graphics: byte) BH
//   08h character AL and attribute AH at the cursor of page BH
//   09h write AL with attribute (graphics: colour) BL, CX times, at the
//       cursor of page BH; the cursor does not move
//   0Ah the same, keeping the attributes in text modes
//   0Bh colour: BH 0 background BL, BH 1 palette BL
//   0Ch write dot AL at column CX, row DX; 0Dh read it into AL
//   0Eh teletype output of AL on the active page, colour BL in graphics
//   0Fh AL mode, AH columns, BH active page

#include <algorithm>
#include <array>

#include "pc/bios/bios_data.h"
#include "pc/bios/services.h"
#include "pc/bios/video_screen.h"
#include "pc/machine.h"

namespace pc {

namespace {

constexpr uint8_t CRTC_CURSOR_START = 0x0A;
constexpr uint8_t CRTC_CURSOR_END = 0x0B;
constexpr uint8_t CRTC_START_HIGH = 0x0C;
constexpr uint8_t CRTC_CURSOR_HIGH = 0x0E;
constexpr uint16_t TEXT_BLANK = 0x0720;
constexpr uint16_t DEFAULT_CURSOR_SHAPE = 0x0607;
constexpr int CURSOR_SLOTS = 8;

// The video state kept in the BIOS data area, and the hardware behind it.
class Video {
 public:
  explicit Video(Machine& machine) : m_(machine), mem_(machine.memory()) {}

  const VideoMode* mode() const { return find_video_mode(mem_.read8(bios_data(BIOS_VIDEO_MODE))); }
  uint8_t active_page() const { return mem_.read8(bios_data(BIOS_ACTIVE_PAGE)); }

  uint16_t cursor(uint8_t page) const { return mem_.read16(cursor_slot(page)); }
  void set_cursor(uint8_t page, int column, int row) {
    mem_.write16(cursor_slot(page), uint16_t((row << 8) | column));
    if (page == active_page()) update_hardware_cursor();
  }

  VideoScreen screen(const VideoMode& mode, uint8_t page) {
    return VideoScreen(mem_, mode, mode.is_text() ? uint16_t(page * mode.page_length) : 0);
  }

  void crtc_write(uint8_t index, uint8_t value) {
    m_.io().out8(CRTC_INDEX_PORT, index);
    m_.io().out8(CRTC_DATA_PORT, value);
  }
  void crtc_write16(uint8_t index, uint16_t value) {
    crtc_write(index, uint8_t(value >> 8));
    crtc_write(uint8_t(index + 1), uint8_t(value));
  }

  void update_hardware_cursor() {
    const uint16_t pos = cursor(active_page());
    const uint16_t start = mem_.read16(bios_data(BIOS_PAGE_START));
    const int columns = mem_.read16(bios_data(BIOS_COLUMNS));
    crtc_write16(CRTC_CURSOR_HIGH, uint16_t(start / 2 + (pos >> 8) * columns + (pos & 0xFF)));
  }

  void program(const VideoMode& mode) {
    m_.io().out8(CGA_MODE_PORT, uint8_t(mode.mode_register & ~MODE_VIDEO_ENABLE));
    for (size_t i = 0; i < mode.crtc->size(); ++i) crtc_write(uint8_t(i), (*mode.crtc)[i]);
    const uint32_t video = uint32_t(CGA_SEGMENT) << 4;
    for (uint32_t i = 0; i < CGA_SIZE; i += 2)
      mem_.write16(video + i, mode.is_text() ? TEXT_BLANK : 0);
    m_.io().out8(CGA_COLOR_PORT, mode.color_register);
    m_.io().out8(CGA_MODE_PORT, mode.mode_register);

    mem_.write8(bios_data(BIOS_VIDEO_MODE), mode.number);
    mem_.write16(bios_data(BIOS_COLUMNS), mode.columns);
    mem_.write16(bios_data(BIOS_PAGE_LENGTH), mode.page_length);
    mem_.write16(bios_data(BIOS_PAGE_START), 0);
    for (int page = 0; page < CURSOR_SLOTS; ++page) mem_.write16(cursor_slot(uint8_t(page)), 0);
    mem_.write16(bios_data(BIOS_CURSOR_SHAPE), DEFAULT_CURSOR_SHAPE);
    mem_.write8(bios_data(BIOS_ACTIVE_PAGE), 0);
    mem_.write8(bios_data(BIOS_MODE_REGISTER), mode.mode_register);
    mem_.write8(bios_data(BIOS_COLOR_REGISTER), mode.color_register);
  }

  void set_color_register(uint8_t value) {
    mem_.write8(bios_data(BIOS_COLOR_REGISTER), value);
    m_.io().out8(CGA_COLOR_PORT, value);
  }
  uint8_t color_register() const { return mem_.read8(bios_data(BIOS_COLOR_REGISTER)); }

  Memory& memory() { return mem_; }

 private:
  static uint32_t cursor_slot(uint8_t page) {
    return bios_data(uint16_t(BIOS_CURSOR_POSITIONS + 2 * (page % CURSOR_SLOTS)));
  }

  Machine& m_;
  Memory& mem_;
};

// A cursor position word split into its cell.
struct Cell {
  int column, row;
  explicit Cell(uint16_t pos) : column(pos & 0xFF), row(pos >> 8) {}
};

void set_mode(Video& v, Registers& r) {
  if (const VideoMode* mode = find_video_mode(r.al())) v.program(*mode);
}

void set_cursor_shape(Video& v, Registers& r) {
  v.memory().write16(bios_data(BIOS_CURSOR_SHAPE), r.cx);
  v.crtc_write(CRTC_CURSOR_START, r.ch());
  v.crtc_write(CRTC_CURSOR_END, r.cl());
}

void set_cursor(Video& v, Registers& r) { v.set_cursor(r.bh(), r.dl(), r.dh()); }

void get_cursor(Video& v, Registers& r) {
  r.dx = v.cursor(r.bh());
  r.cx = v.memory().read16(bios_data(BIOS_CURSOR_SHAPE));
}

void read_light_pen(Video&, Registers& r) { r.set_ah(0); }

void set_active_page(Video& v, Registers& r) {
  const VideoMode* mode = v.mode();
  if (!mode || !mode->is_text() || r.al() >= mode->pages()) return;
  const uint16_t start = uint16_t(r.al() * mode->page_length);
  v.memory().write8(bios_data(BIOS_ACTIVE_PAGE), r.al());
  v.memory().write16(bios_data(BIOS_PAGE_START), start);
  v.crtc_write16(CRTC_START_HIGH, uint16_t(start / 2));
  v.update_hardware_cursor();
}

void scroll(Video& v, Registers& r, bool up) {
  const VideoMode* mode = v.mode();
  if (!mode) return;
  CellWindow w{r.ch(), r.cl(), std::min<int>(r.dh(), VIDEO_ROWS - 1),
               std::min<int>(r.dl(), mode->columns - 1)};
  if (w.top > w.bottom || w.left > w.right) return;
  v.screen(*mode, v.active_page()).scroll(w, r.al(), r.bh(), up);
}
void scroll_up(Video& v, Registers& r) { scroll(v, r, true); }
void scroll_down(Video& v, Registers& r) { scroll(v, r, false); }

void read_char(Video& v, Registers& r) {
  const VideoMode* mode = v.mode();
  if (!mode) return;
  const uint8_t page = mode->is_text() ? r.bh() : 0;
  const Cell at(v.cursor(page));
  VideoScreen screen = v.screen(*mode, page);
  if (mode->is_text()) {
    r.ax = uint16_t((screen.read_attribute(at.column, at.row) << 8) |
                    screen.read_char(at.column, at.row));
  } else {
    r.ax = find_char(v.memory(), screen.read_glyph(at.column, at.row));
  }
}

// Writes `count` copies of a character from the cursor on. Text modes run on
// through the following cells; graphics modes stop at the end of the row.
void write_chars(Video& v, const VideoMode& mode, uint8_t page, uint8_t ch, uint8_t attribute,
                 bool keep_attribute, int count) {
  const Cell at(v.cursor(page));
  VideoScreen screen = v.screen(mode, page);
  if (mode.is_text()) {
    const int first = at.row * mode.columns + at.column;
    for (int i = 0; i < count; ++i) {
      const int column = (first + i) % mode.columns, row = (first + i) / mode.columns;
      screen.write_char(column, row, ch);
      if (!keep_attribute) screen.write_attribute(column, row, attribute);
    }
    return;
  }
  const Glyph glyph = glyph_for(v.memory(), ch);
  for (int column = at.column; column < at.column + count && column < mode.columns; ++column)
    screen.draw_glyph(column, at.row, glyph, attribute);
}

void write_char_attribute(Video& v, Registers& r) {
  if (const VideoMode* mode = v.mode())
    write_chars(v, *mode, mode->is_text() ? r.bh() : 0, r.al(), r.bl(), false, r.cx);
}

void write_char_only(Video& v, Registers& r) {
  if (const VideoMode* mode = v.mode())
    write_chars(v, *mode, mode->is_text() ? r.bh() : 0, r.al(), r.bl(), true, r.cx);
}

void set_palette(Video& v, Registers& r) {
  const uint8_t old = v.color_register();
  if (r.bh() == 0) {
    v.set_color_register(uint8_t((old & 0xE0) | (r.bl() & 0x1F)));
  } else if (r.bh() == 1) {
    v.set_color_register(uint8_t((old & 0xDF) | ((r.bl() & 1) ? 0x20 : 0)));
  }
}

// The dot at CX, DX, when the mode has dots and the dot is on the screen.
bool dot_on_screen(const VideoMode* mode, const Registers& r) {
  return mode && !mode->is_text() && r.dx < GRAPHICS_LINES && r.cx < mode->columns * 8;
}

void write_dot(Video& v, Registers& r) {
  const VideoMode* mode = v.mode();
  if (dot_on_screen(mode, r)) v.screen(*mode, 0).write_dot(r.cx, r.dx, r.al());
}

void read_dot(Video& v, Registers& r) {
  const VideoMode* mode = v.mode();
  if (dot_on_screen(mode, r)) r.set_al(v.screen(*mode, 0).read_dot(r.cx, r.dx));
}

// Bell, backspace, line feed and carriage return move the cursor; anything
// else is written there (keeping the cell's attribute in text modes) and the
// cursor advances. A line feed or a wrap below the last row scrolls the
// screen up one row, the new row taking the attribute at the cursor.
void teletype(Video& v, Registers& r) {
  const VideoMode* mode = v.mode();
  if (!mode) return;
  const uint8_t page = mode->is_text() ? v.active_page() : 0;
  Cell at(v.cursor(page));
  switch (r.al()) {
    case 0x07:
      break;
    case 0x08:
      if (at.column > 0) --at.column;
      break;
    case 0x0A:
      ++at.row;
      break;
    case 0x0D:
      at.column = 0;
      break;
    default:
      write_chars(v, *mode, page, r.al(), r.bl(), true, 1);
      if (++at.column >= mode->columns) {
        at.column = 0;
        ++at.row;
      }
      break;
  }
  if (at.row >= VIDEO_ROWS) {
    at.row = VIDEO_ROWS - 1;
    VideoScreen screen = v.screen(*mode, page);
    const uint8_t fill = mode->is_text() ? screen.read_attribute(at.column, at.row) : 0;
    screen.scroll(CellWindow{0, 0, VIDEO_ROWS - 1, mode->columns - 1}, 1, fill, true);
  }
  v.set_cursor(page, at.column, at.row);
}

void get_mode(Video& v, Registers& r) {
  r.set_al(v.memory().read8(bios_data(BIOS_VIDEO_MODE)));
  r.set_ah(uint8_t(v.memory().read16(bios_data(BIOS_COLUMNS))));
  r.set_bh(v.active_page());
}

using Service = void (*)(Video&, Registers&);
constexpr std::array<Service, 16> SERVICES = {
    set_mode,              // 00h
    set_cursor_shape,      // 01h
    set_cursor,            // 02h
    get_cursor,            // 03h
    read_light_pen,        // 04h
    set_active_page,       // 05h
    scroll_up,             // 06h
    scroll_down,           // 07h
    read_char,             // 08h
    write_char_attribute,  // 09h
    write_char_only,       // 0Ah
    set_palette,           // 0Bh
    write_dot,             // 0Ch
    read_dot,              // 0Dh
    teletype,              // 0Eh
    get_mode,              // 0Fh
};

}  // namespace

void set_video_mode(Machine& machine, uint8_t mode) {
  Registers r;
  r.set_al(mode);
  Video v(machine);
  set_mode(v, r);
}

void install_video_services(Machine& machine) {
  const FarPtr entry = machine.add_rom_routine("int 10h video", [&machine](Cpu& cpu) {
    const uint8_t function = cpu.regs.ah();
    if (function < SERVICES.size()) {
      Video v(machine);
      SERVICES[function](v, cpu.regs);
    }
    return NativeReturn::Iret;
  });
  machine.cpu().set_vector(0x10, entry);
}

}  // namespace pc
