// SPDX-License-Identifier: MIT
// The event benchmark (bench/events) built for the browser, run in headless
// Chromium; its lines as the native one prints them.
//
//   node bench/event_bench.mjs BENCH_FOLDER [--runs N] [FILTER ...]
//
// BENCH_FOLDER is build-web/bench of the web build. The folder is served
// cross-origin isolated (the two headers of docs/web.md), which gives the
// page a clock in steps of 5 us instead of 100 us.
import { readFile } from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';
import { fail, launchBrowser, temporaryFolder } from '../test/harness.mjs';

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };

function serveIsolated(folder) {
  const server = http.createServer(async (request, response) => {
    const name = path.basename(new URL(request.url, 'http://x').pathname) || 'event_bench.html';
    try {
      const body = await readFile(path.join(folder, name));
      response.writeHead(200, {
        'Content-Type': TYPES[path.extname(name)] || 'application/octet-stream',
        'Cross-Origin-Opener-Policy': 'same-origin',
        'Cross-Origin-Embedder-Policy': 'require-corp',
      });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`, stop: () => server.close(),
  })));
}

const [folder, ...args] = process.argv.slice(2);
if (!folder) fail('usage: node bench/event_bench.mjs BENCH_FOLDER [--runs N] [FILTER ...]');
const server = await serveIsolated(folder);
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
