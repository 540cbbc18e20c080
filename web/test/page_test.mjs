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
  fail, launchBrowser, pngBase64, runNative, serve, temporaryFolder, waitForPicture,
} from './harness.mjs';
import { Pointer, press, typeText } from './input.mjs';

const PICTURE_TIMEOUT_MS = 20000;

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
