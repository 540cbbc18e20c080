// SPDX-License-Identifier: MIT
// The page's printouts against the native printer file: a full page and a
// screen print (Ctrl+PrtSc) printed by Vellomatic in headless Chromium come
// into the list of printouts, and the PDF of each, downloaded through its
// link, has letter pages (MediaBox 612 x 792) whose dots, rendered by
// poppler at the sheets' 300 dots an inch, are those of the same sheets in
// the native player's `--printer out.pdf` of the same script.
//
//   node test/printouts_test.mjs SITE_FOLDER NATIVE_LAUNCHER [PICTURES_FOLDER]
//
// It also leaves a picture of the page with its list in PICTURES_FOLDER (for the user
// guide: docs/images takes it only with VELLO_ACCEPT_PICTURES=1).
import { execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { fail, launchBrowser, runNative, serve, temporaryFolder } from './harness.mjs';
import { press, typeText } from './input.mjs';

const MODEL = 'epson-960';
const DPI = 300;
// The native PDF draws its dots as vector strokes, whose edges poppler
// snaps to whole pixels; the page's PDF has them as a picture of the
// sheet, which poppler draws as it is, edges anti-aliased. So a pixel of
// one rendering must lie, to within GREY_TOLERANCE, between the lightest
// and the darkest of the pixels at and next to the same place in the
// other. A dot missing, added or moved by a third of its size (even one
// column inside a run of dots) leaves pixels that do not.
const GREY_TOLERANCE = 64;
const PRINTOUT_TIMEOUT_MS = 60000;
const DOWNLOAD_TIMEOUT_MS = 20000;

// The session: each step's keys (the native script's names), then, in the
// page, the printout that must come of it with the sheets it has.
const SESSION = [
  { keys: ['Space', 'Enter'] },
  { type: 'A page printed from the web.' },
  { keys: ['F6', 'F1', 'Enter', 'Enter'], printout: 1, sheets: [1], name: 'full page' },
  { keys: ['Ctrl+PrtSc'], printout: 2, sheets: [2], name: 'screen print' },
];

function nativeScript() {
  const lines = [];
  for (const step of SESSION) {
    if (step.keys) lines.push('key ' + step.keys.join(' '));
    if (step.type) lines.push(`type "${step.type}"`);
    if (step.printout) lines.push('wait 20');
  }
  return lines.join('\n') + '\n';
}

function run(command, args) {
  return execFileSync(command, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
}

// The MediaBox of every page, as pdfinfo reads it.
function mediaBoxes(pdf) {
  return run('pdfinfo', ['-box', '-f', '1', '-l', '1000', pdf]).split('\n')
    .filter((line) => /MediaBox:/.test(line))
    .map((line) => line.replace(/.*MediaBox:\s*/, '').trim().split(/\s+/).map(Number).join(' '));
}

// Page `page` of `pdf` as poppler renders it: 8-bit grey pixels.
function rendered(pdf, page, folder) {
  const prefix = path.join(folder, `${path.basename(pdf, '.pdf')}-${page}`);
  run('pdftoppm', ['-gray', '-r', String(DPI), '-f', String(page), '-l', String(page), '-singlefile', pdf, prefix]);
  const data = readFileSync(prefix + '.pgm');
  const header = /^P5\s+(\d+)\s+(\d+)\s+255\s/.exec(data.subarray(0, 64).toString('latin1'));
  if (!header) fail(`pdftoppm gave no 8-bit grey picture for ${pdf}`);
  return { width: +header[1], height: +header[2], grey: data.subarray(header[0].length) };
}

// Whether pixel `i` of `a` lies between the greys of `b` at and next to it.
function foundNear(a, b, i) {
  const x = i % a.width;
  const y = (i - x) / a.width;
  let lightest = 0;
  let darkest = 255;
  for (let ny = Math.max(0, y - 1); ny <= Math.min(a.height - 1, y + 1); ++ny) {
    for (let nx = Math.max(0, x - 1); nx <= Math.min(a.width - 1, x + 1); ++nx) {
      const grey = b.grey[ny * a.width + nx];
      lightest = Math.max(lightest, grey);
      darkest = Math.min(darkest, grey);
    }
  }
  return a.grey[i] >= darkest - GREY_TOLERANCE && a.grey[i] <= lightest + GREY_TOLERANCE;
}

// Where two renderings of a sheet differ in their dots, or '' when they do not.
function compare(a, b) {
  if (a.width !== b.width || a.height !== b.height) return `sizes ${a.width}x${a.height} and ${b.width}x${b.height}`;
  let count = 0;
  let first = '';
  let inked = 0;
  for (let i = 0; i < a.grey.length; ++i) {
    if (a.grey[i] < 128) ++inked;
    if (Math.abs(a.grey[i] - b.grey[i]) <= GREY_TOLERANCE) continue;
    if (foundNear(a, b, i) && foundNear(b, a, i)) continue;
    if (count++ === 0) first = ` first at (${i % a.width}, ${Math.floor(i / a.width)}): ${a.grey[i]} and ${b.grey[i]}`;
  }
  if (inked === 0) return 'no ink at all';
  return count === 0 ? '' : `${count} pixels differ,${first}`;
}

async function download(page, folder, selector, file) {
  await page.click(selector);
  const target = path.join(folder, file);
  const until = Date.now() + DOWNLOAD_TIMEOUT_MS;
  while (Date.now() < until) {
    const partial = readdirSync(folder).some((name) => name.endsWith('.crdownload'));
    if (existsSync(target) && !partial) return target;
    await new Promise((r) => setTimeout(r, 100));
  }
  fail(`the download of ${file} did not arrive`);
}

// The PNG sheets made on request: one link a sheet, each a PNG of the
// sheet at 300 dots an inch (its size read from the PNG's header).
async function pngSheets(page, folder, item, step) {
  await page.click(`${item} button[data-act="png"]`);
  const links = await page.waitForFunction((s, n) => {
    const found = [...document.querySelectorAll(`${s} .png a[download]`)].map((a) => a.download);
    return found.length === n && found;
  }, { timeout: PRINTOUT_TIMEOUT_MS }, item, step.sheets.length).catch(() => null);
  if (!links) return 'no link for each sheet';
  const names = await links.jsonValue();
  const expected = step.sheets.map((n) => `printout-${step.printout}-sheet-${n}.png`);
  if (names.join(' ') !== expected.join(' ')) return `links ${names.join(' ')}, not ${expected.join(' ')}`;
  const png = readFileSync(await download(page, folder, `${item} .png a[download="${names[0]}"]`, names[0]));
  const signature = png.subarray(0, 8).toString('latin1') === '\x89PNG\r\n\x1a\n';
  const size = signature ? `${png.readUInt32BE(16)} x ${png.readUInt32BE(20)}` : 'no PNG';
  return size === '2550 x 3300' ? '' : `the sheet is ${size}`;
}

// The view: a dialog with one picture a sheet, closed by Esc.
async function viewShows(page, item, sheets) {
  await page.click(`${item} button[data-act="view"]`);
  const shown = await page.$$eval('#printout-view[open] canvas', (c) => c.length);
  await page.keyboard.press('Escape');
  const closed = await page.$eval('#printout-view', (d) => !d.open);
  if (shown !== sheets) return `${shown} pictures for ${sheets} sheet(s)`;
  return closed ? '' : 'Esc left it open';
}

// The browser's print dialog, stood in for by a window.print that counts
// the sheets laid out for it (standInForPrint): never asked for before the
// Print button, and every sheet laid out when it is.
async function standInForPrint(page) {
  await page.evaluate(() => {
    window.print = () => { window.printAsked = document.querySelectorAll('#print-sheets img').length; };
  });
}

async function printShows(page, item, sheets) {
  if (await page.evaluate(() => window.printAsked !== undefined)) return 'the print dialog was asked for unasked';
  await page.click(`${item} button[data-act="print"]`);
  const laid = await page.waitForFunction(() => window.printAsked, { timeout: 20000 }).catch(() => null);
  if (!laid) return 'no print dialog';
  const count = await laid.jsonValue();
  await page.evaluate(() => { window.printAsked = undefined; });
  return count === sheets ? '' : `${count} pictures for ${sheets} sheet(s)`;
}

async function main() {
  const [site, launcher, pictures] = process.argv.slice(2);
  if (!site || !launcher) fail('usage: node test/printouts_test.mjs SITE_FOLDER NATIVE_LAUNCHER [PICTURES_FOLDER]');

  const native = temporaryFolder('vello-web-print-native-');
  const nativePdf = path.join(native, 'out.pdf');
  runNative(launcher, native, nativeScript(), ['--printer', nativePdf, '--printer-model', MODEL, 'vellomatic']);
  const downloads = temporaryFolder('vello-web-print-downloads-');

  const server = await serve(site);
  const profile = temporaryFolder('vello-web-profile-');
  const browser = await launchBrowser(profile);
  let passed = 0;
  let failed = 0;
  const check = (name, problem) => {
    if (problem) {
      console.log(`not ok - ${name}: ${problem}`);
      ++failed;
    } else {
      console.log(`ok - ${name}`);
      ++passed;
    }
  };
  try {
    const page = await browser.newPage();
    const problems = [];
    page.on('pageerror', (e) => problems.push(e.message));
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await page.goto(`${server.url}?printer-model=${MODEL}`, { waitUntil: 'load' });
    await page.waitForFunction(() => window.Module && window.Module.printouts, { timeout: 10000 });
    await standInForPrint(page);

    const nativeBoxes = mediaBoxes(nativePdf);
    for (const step of SESSION) {
      // A click on a download link took the keyboard from the PC.
      await page.focus('canvas');
      if (step.keys) for (const k of step.keys) await press(page, k);
      if (step.type) await typeText(page, step.type);
      if (!step.printout) continue;
      const item = `#printout-list li[data-number="${step.printout}"]`;
      const state = await page.waitForFunction((s) => document.querySelector(s)?.dataset.state !== 'making' &&
                                                      document.querySelector(s)?.dataset.state,
                                               { timeout: PRINTOUT_TIMEOUT_MS }, item).catch(() => null);
      if (!state || (await state.jsonValue()) !== 'ready') {
        check(step.name, 'no PDF came into the list of printouts');
        continue;
      }
      const about = await page.$eval(item, (li) => [li.dataset.sheets, li.textContent]);
      if (about[0] !== step.sheets.join(' ')) {
        check(step.name, `the printout has sheets ${about[0]}, not ${step.sheets.join(' ')}`);
        continue;
      }
      const pdf = await download(page, downloads, `${item} .pdf a[download]`, `printout-${step.printout}.pdf`);
      const boxes = mediaBoxes(pdf);
      const letter = boxes.every((box) => box === '0 0 612 792') && boxes.length === step.sheets.length;
      check(`${step.name}: ${boxes.length} letter page(s), as the native PDF's`,
            letter && step.sheets.every((n) => nativeBoxes[n - 1] === '0 0 612 792')
              ? '' : `MediaBoxes ${boxes.join('; ')} (native ${nativeBoxes.join('; ')})`);
      step.sheets.forEach((number, i) => {
        const problem = compare(rendered(nativePdf, number, native), rendered(pdf, i + 1, downloads));
        check(`${step.name}: sheet ${number}'s dots as the native PDF's`, problem);
      });
      check(`${step.name}: PNG sheets of 2550 x 3300 on request`, await pngSheets(page, downloads, item, step));
      check(`${step.name}: the view shows its sheets`, await viewShows(page, item, step.sheets.length));
      check(`${step.name}: Print, and only Print, opens the print dialog with its sheets`,
            await printShows(page, item, step.sheets.length));
    }

    if (pictures) {
      mkdirSync(pictures, { recursive: true });
      const picture = path.join(pictures, 'web-printouts.png');
      await page.screenshot({ path: picture });
      console.log(`  the list of printouts is pictured in ${picture}`);
      if (process.env.VELLO_ACCEPT_PICTURES === '1') {
        const guide = path.join(path.dirname(fileURLToPath(import.meta.url)), '../../docs/images/web-printouts.png');
        copyFileSync(picture, guide);
        console.log(`  and accepted into ${guide}`);
      }
    }
    check('the page reported no errors', problems.join('; '));
  } finally {
    await browser.close();
    server.stop();
    rmSync(profile, { recursive: true, force: true });
  }
  console.log(`${passed} passed, ${failed} failed`);
  if (failed === 0) {
    rmSync(native, { recursive: true, force: true });
    rmSync(downloads, { recursive: true, force: true });
  } else {
    console.log(`  the native PDF and the downloads are kept in ${native} and ${downloads}`);
  }
  process.exit(failed === 0 ? 0 : 1);
}

main().catch((e) => fail(e.stack || String(e)));
