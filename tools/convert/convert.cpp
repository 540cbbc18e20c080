#include "tools/convert/convert.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "tools/convert/errors.h"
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

// A picture in one of the program's own kinds.
struct Dots {
  Bitmap bitmap;
  std::optional<IconRect> icon;  // for an icon
};

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File open_input(const std::filesystem::path& file) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) throw FileError("is a folder, not a file");
  File f(std::fopen(file.c_str(), "rb"));
  if (!f) throw FileError(std::string("cannot read: ") + std::strerror(errno));
  return f;
}

// At most `limit` bytes of the file: none of the program's kinds needs more.
std::vector<uint8_t> read_bytes(const std::filesystem::path& file, std::size_t limit) {
  File f = open_input(file);
  std::vector<uint8_t> bytes(limit);
  const std::size_t n = std::fread(bytes.data(), 1, limit, f.get());
  if (std::ferror(f.get())) throw FileError(std::string("cannot read: ") + std::strerror(errno));
  bytes.resize(n);
  return bytes;
}

Dots read_dots(const std::filesystem::path& file, Kind kind) {
  switch (kind) {
    case Kind::Page: return {read_page_file(read_bytes(file, PAGE_FILE_MAX_BYTES)), {}};
    case Kind::Screen: return {read_screen_file(read_bytes(file, SCREEN_READ_LIMIT + 1)), {}};
    case Kind::Icon: {
      IconFile icon = read_icon_file(read_bytes(file, ICON_HEADER_BYTES + SCREEN_WIDTH / 8 * SCREEN_HEIGHT));
      return {std::move(icon.rows), icon.rect};
    }
    case Kind::Png: break;
  }
  return {};
}

// Rows repeated (or left out) to reach `height`, each new row the nearest
// old one, so dots stay sharp.
Bitmap stretch_rows(const Bitmap& from, int height) {
  Bitmap to(from.width, height);
  for (int y = 0; y < height; ++y) {
    const int source = int(int64_t(y) * from.height / height);
    std::memcpy(to.row(y), from.row(source), std::size_t(from.row_bytes));
  }
  return to;
}

// A page's dots are 1/120 in wide and 1/72 in high; a screen's (and an
// icon's, cut from the screen) are shown twice as high as wide.
int aspect_height(Kind kind, int height) { return kind == Kind::Page ? height * 5 / 3 : height * 2; }
int plain_height(Kind kind, int height) {
  return std::max(1, kind == Kind::Page ? (height * 3 + 2) / 5 : (height + 1) / 2);
}

void write_picture(const ConvertOptions& o, const Dots& dots) {
  PngLook look;
  look.ink = o.ink;
  look.paper = o.paper;
  if (o.in_kind == Kind::Page) {
    look.dpi_x = 120;
    look.dpi_y = o.aspect ? 120 : 72;
  }
  if (dots.icon) look.icon_rect = icon_rect_text(*dots.icon);
  const Bitmap shown = o.aspect ? stretch_rows(dots.bitmap, aspect_height(o.in_kind, dots.bitmap.height))
                                : dots.bitmap;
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
    case Kind::Icon: return write_bytes(o.out, write_icon_file({*dots.icon, dots.bitmap}));
    case Kind::Png: return write_picture(o, dots);
  }
}

// --- a PNG picture onto a page, a screen or an icon ---

struct Target {
  const char* name;
  int width, height;
};

Target target_of(Kind kind) {
  switch (kind) {
    case Kind::Page: return {"a page", PAGE_WIDTH, PAGE_HEIGHT};
    case Kind::Screen: return {"a screen", SCREEN_WIDTH, SCREEN_HEIGHT};
    default: return {"an icon may be", ICON_RIGHT_MAX, ICON_BOTTOM_MAX};
  }
}

std::string size_text(int w, int h) { return std::to_string(w) + " x " + std::to_string(h); }

Point place_of(const ConvertOptions& o, const Target& t) {
  const Point at = o.at.value_or(Point{});
  if (at.x >= t.width || at.y >= t.height)
    throw UsageError("--at " + std::to_string(at.x) + "," + std::to_string(at.y) + " lies outside " +
                     t.name + " (" + size_text(t.width, t.height) + ")");
  if (o.out_kind == Kind::Icon && at.x % 8 != 0) throw UsageError("--at: an icon's X must be a multiple of 8");
  return at;
}

