// SPDX-License-Identifier: MIT
// The print jobs: the last Enter of "Full Page Printouts" starts the job,
// which runs from that key to its last byte before the PC waits again.
#include "bench/events/scenario.h"
#include "bench/printer/text_page.h"

namespace {

const std::string LOADED_PAGE = "key Space Enter Shift+F2\ntype \"TEXT.PAG\"\nkey Enter\n";

void prepare_page(const std::filesystem::path& c) { bench::write_text_page_file(c / "TEXT.PAG"); }

const bool added = bench::add_scenarios({
    {.name = "print/full-page-nlaserq",
     .setup = LOADED_PAGE + "key F6 Enter F1 F1\n",
     .measured = "key Enter",
     .prepare = prepare_page},
    {.name = "print/full-page-normal",
     .setup = LOADED_PAGE + "key F6 Enter\n",
     .measured = "key Enter",
     .prepare = prepare_page},
    {.name = "print/screen-key", .setup = LOADED_PAGE, .measured = "key Ctrl+PrtSc",
     .prepare = prepare_page},
});

}  // namespace
