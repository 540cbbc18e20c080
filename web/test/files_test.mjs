// SPDX-License-Identifier: MIT
// The page's files against the native program: files brought in through
// the file picker, loaded in the program, must show what the native
// headless player shows for the same files; a page saved in the browser
// must download with the bytes the native program saves; a file dropped on
// the page; rename and delete in the list.
//
//   node test/files_test.mjs SITE_FOLDER NATIVE_LAUNCHER
//
// The files: a page file made by the native program, under a long name
// that DOS shortens, and a grey picture (made by the browser's canvas,
// larger than the page) made a page with the error-diffusion dither in
// the picture dialog; natively `vellomatic-convert --fit --dither floyd`
// makes it. The pictures of the list and of the picture dialog go to
// build-web/pictures/ (web-files.png, web-picture-dialog.png),
// and into docs/images with VELLO_ACCEPT_PICTURES=1.
import path from 'node:path';
import { copyFileSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import {
  fail, launchBrowser, pngBase64, runNative, serve, temporaryFolder, waitForPicture,
} from './harness.mjs';
import { press, typeText } from './input.mjs';

const PICTURE_TIMEOUT_MS = 20000;
const LIST_TIMEOUT_MS = 10000;

const PAGE_UPLOAD = 'a page from elsewhere.pag';
const PAGE_ON_C = 'APAGEF~1.PAG';
const PICTURE_UPLOAD = 'grey ramp.png';
const PICTURE_ON_C = 'GREYRA~1.PAG';
const PICTURE_OPTIONS = ['--fit', '--dither', 'floyd'];

// The page brought in: made by the native program beforehand.
const ELSEWHERE = 'key Space Enter\ntype "made elsewhere"\nkey Shift+F6\ntype "OTHER.PAG"\nkey Enter\n';

// The session, as steps for both players; `upload` and `download` are the
// page's alone.
const SESSION = [
  { shot: 'title' },
  { keys: ['Space', 'Enter'] },
  { type: 'saved here' },
  { keys: ['Shift+F6'] },
  { type: 'SAVED.PAG' },
  { keys: ['Enter'] },
  { shot: 'saved' },
  { download: 'SAVED.PAG' },
  { upload: PAGE_UPLOAD, becomes: PAGE_ON_C },
  { upload: PICTURE_UPLOAD, becomes: PICTURE_ON_C, dither: 'floyd',
    dialogPicture: { name: 'web-picture-dialog.png', of: ['#picture-dialog'] } },
  { keys: ['Shift+F2'] },
  { type: PAGE_ON_C },
  { keys: ['Enter'] },
  { shot: 'uploaded-page' },
  { keys: ['Shift+F2'] },
  { type: PICTURE_ON_C },
  { keys: ['Enter'] },
  { shot: 'uploaded-picture' },
  { guidePicture: { name: 'web-files.png', of: ['#menu', '#files'] } },
  { drop: 'Read me first.txt', becomes: 'README~1.TXT' },
  { rename: 'SAVED.PAG', to: 'kept.pag', becomes: 'KEPT.PAG' },
  { remove: 'KEPT.PAG' },
];

// Then the capture program, resident (`?run=cpixdump`), copies the
// screen to SCRN01.SCN: the file must appear in the list with the native
// capture's bytes, and its PNG picture must show the screen's dots.
const CAPTURE = [
  { shot: 'title' },
  { keys: ['Space', 'Enter'] },
  { type: 'captured' },
  { shot: 'captured' },
  { keys: ['Ctrl+B'] },
  { wait: 20 },
  { download: 'SCRN01.SCN', picture: 'captured' },
];

function nativeScript(steps) {
  const lines = [];
  for (const step of steps) {
    if (step.shot) lines.push(`screenshot ${step.shot}.png`);
    if (step.keys) lines.push('key ' + step.keys.join(' '));
    if (step.type) lines.push(`type "${step.type}"`);
    if (step.wait) lines.push(`wait ${step.wait}`);
  }
  return lines.join('\n') + '\n';
}

// A grey picture from the browser's canvas: a ramp from black to white
// and a disc, 1200 x 900 pixels (larger than the page, so it is fitted).
async function greyPicture(page) {
  return Buffer.from(await page.evaluate(async () => {
    const canvas = new OffscreenCanvas(1200, 900);
    const c = canvas.getContext('2d');
    const ramp = c.createLinearGradient(0, 0, 1200, 0);
    ramp.addColorStop(0, '#000');
    ramp.addColorStop(1, '#fff');
    c.fillStyle = ramp;
    c.fillRect(0, 0, 1200, 900);
    c.fillStyle = '#777';
    c.beginPath();
    c.arc(600, 500, 300, 0, 2 * Math.PI);
    c.fill();
    const bytes = new Uint8Array(await (await canvas.convertToBlob({ type: 'image/png' })).arrayBuffer());
    let text = '';
    for (const b of bytes) text += String.fromCharCode(b);
    return btoa(text);
  }), 'base64');
}

// The files list shows `name` (after the browser has kept what the PC wrote).
function listed(page, name) {
  return page.waitForFunction((n) => !!document.querySelector(`#files tr[data-path="${n}"]`),
                              { timeout: LIST_TIMEOUT_MS }, name).then(() => true, () => false);
}

// The bytes behind a file's download link (or its PNG link), as the
// browser fetches them.
async function downloaded(page, name, as = name) {
  return Buffer.from(await page.evaluate(async (n, as) => {
    const a = document.querySelector(`#files tr[data-path="${n}"] a[download="${as}"]`);
    const bytes = new Uint8Array(await (await fetch(a.href)).arrayBuffer());
    let text = '';
    for (const b of bytes) text += String.fromCharCode(b);
    return btoa(text);
  }, name, as), 'base64');
}

// In the page: whether a PNG picture holds the dots of the player's
// screenshot, a dot ink black (the player's lit white) on white paper.
function sameDots(page, png, shot) {
  return page.evaluate(async (png, shot) => {
    const pixels = async (base64) => {
      const bitmap = await createImageBitmap(await (await fetch('data:image/png;base64,' + base64)).blob());
      const c = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
      c.drawImage(bitmap, 0, 0);
      return c.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const [picture, expected] = [await pixels(png), await pixels(shot)];
    if (picture.width !== expected.width || picture.height !== expected.height) {
      return `${picture.width} x ${picture.height} pixels`;
    }
    let wrong = 0;
    for (let i = 0; i < picture.data.length; i += 4) {
      if ((picture.data[i] < 128) !== (expected.data[i] > 127)) ++wrong;
    }
    return wrong === 0 ? '' : `${wrong} dots differ`;
  }, png, shot);
}

async function upload(page, site, step) {
  const picker = await page.$('#files-picker');
  await picker.uploadFile(step.file);
  if (step.dither) {
    await page.waitForSelector('#picture-dialog[open]', { timeout: 5000 });
    await page.click(`#picture-dialog input[name="how"][value="${step.dither}"]`);
    await page.waitForFunction(() => !document.getElementById('picture-keep').disabled, { timeout: 10000 });
    if (step.dialogPicture) await guidePicture(page, site, step.dialogPicture);
    await page.click('#picture-keep');
  }
}

// A text file dropped on the page's screen, as the browser hands it over.
async function drop(page, name) {
  await page.evaluate((n) => {
    const files = new DataTransfer();
    files.items.add(new File(['dropped\r\n'], n, { type: 'text/plain' }));
    const on = document.querySelector('canvas');
    for (const type of ['dragenter', 'dragover', 'drop']) {
      on.dispatchEvent(new DragEvent(type, { dataTransfer: files, bubbles: true, cancelable: true }));
    }
  }, name);
}

// The buttons of a file's row: Rename, Delete; then those of the question.
const rowButton = (name, n) => `#files tr[data-path="${name}"] td.actions button:nth-of-type(${n})`;

// Clicks what `selector` names. The list is made again whenever the PC's
// writes reach the browser's storage, which can detach a button between
// finding it and clicking it; it is then found again in the new list.
async function clickListed(page, selector) {
  for (let tries = 1; ; ++tries) {
    try {
      return await page.click(selector);
    } catch (e) {
      if (tries >= 5 || !/detached/i.test(String(e.message))) throw e;
    }
  }
}

async function rename(page, name, to) {
  await clickListed(page, rowButton(name, 1));
  const field = `#files tr[data-path="${name}"] input[type="text"]`;
  await page.click(field, { clickCount: 3 });
  await page.type(field, to);
  await page.keyboard.press('Enter');
}

async function remove(page, name) {
  await clickListed(page, rowButton(name, 2));
  await clickListed(page, rowButton(name, 1));
  return page.waitForFunction((n) => !document.querySelector(`#files tr[data-path="${n}"]`),
                              { timeout: LIST_TIMEOUT_MS }, name).then(() => true, () => false);
}

// Plays `steps` in the page against the native player's pictures and
// files in `native`.
async function play(page, steps, { native, site, uploads, check }) {
  for (const step of steps) {
    if (step.keys) for (const k of step.keys) await press(page, k);
    if (step.type) await typeText(page, step.type);
    if (step.download) {
      const shown = await listed(page, step.download);
      check(shown, `${step.download} is in the files list`);
      if (shown) {
        const bytes = await downloaded(page, step.download);
        check(bytes.equals(readFileSync(path.join(native, step.download))),
              `${step.download} downloads with the native program's bytes`, `${bytes.length} bytes`);
        if (step.picture) {
          const png = await downloaded(page, step.download, step.download + '.png');
          const shot = pngBase64(path.join(native, step.picture + '.png'));
          const wrong = await sameDots(page, png.toString('base64'), shot);
          check(wrong === '', `${step.download}'s PNG picture shows the screen's dots`, wrong);
        }
      }
    }
    if (step.upload) {
      await page.evaluate(() => { document.getElementById('files').open = true; });
      await upload(page, site, { ...step, file: path.join(uploads, step.upload) });
      check(await listed(page, step.becomes), `${step.upload} is on C: as ${step.becomes}`);
      const note = await page.$eval('#files-note', (e) => e.textContent);
      check(note.includes(step.becomes), `the page says ${step.upload} became ${step.becomes}`, note);
      await page.focus('canvas');
    }
    if (step.guidePicture) await guidePicture(page, site, step.guidePicture);
    if (step.drop) {
      await drop(page, step.drop);
      check(await listed(page, step.becomes), `${step.drop} dropped on the page is on C: as ${step.becomes}`);
    }
    if (step.rename) {
      await rename(page, step.rename, step.to);
      check(await listed(page, step.becomes), `${step.rename} renamed ${step.to} in the list is ${step.becomes}`);
    }
    if (step.remove) check(await remove(page, step.remove), `${step.remove} deleted in the list is gone`);
    if (step.shot) {
      const result = await waitForPicture(page, pngBase64(path.join(native, step.shot + '.png')),
                                          PICTURE_TIMEOUT_MS);
      check(result.count === 0, step.shot, `${result.count} dots differ, ${result.wrong.join(' ')}`);
      if (result.count !== 0) {
        const actual = path.join(native, step.shot + '-ACTUAL.png');
        writeFileSync(actual, await (await page.$('canvas')).screenshot());
        console.log(`  the page showed ${actual}`);
      }
    }
  }
}

// A page whose browser keeps no files (no IndexedDB, as in some private
// modes): drive C: lives in memory, and the list still follows the PC.
async function inMemoryOnly(browser, url) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => Object.defineProperty(window, 'indexedDB', { value: undefined }));
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => document.getElementById('drive').dataset.state === 'memory',
                             { timeout: LIST_TIMEOUT_MS });
  for (const k of ['Space', 'Enter', 'Shift+F6']) await press(page, k);
  await typeText(page, 'MEMORY.PAG');
  await press(page, 'Enter');
  const shown = await listed(page, 'MEMORY.PAG');
  await page.close();
  return shown;
}

