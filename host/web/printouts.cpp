// SPDX-License-Identifier: MIT
#include "host/web/printouts.h"

#include <emscripten.h>

#include <string>
#include <vector>

#include "printer/dot_runs.h"

namespace host::web {
namespace {

// The page's half is Module.printouts in web/printouts.js. A sheet goes as
// the runs of dots its renderers draw (printer/dot_runs.h): x0, x1, y for
// each, in sheet units from the paper's top-left corner, and where each
// strike's runs end (a strike is one coat of ink).

EM_JS(void, js_printout_begin, (const char* model), {
  if (Module.printouts) Module.printouts.begin(UTF8ToString(model));
});
EM_JS(void, js_printout_sheet, (int number, const float* runs, int run_count, const uint32_t* strike_ends,
                                int strike_count), {
  if (!Module.printouts) return;
  const values = HEAPF32.slice(runs >> 2, (runs >> 2) + 3 * run_count);
  const ends = HEAPU32.slice(strike_ends >> 2, (strike_ends >> 2) + strike_count);
  Module.printouts.sheet(number, values, ends);
});
EM_JS(void, js_printout_end, (), {
  if (Module.printouts) Module.printouts.end();
});

void send_sheet(const NumberedSheet& s) {
  std::vector<float> runs;
  std::vector<uint32_t> strike_ends;
  for (const printer::Strike& strike : s.sheet.strikes) {
    printer::for_each_run(strike, [&](const printer::DotRun& r) {
      runs.insert(runs.end(), {float(r.x0), float(r.x1), float(r.y)});
    });
    strike_ends.push_back(uint32_t(runs.size() / 3));
  }
  js_printout_sheet(int(s.number), runs.data(), int(runs.size() / 3), strike_ends.data(),
                    int(strike_ends.size()));
}

}  // namespace

PagePrinter::PagePrinter(printer::Model model)
    : printer_(model, [model](Printout&& p) {
        js_printout_begin(std::string(printer::model_name(model)).c_str());
        for (const NumberedSheet& s : p.sheets) send_sheet(s);
        js_printout_end();
      }) {}

}  // namespace host::web
