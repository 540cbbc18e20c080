// SPDX-License-Identifier: MIT
// The web page's figures in headless Chromium (docs/performance.md):
//
//   node bench/page_bench.mjs SITE_FOLDER
//
//   start      navigation to the first frame of the title box (the last
//              frame drawn before the page waits for a key), cold (a new
//              browser profile) and warm (a reload)
//   idle       the page waiting in the text mode: main-thread time of the
//              page and processor time of all of Chromium's processes
//   typing     150 keys a second for 10 s in the text mode, the same two
//   events     host time per input event in the page, frames included:
//              from the moment the PC takes an event until it waits again,
//              less the turns it gives the page meanwhile, for the event
//              benchmark's text/typing and draw/rubber-band-rectangle
//              scenarios played through the page (bench/event_bench.mjs
//              runs the benchmark itself, without the page)
import { readFileSync, readdirSync } from 'node:fs';
import { launchBrowser, serve, temporaryFolder, WIDTH, HEIGHT } from '../test/harness.mjs';
import { Pointer, press, typeText } from '../test/input.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const TICKS_PER_SECOND = 100;  // /proc's clock ticks

// Processor seconds used so far by the browser and every process under it.
function processSeconds(rootPid) {
  const children = new Map();
  const times = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    let stat;
    try {
      stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
    } catch {
      continue;
    }
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    const pid = Number(entry);
    const parent = Number(fields[1]);
    times.set(pid, Number(fields[11]) + Number(fields[12]));
    if (!children.has(parent)) children.set(parent, []);
    children.get(parent).push(pid);
  }
  let total = 0;
  const walk = (pid) => {
    total += times.get(pid) || 0;
    for (const child of children.get(pid) || []) walk(child);
  };
  walk(rootPid);
  return total / TICKS_PER_SECOND;
}

async function mainThreadSeconds(client) {
  const { metrics } = await client.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'TaskDuration').value;
}

// Share of one core over `seconds` while `during` runs (or nothing does).
async function coreShare(browser, client, seconds, during = () => sleep(seconds * 1000)) {
  const pid = browser.process().pid;
  const process0 = processSeconds(pid);
  const main0 = await mainThreadSeconds(client);
  const started = performance.now();
  await during();
  const elapsed = (performance.now() - started) / 1000;
  return {
    page: (100 * (await mainThreadSeconds(client) - main0)) / elapsed,
    chromium: (100 * (processSeconds(pid) - process0)) / elapsed,
  };
}

function frameTimer() {
  window.__frames = [];
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    window.__frames.push(performance.now());
    return put.apply(this, args);
  };
}

async function titleTime(page, reload) {
  if (reload) await page.reload({ waitUntil: 'load' });
  await sleep(2500);
  const frames = await page.evaluate(() => window.__frames);
  return frames[frames.length - 1];
}

// The host's timing marks, collected in the page.
function timingMarks() {
  window.__marks = [];
  window.Module.onHostTiming = (what) => window.__marks.push([what, performance.now()]);
}

// One event: from the first 'take' after a wait to the next 'wait', less the
// turns the PC gave the page in between.
function eventTimes(marks) {
  const times = [];
  let start = null;
  let away = 0;
  let left = 0;
  for (const [what, t] of marks) {
    if (what === 'take' && start === null) {
      start = t;
      away = 0;
    } else if (what === 'yield') {
      left = t;
    } else if (what === 'resume') {
      away += t - left;
    } else if (what === 'wait' && start !== null) {
      times.push(t - start - away);
      start = null;
    }
  }
  return times;
}

function summary(times) {
  const sorted = [...times].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  const us = (ms) => (ms * 1000).toFixed(1) + ' us';
  const mean = times.reduce((a, b) => a + b, 0) / times.length;
  // The page's clock moves in steps of 100 us (browsers coarsen it), so the
  // median and p99 are in such steps; the mean of many is finer.
  return `${times.length} events, mean ${us(mean)}, median ${us(at(0.5))}, p99 ${us(at(0.99))}, ` +
         `max ${us(sorted[sorted.length - 1])}`;
}

async function measureEvents(page, name, play) {
  await page.evaluate(timingMarks);
  await play();
  await sleep(500);
  const marks = await page.evaluate(() => window.__marks);
  console.log(`events ${name}: ${summary(eventTimes(marks))}`);
}

const SENTENCE = 'Typed in the default font, line by line down the page.';

async function main() {
  const [site] = process.argv.slice(2);
  const server = await serve(site);
  const browser = await launchBrowser(temporaryFolder('vello-bench-'));
  try {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(frameTimer);
    const client = await page.createCDPSession();
    await client.send('Performance.enable');

    await page.goto(server.url, { waitUntil: 'load' });
    const cold = await titleTime(page, false);
    const warm = [];
    for (let i = 0; i < 5; ++i) warm.push(await titleTime(page, true));
    console.log(`start: cold ${cold.toFixed(0)} ms, warm ${warm.map((t) => t.toFixed(0)).join(' ')} ms`);

    await press(page, 'Space');
    await press(page, 'Enter');
    await sleep(1000);
    const idle = await coreShare(browser, client, 10);
    console.log(`idle: page ${idle.page.toFixed(2)} %, chromium ${idle.chromium.toFixed(2)} % of a core`);

    const typing = await coreShare(browser, client, 10, async () => {
      const start = performance.now();
      for (let i = 0; i < 1500; ++i) {
        const wait = start + (i * 1000) / 150 - performance.now();
        if (wait > 0) await sleep(wait);
        const c = 'abcdefghijklmnopqrstuvwxyz'[i % 26];
        await press(page, i % 60 === 59 ? 'Enter' : c);
      }
    });
    console.log(`typing 150 keys/s: page ${typing.page.toFixed(2)} %, ` +
                `chromium ${typing.chromium.toFixed(2)} % of a core`);

    // The event benchmark's scenarios, each from a fresh PC.
    await page.reload({ waitUntil: 'load' });
    await sleep(1500);
    await press(page, 'Space');
    await press(page, 'Enter');
    await sleep(500);
    await measureEvents(page, 'text/typing', async () => {
      for (let line = 0; line < 10; ++line) {
        for (const c of SENTENCE) {
          await typeText(page, c);
          await sleep(15);
        }
        await press(page, 'Enter');
        await sleep(15);
      }
    });

    await page.reload({ waitUntil: 'load' });
    await sleep(1500);
    for (const k of ['Space', 'Enter', 'F1', '4']) await press(page, k);
    await sleep(500);
    const pointer = new Pointer(page, 10);
    await pointer.capture();
    await pointer.to([20, 20], false);
    await page.mouse.down();
    await sleep(100);
    await measureEvents(page, 'draw/rubber-band-rectangle', async () => {
      for (let i = 0; i < 1000; ++i) {
        await pointer.to([40 + (i % 560), 30 + ((i * 7) % 150)], true);
      }
    });
    await page.mouse.up();
  } finally {
    await browser.close();
    server.stop();
  }
}

main().catch((e) => {
  console.error(e.stack || String(e));
  process.exit(1);
});
