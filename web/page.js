// SPDX-License-Identifier: MIT
// The page around the PC: its settings from the page's address, the menu,
// and the browser's keyboard, pointer, clipboard and full screen turned into
// the host's events (host/web/host.js takes them).
//
// Address parameters:
//   run=vellomatic|command|cpixdump   what starts (cpixdump: the capture
//                                     program, then vellomatic)
//   filter=sharp|nearest|smooth       how the screen is scaled
//   monitor=white|green|amber         the monitor's colour
//   mouse=any|none|...                the PC's mouse (as the launcher's --mouse)
//   printer-model=epson-1920|...      the printer on LPT1 (as --printer-model)
'use strict';

(() => {
  const RUNS = {
    vellomatic: ['vellomatic'],
    command: ['command'],
    cpixdump: ['cpixdump', 'vellomatic'],
    'cpixdump vellomatic': ['cpixdump', 'vellomatic'],
  };
  const SETTINGS = ['filter', 'monitor', 'mouse', 'printer-model'];
  // A paste goes to the host in pieces that always fit its buffer.
  const PASTE_PIECE = 1000;
  // The host's own keys, which the XT keyboard does not have.
  const RELEASE_KEY = 'F12';
  const HINT_FREE = 'Click the screen to use the mouse; F11 is full screen.';
  const HINT_CAPTURED = 'F12 or Esc releases the mouse.';
  const FULL_SCREEN_KEY = 'F11';

  const params = new URLSearchParams(location.search);
  const status = document.getElementById('status');
  const drive = document.getElementById('drive');
  const screen = document.getElementById('screen');
  const canvas = document.querySelector('canvas');

  function say(text) {
    status.textContent = text;
  }
  // What the page has to say once the program is there (else the hint).
  let startNote = null;

  // The launcher's options for what the address asks; a value the program
  // does not know is passed on, and the program says what is wrong with it.
  function programArguments() {
    const args = [];
    for (const name of SETTINGS) {
      if (params.has(name)) args.push('--' + name + '=' + params.get(name));
    }
    const run = params.get('run') || 'vellomatic';
    if (!(run in RUNS)) {
      startNote = 'The page does not know run=' + run + '; Vellomatic starts instead.';
      return args.concat(RUNS.vellomatic);
    }
    return args.concat(RUNS[run]);
  }

  // The menu's links keep the settings of this address.
  for (const link of document.querySelectorAll('a[data-run]')) {
    const next = new URLSearchParams(params);
    next.set('run', link.dataset.run);
    link.href = '?' + next.toString();
    if ((params.get('run') || 'vellomatic') === link.dataset.run) link.classList.add('current');
  }
  for (const select of document.querySelectorAll('select[data-setting]')) {
    const name = select.dataset.setting;
    if (params.has(name)) select.value = params.get(name);
    select.addEventListener('change', () => {
      const next = new URLSearchParams(params);
      next.set(name, select.value);
      location.search = next.toString();
    });
  }

  const DRIVE_STATES = {
    saved: 'C: kept in this browser',
    waiting: 'C: changed',
    saving: 'C: saving…',
    memory: 'C: in memory only',
  };

  window.Module = {
    arguments: programArguments(),
    onSay: say,
    onDrive: (state) => {
      drive.textContent = DRIVE_STATES[state] || state;
      drive.dataset.state = state;
    },
    onRuntimeInitialized: () => say(startNote || HINT_FREE),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };
  // Events before the program has loaded wait in Module.pending for it.
  window.Module.pending = [];
  const post = (event) => (window.Module.post ? window.Module.post(event)
                                               : window.Module.pending.push(event));

  // The room the picture has, in device pixels.
  function postRoom() {
    const ratio = window.devicePixelRatio || 1;
    post({ kind: 6, a: Math.floor(screen.clientWidth * ratio), b: Math.floor(screen.clientHeight * ratio) });
  }
  new ResizeObserver(postRoom).observe(screen);
  matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)')
    .addEventListener('change', postRoom);

  // The PC has the keyboard while its canvas has the focus or the pointer.
  const captured = () => document.pointerLockElement === canvas;
  const hasKeyboard = () => captured() || document.activeElement === canvas;

  async function paste() {
    let text;
    try {
      text = await navigator.clipboard.readText();
    } catch (e) {
      say('The browser gave no text to paste (' + e.message + ').');
      return;
    }
    for (let i = 0; i < text.length; i += PASTE_PIECE) {
      post({ kind: 8, text: text.slice(i, i + PASTE_PIECE) });
    }
  }

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
      return;
    }
    screen.requestFullscreen().then(() => {
      // In full screen the browser can let the PC have every key, Esc and
      // Ctrl+W too (holding Esc still leaves).
      if (navigator.keyboard && navigator.keyboard.lock) navigator.keyboard.lock().catch(() => {});
    }, (e) => say('No full screen: ' + e.message));
  }

  function hostKey(e) {
    if (e.code === RELEASE_KEY) {
      if (e.shiftKey) {
        // The screen's dots as a PNG, as the files panel's link gives them.
        document.getElementById('files-screen').click();
      } else if (captured()) {
        document.exitPointerLock();
      }
    } else if (e.shiftKey) {
      paste();
    } else {
      toggleFullScreen();
    }
  }

  function key(e) {
    // A release always goes to the host, which lets go only keys the PC
    // has down: one pressed before the focus moved away must come up.
    if (!hasKeyboard()) {
      if (e.type === 'keyup') post({ kind: 2, text: e.code });
      return;
    }
    e.preventDefault();
    if (e.code === RELEASE_KEY || e.code === FULL_SCREEN_KEY) {
      if (e.type === 'keydown' && !e.repeat) hostKey(e);
      return;
    }
    post({ kind: e.type === 'keydown' ? 1 : 2, text: e.code });
  }
  addEventListener('keydown', key, true);
  addEventListener('keyup', key, true);

  // A click captures the pointer (that click goes nowhere else); once it is
  // captured the buttons and the motion go to the PC. The middle button
  // pastes.
  canvas.addEventListener('mousedown', (e) => {
    e.preventDefault();
    canvas.focus();
    if (!captured()) {
      if (e.button === 1) {
        paste();
      } else {
        const locked = canvas.requestPointerLock();
        if (locked && locked.catch) locked.catch((err) => say('The pointer stays free: ' + err.message));
      }
      return;
    }
    if (e.button === 0 || e.button === 2) post({ kind: 3, a: e.button });
  });
  addEventListener('mouseup', (e) => {
    if (captured() && (e.button === 0 || e.button === 2)) post({ kind: 4, a: e.button });
  });
  addEventListener('mousemove', (e) => {
    if (!captured()) return;
    const ratio = window.devicePixelRatio || 1;
    post({ kind: 5, a: e.movementX * ratio, b: e.movementY * ratio });
  });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  // Keys and buttons held when the page loses them would stay down in the PC.
  const release = () => post({ kind: 7 });
  document.addEventListener('pointerlockchange', () => {
    if (!captured()) release();
    say(captured() ? HINT_CAPTURED : HINT_FREE);
  });
  addEventListener('blur', release);
  canvas.addEventListener('blur', () => { if (!captured()) release(); });
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') release();
    else post({ kind: 9 });
  });

  document.getElementById('full-screen').addEventListener('click', toggleFullScreen);
  document.getElementById('paste').addEventListener('click', paste);

  canvas.focus();
  postRoom();
})();
