// SPDX-License-Identifier: MIT
// The event benchmark (bench/events) built for the browser, run in headless
// Chromium; its lines as the native one prints them.
//
//   node bench/event_bench.mjs BENCH_FOLDER [--runs N] [FILTER ...]
//
// BENCH_FOLDER is build-web/bench of the web build.
import { fail, launchBrowser, serve, temporaryFolder } from '../test/harness.mjs';

const [folder, ...args] = process.argv.slice(2);
if (!folder) fail('usage: node bench/event_bench.mjs BENCH_FOLDER [--runs N] [FILTER ...]');
const server = await serve(folder);
const browser = await launchBrowser(temporaryFolder('vello-event-bench-'));
try {
  const page = await browser.newPage();
  const ended = new Promise((resolve) => {
    page.on('console', (message) => {
      const text = message.text();
      if (text.startsWith('event_bench exit ')) resolve(Number(text.split(' ')[2]));
      else console.log(text);
    });
    page.on('pageerror', (e) => { console.error(e.message); resolve(1); });
  });
  page.setDefaultTimeout(0);
  await page.goto(`${server.url}event_bench.html?args=${encodeURIComponent(args.join(' '))}`);
  const status = await ended;
  if (status !== 0) process.exitCode = 1;
} finally {
  await browser.close();
  server.stop();
}
