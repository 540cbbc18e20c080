// SPDX-License-Identifier: MIT
// The printer emulator and its renderings, on the stream vellomatic sends
// for a full page of text: the page loaded and printed in NLaserQ (and in
// Normal 960) on a booted PC, then interpreted and drawn as PDF and PNG; and
// a book of drawn PDF pages written whole, as after every printout.
//
//   build/bench/printer_bench

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/printer/text_page.h"
#include "host/testing/booted_pc.h"
#include "printer/dot_matrix.h"
#include "printer/pdf_book.h"
#include "printer/render.h"

namespace {

// Boots a fresh PC, so no state carries over between pages. The file goes onto drive C before the
// run because the script types its name. `quality_keys` is spliced in after F6 Enter; an empty
// string leaves just the closing Enter.
std::vector<uint8_t> printed_page(const std::string& quality_keys) {
  host::testing::BootedPc pc;
  bench::write_text_page_file(pc.drive_c() / "TEXT.PAG");
  pc.script("key Space Enter Shift+F2\ntype \"TEXT.PAG\"\nkey Enter\nkey F6 Enter " + quality_keys +
            " Enter\nkey Ctrl+End Esc\n");
  pc.run("vellomatic");
  return pc.printed();
}

// The first call runs the program for both streams, whichever is asked for; later calls return
// references to the same vectors. Callers fetch the stream before their loop, which keeps the
// boots out of the timing.
const std::vector<uint8_t>& stream(bool nlaserq) {
  static const std::vector<uint8_t> quad = printed_page("F1 F1");
  static const std::vector<uint8_t> normal = printed_page("");
  return nlaserq ? quad : normal;
}

// `sheets` is declared before the printer because the callback holds a reference to it.
std::vector<printer::Sheet> sheets_of(const std::vector<uint8_t>& bytes) {
  std::vector<printer::Sheet> sheets;
  printer::DotMatrixPrinter p(printer::Model::Epson1920,
                              [&](printer::Sheet&& s) { sheets.push_back(std::move(s)); });
  p.feed(bytes);
  p.finish();
  return sheets;
}

const std::filesystem::path OUT = std::filesystem::temp_directory_path() / "vello-printer-bench";

void BM_InterpretStream(benchmark::State& state) {
  const auto& bytes = stream(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(sheets_of(bytes));
  state.counters["stream_bytes"] = double(bytes.size());
}

void BM_Pdf(benchmark::State& state) {
  // Interpreting happens before the loop, so only drawing and writing the file are timed.
  const auto sheets = sheets_of(stream(state.range(0) != 0));
  const auto file = OUT.string() + ".pdf";
  for (auto _ : state) printer::write_pdf(file, sheets);
  // The size is read after the last write and before the file is removed.
  state.counters["pdf_bytes"] = double(std::filesystem::file_size(file));
  std::filesystem::remove(file);
}

// A sheet drawn into its page of the book, once.
void BM_SheetPdf(benchmark::State& state) {
  const auto sheets = sheets_of(stream(state.range(0) != 0));
  for (auto _ : state) benchmark::DoNotOptimize(printer::sheet_pdf(sheets.at(0)));
}

// The book of N drawn pages written whole, as after every printout: what
// an update costs beyond drawing its own sheets.
void BM_PdfBookWrite(benchmark::State& state) {
  const std::string page = printer::sheet_pdf(sheets_of(stream(true)).at(0));
  printer::PdfBook book;
  for (int64_t i = 0; i < state.range(0); ++i) book.add_page(page);
  const auto file = OUT.string() + "-book.pdf";
  for (auto _ : state) book.write(file);
  state.counters["pdf_bytes"] = double(std::filesystem::file_size(file));
  std::filesystem::remove(file);
}

void BM_Png(benchmark::State& state) {
  const auto sheets = sheets_of(stream(state.range(0) != 0));
  const auto file = OUT.string() + ".png";
  // Just the first sheet is drawn; `at` throws if the stream gave none.
  for (auto _ : state) printer::write_png(file, sheets.at(0));
  state.counters["png_bytes"] = double(std::filesystem::file_size(file));
  std::filesystem::remove(file);
}

// Argument 1: the NLaserQ page; 0: Normal 960.
BENCHMARK(BM_InterpretStream)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pdf)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Png)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SheetPdf)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
// Argument: pages in the book.
BENCHMARK(BM_PdfBookWrite)->Arg(1)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
