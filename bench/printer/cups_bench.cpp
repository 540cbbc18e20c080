// SPDX-License-Identifier: MIT
// A full NLaserQ page of text printed to a CUPS queue: the time from the
// PC's last byte to CUPS accepting the job (the printout ended by the PC's
// two waits, drawn as a PDF, written beside the kept printouts and sent;
// printer_bench's BM_Pdf/1 is the drawing alone). The server and queue are those of
// CUPS_SERVER and VELLO_CUPS_QUEUE; bench/printer/cups_run.sh starts a
// private one with a cups-pdf queue.
//
//   CUPS_SERVER=... VELLO_CUPS_QUEUE=... build/bench/cups_bench

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/printer/text_page.h"
#include "host/printer/cups_destination.h"
#include "host/printer/printout_printer.h"
#include "host/testing/booted_pc.h"
#include "host/testing/temp_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::vector<uint8_t>& nlaserq_page() {
  static const std::vector<uint8_t> bytes = [] {
    host::testing::BootedPc pc;
    bench::write_text_page_file(pc.drive_c() / "TEXT.PAG");
    pc.script("key Space Enter Shift+F2\ntype \"TEXT.PAG\"\nkey Enter\nkey F6 Enter F1 F1 Enter\nkey Ctrl+End Esc\n");
    pc.run("vellomatic");
    return pc.printed();
  }();
  return bytes;
}

void BM_LastByteToJobAccepted(benchmark::State& state) {
  const char* queue = std::getenv("VELLO_CUPS_QUEUE");
  if (!queue || !std::getenv("CUPS_SERVER")) {
    state.SkipWithError("CUPS_SERVER and VELLO_CUPS_QUEUE name no CUPS queue (see bench/printer/cups_run.sh)");
    return;
  }
  const auto& bytes = nlaserq_page();
  host::testing::TempFolder kept;
  for (auto _ : state) {
    std::string said;
    auto printer = host::open_printout_printer(host::cups_destination(queue, kept.path()),
                                               printer::Model::Epson1920, [&](const std::string& line) {
                                                 state.SkipWithError(line.c_str());
                                               });
    printer->on_printout_sent([&](const std::string& line) { said = line; });
    for (uint8_t b : bytes) printer->take(b);
    const auto last_byte = Clock::now();
    printer->settle();
    printer->settle();
    printer->flush();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - last_byte).count());
    if (said.empty()) state.SkipWithError("no job was accepted");
    printer->close();
  }
  state.counters["stream_bytes"] = double(bytes.size());
}

BENCHMARK(BM_LastByteToJobAccepted)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
