// SPDX-License-Identifier: MIT
#include "tools/convert/options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

#include "tools/convert/errors.h"
#include "tools/convert/page_file.h"
#include "tools/convert/screen_file.h"

namespace convert {

// Turns the command line into checked ConvertOptions. Parser walks the arguments once, setting
// options as they come and keeping file names aside, then takes the two kinds from the extensions
// and checks that everything fits together. That check has to come last, because options may stand
// before, between or after the files. Each refusal goes through usage(), which throws a UsageError
// with one line of text, so a caller that gets options back can rely on the rules in
// check_conversion, unless help or version was asked for.
const char* const USAGE =
    "usage: vellomatic-convert [OPTIONS] IN OUT\n"
    "Converts page (.pag), screen (.scn) and icon (.icn) files to and from PNG\n"
    "pictures (.png), and pages to and from screens; the kinds come from the\n"
    "extensions.\n"
    "\n"
    "  --ink COLOUR        the colour of a dot (default black): #RRGGBB or a name\n"
    "  --paper COLOUR      the colour of no dot (default white)\n"
    "  --aspect            to PNG: rows doubled for a screen or an icon, a page at\n"
    "                      its printed proportion; from PNG: the reverse\n"
    "  --threshold N       from PNG: a dot where the pixel is darker than N %\n"
    "                      (default 50)\n"
    "  --dither KIND       from PNG: bayer (ordered) or floyd (error diffusion)\n"
    "  --fit               from PNG: a picture too large is scaled down to fit\n"
    "  --crop              from PNG: a picture too large keeps its top-left part\n"
    "  --at X,Y            from PNG: where the picture's top left goes (default 0,0)\n"
    "  --row R             page to screen: the first page row (default 0);\n"
    "                      screen to page: the row the screen goes to\n"
    "  --help, --version   print and exit\n"
    "\n"
    "Exit status: 0 done, 1 a file cannot be read or written, 2 a usage error.\n";

namespace {

// Being noreturn, it lets callers use a value right after the test that refuses it, and lets
// dither() end without a return.
[[noreturn]] void usage(const std::string& what) { throw UsageError(what); }

std::string lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The whole text must be one number in the range of int: "12a", " 12", "+12" and empty text give
// nothing. A minus sign is accepted, so callers test the range themselves.
std::optional<int> whole_number(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Both `low` and `high` are allowed values.
int number_in(std::string_view text, int low, int high, std::string_view option) {
  const auto value = whole_number(text);
  if (!value || *value < low || *value > high)
    usage(std::string(option) + ": '" + std::string(text) + "' is not a number from " +
          std::to_string(low) + " to " + std::to_string(high));
  return *value;
}

// Collects the options in out_ during one walk over the arguments. An option given twice keeps its
// last value.
class Parser {
 public:
  ConvertOptions parse(const std::vector<std::string>& args) {
    std::vector<std::string> files;
    bool options_done = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
      const std::string& arg = args[i];
      // An empty argument or a lone "-" counts as a file name, and after "--" everything does, so
      // a file whose name begins with a dash can still be given.
      if (options_done || arg.size() < 2 || arg[0] != '-') {
        files.push_back(arg);
      } else if (arg == "--") {
        options_done = true;
      } else {
        // `i` goes by reference because an option may use up the next argument: in "--ink red
        // a.png b.pag" it moves from 0 to 1, and the loop goes on at a.png.
        option(arg, args, i);
      }
    }
    // Help and version need no files, so they return before the files are counted. A wrong option
    // still fails, as it throws inside the loop.
    if (out_.help || out_.version) return out_;
    if (files.size() != 2) usage("give one file to read and one to write (--help tells more)");
    out_.in = files[0];
    out_.out = files[1];
    out_.in_kind = kind(out_.in);
    out_.out_kind = kind(out_.out);
    check_conversion();
    return out_;
  }

 private:
  void option(const std::string& arg, const std::vector<std::string>& args, std::size_t& i) {
    const std::size_t eq = arg.find('=');
    // Without '=' the position is npos and the whole argument is the name. "--ink=red" gives the
    // name "--ink" and the value "red".
    const std::string name = arg.substr(0, eq);
    // Called only by options that take a value, since it may move `i`. The next argument is taken
    // whatever it looks like: "--threshold --fit" tries "--fit" as the number and is refused.
    const auto value = [&]() -> std::string {
      if (eq != std::string::npos) return arg.substr(eq + 1);
      if (i + 1 >= args.size()) usage(name + " needs a value");
      return args[++i];
    };
    const auto no_value = [&] {
      if (eq != std::string::npos) usage(name + " takes no value");
    };
    // The comma runs no_value() first, so "--help=x" is refused before the flag is set.
    if (name == "--help") no_value(), out_.help = true;
    else if (name == "--version") no_value(), out_.version = true;
    else if (name == "--aspect") no_value(), out_.aspect = true;
    else if (name == "--fit") no_value(), out_.fit = true;
    else if (name == "--crop") no_value(), out_.crop = true;
    else if (name == "--ink") out_.ink = colour(value(), name);
    else if (name == "--paper") out_.paper = colour(value(), name);
    else if (name == "--threshold") out_.threshold = threshold(value());
    else if (name == "--dither") out_.dither = dither(value());
    else if (name == "--at") out_.at = point(value());
    else if (name == "--row") out_.row = number_in(value(), 0, PAGE_HEIGHT - SCREEN_HEIGHT, name);
    else usage("unknown option " + name + " (--help lists them)");
  }

  static Rgb colour(const std::string& text, const std::string& option) {
    const auto c = parse_colour(text);
    if (!c) usage(option + ": '" + text + "' is not a colour (#RRGGBB or a name such as black, white, green, amber)");
    return *c;
  }

  static int threshold(std::string text) {
    // One percent sign may follow the number: "50%" is 50, while "%" alone leaves empty text,
    // which number_in refuses.
    if (!text.empty() && text.back() == '%') text.pop_back();
    return number_in(text, 0, 100, "--threshold");
  }

  static Dither dither(const std::string& text) {
    const std::string name = lower(text);
    if (name == "bayer") return Dither::Bayer;
    if (name == "floyd") return Dither::Floyd;
    usage("--dither: '" + text + "' is not bayer or floyd");
  }

  static Point point(const std::string& text) {
    const std::size_t comma = text.find(',');
    // Without a comma this takes the whole text, but `y` is then empty and the point is refused.
    // In "3,4,5" the second part is "4,5", which is no whole number.
    const auto x = whole_number(std::string_view(text).substr(0, comma));
    const auto y = comma == std::string::npos ? std::nullopt
                                              : whole_number(std::string_view(text).substr(comma + 1));
    // Only negative places are refused here; whether the point lies on the target is settled by
    // place_on in dots_from_png, before the input is opened.
    if (!x || !y || *x < 0 || *y < 0) usage("--at: '" + text + "' is not X,Y (two numbers from 0)");
    return {*x, *y};
  }

  static Kind kind(const std::filesystem::path& file) {
    const auto k = kind_of(file);
    if (!k) usage(file.string() + ": unknown kind of file (give it .pag, .scn, .icn or .png)");
    return *k;
  }

  // Options that would do nothing for this conversion are refused, so that
  // nobody waits for an effect that never comes.
  void check_conversion() const {
    const Kind in = out_.in_kind, to = out_.out_kind;
    const bool from_png = in == Kind::Png;
    const bool pages_and_screens = (in == Kind::Page && to == Kind::Screen) ||
                                   (in == Kind::Screen && to == Kind::Page);
    // Equal kinds go first; from here on, a PNG input means that the output is not a PNG.
    if (in == to) usage(std::string("both files are ") + kind_name(in) + "s: nothing to convert");
    // What passes is a conversion to or from a PNG, or between a page and a screen. An icon to a
    // page, for example, ends here.
    if (!from_png && to != Kind::Png && !pages_and_screens)
      usage(std::string("a ") + kind_name(in) + " is not converted to a " + kind_name(to) +
            " directly; go through a .png");
    const auto only_from_png = [&](bool given, const char* option) {
      if (given && !from_png) usage(std::string(option) + " applies only when a PNG picture is read");
    };
    // The optional tells "not given" from a value equal to the default, so even "--threshold 50"
    // is refused where no PNG is read.
    only_from_png(out_.threshold.has_value(), "--threshold");
    only_from_png(out_.dither != Dither::None, "--dither");
    only_from_png(out_.fit, "--fit");
    only_from_png(out_.crop, "--crop");
    only_from_png(out_.at.has_value(), "--at");
    // An explicit "--row 0" is refused as well, though 0 is what page_and_screen uses when no row
    // is given.
    if (out_.row && !pages_and_screens) usage("--row applies only between a page and a screen");
    if (out_.aspect && pages_and_screens) usage("--aspect applies only to and from PNG pictures");
    if (out_.threshold && out_.dither != Dither::None) usage("--threshold and --dither exclude each other");
    if (out_.fit && out_.crop) usage("--fit and --crop exclude each other");
    // Levels divides by the difference of the two luminances, so equal ones would divide by zero.
    // Comparing the colours would not do: #FF0000 and #363636 differ, yet both have luminance 54.
    if (luminance(out_.ink) == luminance(out_.paper))
      usage("--ink and --paper must differ in brightness");
  }

  ConvertOptions out_;
};

}  // namespace

// Each call has its own Parser, so nothing is left over from an earlier command line.
ConvertOptions parse_options(const std::vector<std::string>& args) { return Parser().parse(args); }

// Only the last extension counts, in either case, and the file is not opened: "A.PAG" is a page,
// "a.png.bak" is unknown.
std::optional<Kind> kind_of(const std::filesystem::path& file) {
  const std::string ext = lower(file.extension().string());
  if (ext == ".pag") return Kind::Page;
  if (ext == ".scn") return Kind::Screen;
  if (ext == ".icn") return Kind::Icon;
  if (ext == ".png") return Kind::Png;
  return std::nullopt;
}

// The words are made to fit the messages of check_conversion, which puts "a " before them or "s"
// after them.
const char* kind_name(Kind kind) {
  switch (kind) {
    case Kind::Page: return "page";
    case Kind::Screen: return "screen";
    case Kind::Icon: return "icon";
    case Kind::Png: return "PNG picture";
  }
  // Reached only by a value outside the enum. With no default in the switch, compilers can warn
  // when a new Kind has no case.
  return "";
}

}  // namespace convert
