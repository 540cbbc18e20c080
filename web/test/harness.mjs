// SPDX-License-Identifier: MIT
// What the browser tests stand on: the built site served by python's plain
// http.server on 127.0.0.1, Debian's chromium driven by puppeteer-core, the
// native headless player for the reference pictures, and the canvas read
// back as the PC's 640 x 200 dots.
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const WIDTH = 640;
export const HEIGHT = 200;

export function fail(message) {
  console.error('web test: ' + message);
  process.exit(1);
}

export function temporaryFolder(prefix) {
  return mkdtempSync(path.join(tmpdir(), prefix));
}

// Serves `folder` on a free port of 127.0.0.1; resolves to the server's
// address and a stop function.
export function serve(folder) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1',
                                     '--directory', folder], { stdio: ['ignore', 'pipe', 'pipe'] });
    const timer = setTimeout(() => reject(new Error('http.server did not start')), 15000);
    server.stdout.on('data', (data) => {
      const port = /port (\d+)/.exec(String(data));
      if (!port) return;
      clearTimeout(timer);
      resolve({ url: `http://127.0.0.1:${port[1]}/`, stop: () => server.kill() });
    });
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error('http.server ended with ' + code)));
  });
}

export function findChromium() {
  const named = process.env.CHROMIUM;
  if (named) return named;
  for (const candidate of ['/usr/bin/chromium', '/usr/bin/chromium-browser']) {
    if (existsSync(candidate)) return candidate;
  }
  fail('no chromium found (apt-get install chromium, or set CHROMIUM)');
}

export async function launchBrowser(profile) {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                `--user-data-dir=${profile}`];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: findChromium(), headless: true, args,
                            defaultViewport: { width: 1280, height: 1000 } });
}

// Runs the native launcher on `script` in `folder` (drive C:), with the
// arguments `commands`: the launcher's options, if any, then DOS command
// lines.
export function runNative(launcher, folder, scriptText, commands = ['vellomatic']) {
  const script = path.join(folder, 'steps.txt');
  writeFileSync(script, scriptText);
  try {
    execFileSync(launcher, ['--script', script, ...commands], { cwd: folder, stdio: 'pipe' });
  } catch (e) {
    fail(`the native player failed on its script: ${e.stderr || e.message}`);
  } finally {
    rmSync(script);
  }
}

export function pngBase64(file) {
  return readFileSync(file).toString('base64');
}

// In the page: waits until the canvas, sampled at the centre of every dot,
// shows the dots of the PNG (lit where its red is above half), or until
// `timeoutMs`. Resolves to the count of dots that differ at the end and the
// first few of them.
export async function waitForPicture(page, png, timeoutMs) {
  return page.evaluate(async (png, width, height, timeoutMs) => {
    const blob = await (await fetch('data:image/png;base64,' + png)).blob();
    const bitmap = await createImageBitmap(blob);
    const reference = new OffscreenCanvas(width, height).getContext('2d');
    reference.drawImage(bitmap, 0, 0);
    const expected = reference.getImageData(0, 0, width, height).data;
    const canvas = document.querySelector('canvas');
    const sample = () => {
      const shown = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      const wrong = [];
      let count = 0;
      for (let y = 0; y < height; ++y) {
        const row = Math.floor((y + 0.5) * canvas.height / height);
        for (let x = 0; x < width; ++x) {
          const column = Math.floor((x + 0.5) * canvas.width / width);
          const at = (row * canvas.width + column) * 4;
          const lit = shown[at] + shown[at + 1] + shown[at + 2] > 3 * 127;
          if (lit !== expected[(y * width + x) * 4] > 127) {
            if (count++ < 5) wrong.push(`(${x},${y}) ${lit ? 'lit' : 'dark'}`);
          }
        }
      }
      return { count, wrong };
    };
    const until = performance.now() + timeoutMs;
    for (;;) {
      const result = sample();
      if (result.count === 0 || performance.now() > until) return result;
      await new Promise((r) => setTimeout(r, 50));
    }
  }, png, WIDTH, HEIGHT, timeoutMs);
}
