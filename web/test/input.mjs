// SPDX-License-Identifier: MIT
// The person at the page, for the browser tests and benchmarks: keys by
// the names the player's scripts use, typed text, and the mouse moved to
// screen dots through the canvas's pointer lock.
import { fail, WIDTH, HEIGHT } from './harness.mjs';

// Long enough for the PC to take one mouse motion before the next.
const MOTION_PAUSE_MS = 200;

// KeyboardEvent.code of the keys the session presses, by script name.
const NAMED_CODES = {
  Space: 'Space', Enter: 'Enter', PrtSc: 'PrintScreen', '.': 'Period', ',': 'Comma', '`': 'Backquote',
};
// Characters typed with Shift on another key's name.
const SHIFTED = { '~': '`' };
function codeOf(name) {
  if (NAMED_CODES[name]) return NAMED_CODES[name];
  if (/^F\d+$/.test(name)) return name;
  if (/^[0-9]$/.test(name)) return 'Digit' + name;
  if (/^[a-z]$/i.test(name)) return 'Key' + name.toUpperCase();
  fail('the test has no key for ' + name);
}

export async function press(page, chord) {
  const parts = chord.split('+');
  const key = parts.pop();
  const modifiers = parts.map((m) => ({ Shift: 'ShiftLeft', Ctrl: 'ControlLeft', Alt: 'AltLeft' })[m]);
  for (const m of modifiers) await page.keyboard.down(m);
  await page.keyboard.press(codeOf(key));
  for (const m of modifiers.reverse()) await page.keyboard.up(m);
}

export async function typeText(page, text) {
  for (const c of text) {
    if (SHIFTED[c]) await press(page, 'Shift+' + SHIFTED[c]);
    else await press(page, /[A-Z]/.test(c) ? 'Shift+' + c : c === ' ' ? 'Space' : c);
  }
}

// The mouse in the browser: relative motion under pointer lock, counted in
// canvas pixels, WIDTH / canvas.width dots each, fractions carried. A move
// of a whole canvas up and left pins the PC's mouse at (0, 0) with nothing
// carried; from there the moves are chosen so that the dots reached are the
// ones asked for, a fraction of a dot past them.
export class Pointer {
  constructor(page, pauseMs = MOTION_PAUSE_MS) {
    this.page = page;
    this.pauseMs = pauseMs;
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
    await new Promise((r) => setTimeout(r, this.pauseMs));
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
