// SPDX-License-Identifier: MIT
#include "tools/convert/convert.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "tools/convert/aspect.h"
#include "tools/convert/errors.h"
#include "tools/convert/from_png.h"
#include "tools/convert/input_files.h"
#include "tools/convert/icon_file.h"
#include "tools/convert/options.h"
#include "tools/convert/output_file.h"
#include "tools/convert/page_file.h"
#include "tools/convert/png_picture.h"
#include "tools/convert/screen_file.h"

namespace convert {
namespace {

// A failure with the file it concerns.
struct Failure {
  std::filesystem::path file;
  std::string reason;
};

void write_picture(const ConvertOptions& o, const Dots& dots) {
  PngLook look;
  look.ink = o.ink;
  look.paper = o.paper;
  // A page's dots lie 120 to the inch across and 72 down; at its printed proportion the picture
  // has the same density both ways.
  if (o.in_kind == Kind::Page) {
    look.dpi_x = 120;
    look.dpi_y = o.aspect ? 120 : 72;
  }
  if (dots.icon) look.icon_rect = icon_rect_text(*dots.icon);
  const Bitmap shown = o.aspect ? at_aspect(dots.bitmap, o.in_kind) : dots.bitmap;
  write_output(o.out, [&](std::FILE* f) { write_png(f, shown, look); });
}

void write_bytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  write_output(file, [&](std::FILE* f) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
      throw FileError(std::string("cannot write: ") + std::strerror(errno));
  });
}

void write_dots(const ConvertOptions& o, const Dots& dots) {
  switch (o.out_kind) {
    case Kind::Page: return write_bytes(o.out, write_page_file(dots.bitmap));
    case Kind::Screen: return write_bytes(o.out, write_screen_file(dots.bitmap));
    // The rectangle must be set here. check_conversion lets only a PNG become an icon, so these
    // dots come from dots_from_png and not from read_dots.
    case Kind::Icon: return write_bytes(o.out, write_icon_file({*dots.icon, dots.bitmap}));
    case Kind::Png: return write_picture(o, dots);
  }
}

// A page's rows as a screen, or a screen's as rows of an empty page.
Dots page_and_screen(const ConvertOptions& o, const Dots& from) {
  // parse_options keeps the row within 0..PAGE_HEIGHT - SCREEN_HEIGHT, so a whole screen fits on
  // the page from there down.
  const int row = o.row.value_or(0);
  if (o.out_kind == Kind::Screen) return {cut(from.bitmap, 0, row, SCREEN_WIDTH, SCREEN_HEIGHT), {}};
  Bitmap page(PAGE_WIDTH, PAGE_HEIGHT);
  paste(from.bitmap, page, 0, row);
  return {std::move(page), {}};
}

// A PNG has its own path, which also handles its target kind. The other kinds are read as they are
// and go to a PNG unchanged; what is left can only be a page and a screen, the one other pair that
// check_conversion lets through.
Dots converted(const ConvertOptions& o) {
  if (o.in_kind == Kind::Png) return dots_from_png(o);
  Dots dots = read_dots(o.in, o.in_kind);
  return o.out_kind == Kind::Png ? std::move(dots) : page_and_screen(o, dots);
}

// A FileError carries no file name, so reading and writing have a try block each, and the block
// that catches it tells which file to name. A UsageError from dots_from_png passes both and still
// ends as exit status 2.
void convert_files(const ConvertOptions& o) {
  Dots dots;
  try {
    // The input is read and converted in full before write_dots touches the output, so a bad input
    // leaves an existing output file as it was.
    dots = converted(o);
  } catch (const FileError& e) {
    throw Failure{o.in, e.what()};
  }
  try {
    write_dots(o, dots);
  } catch (const FileError& e) {
    throw Failure{o.out, e.what()};
  }
}

}  // namespace

int run_convert(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    const ConvertOptions o = parse_options(args);
    // Help and version come back from parse_options without files or kinds, so both must be
    // answered before convert_files.
    if (o.help) {
      out << USAGE;
      return 0;
    }
    if (o.version) {
      out << "vellomatic-convert " << VELLO_VERSION << "\n";
      return 0;
    }
    convert_files(o);
    return 0;
  } catch (const UsageError& e) {
    err << "vellomatic-convert: " << e.what() << "\n";
    return 2;
  } catch (const Failure& f) {
    err << "vellomatic-convert: " << f.file.string() << ": " << f.reason << "\n";
    return 1;
  }
}

}  // namespace convert
