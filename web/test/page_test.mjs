// SPDX-License-Identifier: MIT
// The web page against the native program: one session of use, played in
// headless Chromium on the built page and, as a script, by the native
// headless player. At every picture step the canvas, sampled at the centre
// of each dot, must show the dots of the player's screenshot.
//
//   node test/page_test.mjs SITE_FOLDER NATIVE_LAUNCHER
//
// The session: the title box; a line typed in the text mode; a rectangle
// dragged with the mouse in the graphics mode; the page saved; the browser
// page reloaded (drive C: must still hold the file); the page loaded back.
import path from 'node:path';
import { rmSync, writeFileSync } from 'node:fs';
import {
  fail, launchBrowser, pngBase64, runNative, serve, temporaryFolder, waitForPicture, WIDTH, HEIGHT,
} from './harness.mjs';

const PICTURE_TIMEOUT_MS = 20000;
// Long enough for the PC to take one mouse motion before the next.
const MOTION_PAUSE_MS = 200;

// One session, as steps that both players understand. A run ends at
// `reload`: the native player starts afresh on the same drive C:.
const SESSION = [
  { shot: 'title' },
  { keys: ['Space', 'Enter'] },
  { type: 'hello web' },
  { shot: 'typed' },
  { keys: ['F1', '4'] },
  { moveTo: [100, 40] },
  { down: 'left' },
  { moveTo: [220, 100], dragging: true },
  { up: 'left' },
  { shot: 'rectangle' },
  { keys: ['F1', 'Shift+F6'] },
  { type: 'WEB.PAG' },
  { keys: ['Enter'] },
  { shot: 'saved' },
  { reload: true },
  { shot: 'title-again' },
  { keys: ['Space', 'Enter', 'Shift+F2'] },
  { type: 'WEB.PAG' },
  { keys: ['Enter'] },
  { shot: 'loaded' },
];

// The native player's script for each run of the session. The browser's
// mouse moves by relative steps from the top left corner, where a long
// move pins it (see moveTo below); the script moves there first too.
function nativeScripts() {
  const runs = [[]];
  for (const step of SESSION) {
    const lines = runs[runs.length - 1];
    if (step.shot) lines.push(`screenshot ${step.shot}.png`);
    if (step.keys) lines.push('key ' + step.keys.join(' '));
    if (step.type) lines.push(`type "${step.type}"`);
    if (step.moveTo && !step.dragging) lines.push('mouse 0 0');
    if (step.moveTo) lines.push(`mouse ${step.moveTo[0]} ${step.moveTo[1]}`);
    if (step.down) lines.push(`down ${step.down}`);
    if (step.up) lines.push(`up ${step.up}`);
    if (step.reload) runs.push([]);
  }
  return runs.map((lines) => lines.join('\n') + '\n');
}

// KeyboardEvent.code of the keys the session presses, by script name.
const NAMED_CODES = { Space: 'Space', Enter: 'Enter', '.': 'Period' };
function codeOf(name) {
  if (NAMED_CODES[name]) return NAMED_CODES[name];
  if (/^F\d+$/.test(name)) return name;
  if (/^[0-9]$/.test(name)) return 'Digit' + name;
  if (/^[a-z]$/i.test(name)) return 'Key' + name.toUpperCase();
  fail('the test has no key for ' + name);
}

async function press(page, chord) {
  const parts = chord.split('+');
  const key = parts.pop();
  const modifiers = parts.map((m) => ({ Shift: 'ShiftLeft', Ctrl: 'ControlLeft', Alt: 'AltLeft' })[m]);
  for (const m of modifiers) await page.keyboard.down(m);
  await page.keyboard.press(codeOf(key));
  for (const m of modifiers.reverse()) await page.keyboard.up(m);
}

async function typeText(page, text) {
  for (const c of text) await press(page, /[A-Z]/.test(c) ? 'Shift+' + c : c === ' ' ? 'Space' : c);
}

// The mouse in the browser: relative motion under pointer lock, counted in
// canvas pixels, WIDTH / canvas.width dots each, fractions carried. A move
// of a whole canvas up and left pins the PC's mouse at (0, 0) with nothing
// carried; from there the moves are chosen so that the dots reached are the
// ones asked for, a fraction of a dot past them.
class Pointer {
  constructor(page) {
    this.page = page;
    this.x = 0;  // mouse position in page pixels (puppeteer's)
    this.y = 0;
    this.since = [0, 0];  // pixels moved since the pin
  }

