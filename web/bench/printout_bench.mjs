// SPDX-License-Identifier: MIT
// The web page's printouts in headless Chromium (docs/performance.md): a
// full page in NLaserQ 1920 (the heaviest printout, two strikes a pass of
// 1920 dots) of a page whose window is inverted (640 x 188 dots all set),
// printed RUNS times in one session:
//
//   node bench/printout_bench.mjs SITE_FOLDER [RUNS]
//
//   total   from the key that starts the printout (ENTER in "Full Page
//           Printouts") until its PDF link is in the list
//   pdf     of that, the page's part after the printout ended: the sheet
//           drawn at 300 dots an inch and the PDF made by pdf-lib
import { launchBrowser, serve, temporaryFolder } from '../test/harness.mjs';
import { press } from '../test/input.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function figures(name, values) {
  const sorted = [...values].sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)];
  console.log(`${name}: median ${median} ms, range ${sorted[0]}..${sorted[sorted.length - 1]} ms (${values.length} runs)`);
}

async function main() {
  const [site, runsText] = process.argv.slice(2);
  const runs = Number(runsText || 5);
  const server = await serve(site);
  const browser = await launchBrowser(temporaryFolder('vello-web-bench-'));
  try {
    const page = await browser.newPage();
    await page.goto(server.url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.Module && window.Module.printouts, { timeout: 10000 });
    await page.focus('canvas');
    // The title, the graphics mode, its screen inverse, back to the text
    // mode; the first printout chooses NLaserQ 1920.
    for (const k of ['Space', 'Enter', 'F1', 'Alt+F1', 'F1']) await press(page, k);
    await sleep(500);
    const totals = [];
    const pdfs = [];
    for (let run = 1; run <= runs; ++run) {
      await page.focus('canvas');
      const keys = run === 1 ? ['F6', 'F1', 'Enter', 'F1', 'F1'] : ['F6', 'F1', 'Enter'];
      for (const k of keys) await press(page, k);
      await sleep(300);
      const started = Date.now();
      await press(page, 'Enter');
      await page.waitForFunction((n) => document.querySelector(`#printout-list li[data-number="${n}"]`)
        ?.dataset.state === 'ready', { timeout: 120000, polling: 10 }, run);
      totals.push(Date.now() - started);
      pdfs.push(Number(await page.$eval(`#printout-list li[data-number="${run}"]`, (li) => li.dataset.pdfMs)));
    }
    // What was printed: a dense sheet makes a PDF of some hundred kB.
    const bytes = await page.$eval('#printout-list li[data-number="1"] .pdf a', async (a) =>
      (await (await fetch(a.href)).blob()).size);
    console.log(`the PDF of one printout: ${bytes} bytes`);
    figures('total', totals);
    figures('pdf', pdfs);
  } finally {
    await browser.close();
    server.stop();
  }
}

main().catch((e) => {
  console.error(e.stack || String(e));
  process.exit(1);
});