// The picture made to fit the room from `at` to the target's edges, or a
// FileError when it does not and neither --fit nor --crop is given.
GreyPicture fitted(const ConvertOptions& o, GreyPicture picture, const Target& t, Point at) {
  const int room_w = t.width - at.x, room_h = t.height - at.y;
  if (picture.width <= room_w && picture.height <= room_h) return picture;
  if (o.crop) return cut(picture, 0, 0, room_w, room_h);
  if (o.fit) {
    const int64_t w = picture.width, h = picture.height;
    if (w * room_h <= h * room_w) return shrink(picture, int(std::max<int64_t>(1, w * room_h / h)), room_h);
    return shrink(picture, room_w, int(std::max<int64_t>(1, h * room_w / w)));
  }
  std::string where = o.at ? ": at " + std::to_string(at.x) + "," + std::to_string(at.y) + " it runs past "
                           : ", larger than ";
  throw FileError("the picture is " + size_text(picture.width, picture.height) + " pixels" + where + t.name +
                  " (" + size_text(t.width, t.height) + "); use --fit or --crop");
}

// The rectangle an icon's PNG carries, when it still describes the picture.
std::optional<IconRect> own_icon_rect(const ConvertOptions& o, const PngPicture& png) {
  if (o.at || o.aspect || !png.icon_rect) return std::nullopt;
  const auto rect = parse_icon_rect(*png.icon_rect);
  if (!rect || rect->rows() != png.picture.height || rect->row_bytes() != (png.picture.width + 7) / 8 ||
      rect->left() < 0 || rect->top() < 0 || rect->right() > SCREEN_WIDTH || rect->bottom() > SCREEN_HEIGHT)
    return std::nullopt;
  return rect;
}

Dots dots_from_png(const ConvertOptions& o) {
  const Target t = target_of(o.out_kind);
  const Point at = place_of(o, t);
  PngPicture png = [&] {
    File f = open_input(o.in);
    return read_png(f.get(), o.ink, o.paper);
  }();
  const int percent = o.threshold.value_or(50);
  if (o.out_kind == Kind::Icon) {
    if (const auto rect = own_icon_rect(o, png)) {
      Bitmap rows(rect->row_bytes() * 8, rect->rows());
      paste(to_dots(png.picture, o.dither, percent), rows, 0, 0);
      return {std::move(rows), rect};
    }
  }
  GreyPicture picture = std::move(png.picture);
  if (o.aspect) picture = shrink(picture, picture.width, plain_height(o.out_kind, picture.height));
  const Bitmap dots = to_dots(fitted(o, std::move(picture), t, at), o.dither, percent);
  if (o.out_kind == Kind::Icon) {
    Bitmap rows((dots.width + 7) / 8 * 8, dots.height);
    paste(dots, rows, 0, 0);
    return {std::move(rows), icon_rect_at(at.x, at.y, dots.width, dots.height)};
  }
  Bitmap canvas(t.width, t.height);
  paste(dots, canvas, at.x, at.y);
  return {std::move(canvas), {}};
}

// --- pages and screens ---

Dots page_and_screen(const ConvertOptions& o, const Dots& from) {
  const int row = o.row.value_or(0);
  if (o.out_kind == Kind::Screen) return {cut(from.bitmap, 0, row, SCREEN_WIDTH, SCREEN_HEIGHT), {}};
  Bitmap page(PAGE_WIDTH, PAGE_HEIGHT);
  paste(from.bitmap, page, 0, row);
  return {std::move(page), {}};
}

Dots converted(const ConvertOptions& o) {
  if (o.in_kind == Kind::Png) return dots_from_png(o);
  Dots dots = read_dots(o.in, o.in_kind);
  return o.out_kind == Kind::Png ? std::move(dots) : page_and_screen(o, dots);
}

void convert_files(const ConvertOptions& o) {
  Dots dots;
  try {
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