  async capture() {
    const box = await (await this.page.$('canvas')).boundingBox();
    // Whole pixels, so that every move is exactly as long as asked.
    this.x = Math.round(box.x + box.width / 2);
    this.y = Math.round(box.y + box.height / 2);
    await this.page.mouse.move(this.x, this.y);
    await this.page.mouse.down();
    await this.page.mouse.up();
    const locked = await this.page.waitForFunction(
      () => document.pointerLockElement === document.querySelector('canvas'), { timeout: 5000 })
      .catch(() => null);
    if (!locked) fail('the canvas did not take the pointer');
    const size = await this.page.evaluate(() => {
      const c = document.querySelector('canvas');
      return [c.width, c.height, window.devicePixelRatio];
    });
    [this.width, this.height, this.ratio] = size;
    if (this.ratio !== 1) fail('the test moves the mouse by whole pixels: it needs a device pixel ratio of 1');
  }

  async by(dx, dy) {
    this.x += dx;
    this.y += dy;
    await this.page.mouse.move(this.x, this.y, { steps: 1 });
    await new Promise((r) => setTimeout(r, MOTION_PAUSE_MS));
  }

  async pin() {
    await this.by(-this.width / this.ratio, -this.height / this.ratio);
    this.since = [0, 0];
  }

  // The pixels from the pin that reach dot `d` of `dots` on a canvas
  // `size` pixels long: the first whole pixel count past d.
  static reach(d, dots, size) {
    return Math.floor((d * size) / dots) + 1;
  }

  async to([x, y], dragging) {
    if (!dragging) await this.pin();
    const px = Pointer.reach(x, WIDTH, this.width);
    const py = Pointer.reach(y, HEIGHT, this.height);
    await this.by((px - this.since[0]) / this.ratio, (py - this.since[1]) / this.ratio);
    this.since = [px, py];
  }
}

async function main() {
  const [site, launcher] = process.argv.slice(2);
  if (!site || !launcher) fail('usage: node test/page_test.mjs SITE_FOLDER NATIVE_LAUNCHER');

  const native = temporaryFolder('vello-web-native-');
  for (const script of nativeScripts()) runNative(launcher, native, script);

  const server = await serve(site);
  const profile = temporaryFolder('vello-web-profile-');
  const browser = await launchBrowser(profile);
  let passed = 0;
  let failed = 0;
  try {
    const page = await browser.newPage();
    const problems = [];
    page.on('pageerror', (e) => problems.push(e.message));
    await page.goto(server.url, { waitUntil: 'load' });
    let pointer = new Pointer(page);
    for (const step of SESSION) {
      if (step.keys) for (const k of step.keys) await press(page, k);
      if (step.type) await typeText(page, step.type);
      if (step.moveTo) {
        if (!pointer.width) await pointer.capture();
        await pointer.to(step.moveTo, step.dragging);
      }
      if (step.down) await page.mouse.down({ button: step.down });
      if (step.up) await page.mouse.up({ button: step.up });
      if (step.reload) {
        // What the PC wrote must be in the browser's storage first.
        await page.waitForFunction(() => document.getElementById('drive').dataset.state === 'saved',
                                   { timeout: 10000 });
        await page.reload({ waitUntil: 'load' });
        pointer = new Pointer(page);
      }
      if (step.shot) {
        const result = await waitForPicture(page, pngBase64(path.join(native, step.shot + '.png')),
                                            PICTURE_TIMEOUT_MS);
        if (result.count === 0) {
          console.log(`ok - ${step.shot}`);
          ++passed;
        } else {
          console.log(`not ok - ${step.shot}: ${result.count} dots differ, ${result.wrong.join(' ')}`);
          const actual = path.join(native, step.shot + '-ACTUAL.png');
          writeFileSync(actual, await (await page.$('canvas')).screenshot());
          console.log(`  the page showed ${actual}`);
          ++failed;
        }
      }
    }
    if (problems.length > 0) {
      console.log('not ok - the page reported errors: ' + problems.join('; '));
      ++failed;
    }
  } finally {
    await browser.close();
    server.stop();
    rmSync(profile, { recursive: true, force: true });
  }
  console.log(`${passed} passed, ${failed} failed`);
  if (failed === 0) rmSync(native, { recursive: true, force: true });
  process.exit(failed === 0 ? 0 : 1);
}

main().catch((e) => fail(e.stack || String(e)));