async function main() {
  const [site, launcher] = process.argv.slice(2);
  if (!site || !launcher) fail('usage: node test/files_test.mjs SITE_FOLDER NATIVE_LAUNCHER');
  const converter = path.join(path.dirname(launcher), 'vellomatic-convert');

  const native = temporaryFolder('vello-files-native-');
  const uploads = temporaryFolder('vello-files-uploads-');
  const elsewhere = temporaryFolder('vello-files-elsewhere-');
  runNative(launcher, elsewhere, ELSEWHERE);
  copyFileSync(path.join(elsewhere, 'OTHER.PAG'), path.join(uploads, PAGE_UPLOAD));
  copyFileSync(path.join(elsewhere, 'OTHER.PAG'), path.join(native, PAGE_ON_C));
  rmSync(elsewhere, { recursive: true, force: true });

  const captures = temporaryFolder('vello-files-captures-');
  const server = await serve(site);
  const profile = temporaryFolder('vello-files-profile-');
  const browser = await launchBrowser(profile);
  let passed = 0;
  let failed = 0;
  const check = (ok, what, why = '') => {
    console.log(ok ? `ok - ${what}` : `not ok - ${what}${why ? ': ' + why : ''}`);
    if (ok) ++passed;
    else ++failed;
  };
  try {
    const page = await browser.newPage();
    const problems = [];
    page.on('pageerror', (e) => problems.push(e.message));
    await page.goto(server.url, { waitUntil: 'load' });

    writeFileSync(path.join(uploads, PICTURE_UPLOAD), await greyPicture(page));
    try {
      execFileSync(converter, [...PICTURE_OPTIONS, path.join(uploads, PICTURE_UPLOAD),
                               path.join(native, PICTURE_ON_C)], { stdio: 'pipe' });
    } catch (e) {
      fail(`vellomatic-convert failed on the picture: ${e.stderr || e.message}`);
    }
    runNative(launcher, native, nativeScript(SESSION));
    runNative(launcher, captures, nativeScript(CAPTURE), ['cpixdump', 'vellomatic']);

    await play(page, SESSION, { native, site, uploads, check });
    await page.goto(server.url + '?run=cpixdump', { waitUntil: 'load' });
    await play(page, CAPTURE, { native: captures, site, uploads, check });
    check(problems.length === 0, 'the page reported no errors', problems.join('; '));
    check(await inMemoryOnly(browser, server.url), 'with C: in memory only a saved page is listed too');
  } finally {
    await browser.close();
    server.stop();
    rmSync(profile, { recursive: true, force: true });
    rmSync(uploads, { recursive: true, force: true });
  }
  console.log(`${passed} passed, ${failed} failed`);
  if (failed === 0) for (const folder of [native, captures]) rmSync(folder, { recursive: true, force: true });
  process.exit(failed === 0 ? 0 : 1);
}

// A picture for the user guide of the page's elements `of` (the box that
// holds them all), beside the site; into docs/images only when asked.
async function guidePicture(page, site, { name, of }) {
  const folder = path.join(site, '..', 'pictures');
  mkdirSync(folder, { recursive: true });
  const file = path.join(folder, name);
  const clip = await page.evaluate((selectors) => {
    const boxes = selectors.map((s) => document.querySelector(s).getBoundingClientRect());
    const x = Math.min(...boxes.map((b) => b.left));
    const y = Math.min(...boxes.map((b) => b.top));
    return { x, y, width: Math.max(...boxes.map((b) => b.right)) - x,
             height: Math.max(...boxes.map((b) => b.bottom)) - y };
  }, of);
  await page.screenshot({ path: file, clip });
  if (process.env.VELLO_ACCEPT_PICTURES === '1') {
    const docs = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', 'docs', 'images', name);
    copyFileSync(file, docs);
    console.log(`# accepted ${docs}`);
  }
}

main().catch((e) => fail(e.stack || String(e)));
