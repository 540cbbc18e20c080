// SPDX-License-Identifier: MIT
#include "tools/print/print_tool.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "printer/dot_matrix.h"
#include "printer/pdf_book.h"
#include "printer/render.h"
#include "printer/stale_sheets.h"

namespace print_tool {

namespace {

// Turns the command line into a Request, feeds the input file through a DotMatrixPrinter and sends
// each sheet to a PDF book or its own PNG. run_print drives parse, print_stream and summary in
// that order. Failures travel up as UsageError or FileError and become exit statuses only in
// run_print. The sheet count and the PrinterCounts filled in by print_stream feed the closing
// summary line.
const char* const USAGE =
    "usage: vellomatic-print [--model M] IN OUT.pdf|OUT.png\n"
    "Renders a saved printer stream as the printer prints it, at true size:\n"
    "OUT.pdf one page of 8.5 x 11 in per sheet, OUT.png one picture per sheet\n"
    "(OUT-1.png, OUT-2.png, ...) at 300 dots an inch.\n"
    "\n"
    "  --model M           ibm, epson-960, epson-1920 (default) or gemini-10x\n"
    "  --help, --version   print and exit\n"
    "\n"
    "Exit status: 0 done, 1 a file cannot be read or written, 2 a usage error.\n";

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
struct FileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class Output { Pdf, Png };

struct Request {
  bool help = false, version = false;
  printer::Model model = printer::DEFAULT_MODEL;
  std::filesystem::path in, out;
  Output kind = Output::Pdf;
};

std::string lower(std::string text) {
  // The cast matters because tolower is undefined for a negative char, which a non-ASCII byte in a
  // file name can be.
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

void set_model(Request& r, std::string_view name) {
  const auto model = printer::model_from_name(name);
  if (!model)
    throw UsageError("--model: '" + std::string(name) + "' is not " + std::string(printer::model_names()));
  r.model = *model;
}

// Options and file names may come in any order, and a later --model replaces an earlier one. The
// scan runs to the end even after --help, so a bad option beside it is still a usage error.
Request parse(const std::vector<std::string>& args) {
  Request r;
  std::vector<std::string> files;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help") {
      r.help = true;
    } else if (a == "--version") {
      r.version = true;
    } else if (a == "--model") {
      if (i + 1 >= args.size()) throw UsageError("--model needs a value");
      set_model(r, args[++i]);
    } else if (a.rfind("--model=", 0) == 0) {
      // 8 is the length of "--model=", so "--model=ibm" passes on "ibm".
      set_model(r, std::string_view(a).substr(8));
    } else if (a.size() > 1 && a[0] == '-') {
      // A lone "-" fails the size test above and is taken as a file name.
      throw UsageError("unknown option '" + a + "'");
    } else {
      files.push_back(a);
    }
  }
  // Must come before the file count check, or --help alone would be refused. in and out stay empty
  // here.
  if (r.help || r.version) return r;
  if (files.size() != 2) throw UsageError("give one input stream and one output file (see --help)");
  r.in = files[0];
  r.out = files[1];
  const std::string ext = lower(r.out.extension().string());
  if (ext == ".png")
    r.kind = Output::Png;
  else if (ext != ".pdf")
    throw UsageError("the output must end in .pdf or .png: " + r.out.string());
  return r;
}

// Each sheet is drawn as it comes out of the printer and not kept: a PNG
// is written at once, a PDF page joins the book, written at the end.
class SheetWriter {
 public:
  // Keeps a reference, so the Request must outlive the writer.
  explicit SheetWriter(const Request& r) : r_(r) {}
  void operator()(printer::Sheet&& sheet) {
    // Counted before the write, so the first picture is number 1.
    ++sheets_;
    if (r_.kind == Output::Pdf)
      book_.add(sheet);
    else
      printer::write_png(printer::sheet_png_file(r_.out, sheets_), sheet);
  }
  // Outputs are written beside their names and renamed in, so a failure
  // leaves what was there whole.
  void finish(std::ostream& err) {
    if (r_.kind == Output::Pdf) return book_.write(r_.out);
    const std::string stale = printer::stale_sheets_note(r_.out, sheets_);
    if (!stale.empty()) err << "vellomatic-print: " << stale << "\n";
  }
  size_t sheets() const { return sheets_; }

 private:
  const Request& r_;
  printer::PdfBook book_;
  size_t sheets_ = 0;
};

size_t print_stream(const Request& r, printer::PrinterCounts& counts, std::ostream& err) {
  std::ifstream in(r.in, std::ios::binary);
  if (!in) throw FileError("cannot read " + r.in.string());
  SheetWriter out(r);
  try {
    // The callback refers to out, which is declared first and so outlives the printer.
    printer::DotMatrixPrinter p(r.model, [&](printer::Sheet&& s) { out(std::move(s)); });
    char chunk[1 << 16];
    // The last short read sets the fail state yet still delivers bytes, so gcount is tested too: a
    // 70000-byte file comes as 65536, then 4464.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
      p.feed(std::span(reinterpret_cast<const uint8_t*>(chunk), size_t(in.gcount())));
      if (in.eof()) break;
    }
    // Checked before finishing, so a read error never produces a PDF from partial input. PNGs
    // already written stay.
    if (in.bad()) throw FileError("cannot read " + r.in.string());
    // The printer finishes first, so that a sheet it hands over now is still counted and reaches
    // the book before out.finish writes it.
    p.finish();
    counts = p.counts();
    out.finish(err);
  } catch (const printer::OutputError& e) {
    // Rethrown as FileError so that run_print reports it with EXIT_FILE.
    throw FileError(e.what());
  }
  return out.sheets();
}

std::string summary(const Request& r, size_t sheets, const printer::PrinterCounts& c) {
  std::string line = std::to_string(sheets) + (sheets == 1 ? " sheet" : " sheets");
  // For PNG only the first file is named: three sheets give "3 sheets as OUT-1.png ...", and none
  // gives just "0 sheets".
  line += r.kind == Output::Pdf ? " in " + r.out.string()
                                : (sheets ? " as " + printer::sheet_png_file(r.out, 1).string() +
                                                (sheets > 1 ? " ..." : "")
                                          : std::string());
  if (c.skipped_escapes) line += "; " + std::to_string(c.skipped_escapes) + " escapes skipped";
  if (c.dropped_columns || c.dropped_chars)
    line += "; " + std::to_string(c.dropped_columns + c.dropped_chars) + " columns and characters beyond the line dropped";
  return line;
}

}  // namespace

int run_print(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    const Request r = parse(args);
    // Help wins when both --help and --version are given.
    if (r.help) {
      out << USAGE;
      return EXIT_DONE;
    }
    if (r.version) {
      out << "vellomatic-print " << VELLO_VERSION << "\n";
      return EXIT_DONE;
    }
    printer::PrinterCounts counts;
    const size_t sheets = print_stream(r, counts, err);
    out << summary(r, sheets, counts) << "\n";
    return EXIT_DONE;
  } catch (const UsageError& e) {
    err << "vellomatic-print: " << e.what() << "\n";
    return EXIT_USAGE;
  } catch (const FileError& e) {
    err << "vellomatic-print: " << e.what() << "\n";
    return EXIT_FILE;
  }
}

}  // namespace print_tool
