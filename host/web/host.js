// SPDX-License-Identifier: MIT
// The browser host's half in the page (host/web/browser.cpp calls it):
// the queue of the page's events that the PC takes, the waits that hand the
// browser its thread, the canvas, and drive C:'s folder in IndexedDB.
//
// The page's own script (web/page.js) posts events with Module.post(event)
// and hears the host through Module.onSay(text) and Module.onDrive(state).

var vello = (() => {
  // Events the page posted before the program was there come first.
  const queue = Module.pending || [];
  let wake = null;   // ends the wait under way
  let waitDue = 0;   // when that wait ends at the latest (performance.now())

  function post(event) {
    queue.push(event);
    if (wake) wake();
  }

  // Waits until an event is queued or `ms` have passed.
  function wait(ms) {
    if (queue.length > 0) return Promise.resolve();
    return new Promise((resolve) => {
      waitDue = performance.now() + ms;
      wake = () => {
        wake = null;
        resolve();
      };
      armTimer(waitDue);
    });
  }

  // One timer serves the waits. A wait that an event ends leaves it running,
  // and the next wait, for the same timer tick of the PC as a rule, keeps it:
  // a typed key costs no timer of its own. A timer that fires before the wait
  // under way is due (it was set for an earlier one) is set again.
  let timer = null;
  let timerDue = 0;
  const TIMER_SLACK_MS = 1;  // the timers' own resolution
  function armTimer(due) {
    if (timer !== null && timerDue <= due) return;
    clearTimeout(timer);
    timerDue = due;
    timer = setTimeout(timerFired, Math.max(0, due - performance.now()));
  }
  function timerFired() {
    timer = null;
    if (!wake) return;
    if (performance.now() + TIMER_SLACK_MS >= waitDue) wake();
    else armTimer(waitDue);
  }

  // A turn for the page without the 4 ms that nested timers wait.
  const channel = new MessageChannel();
  const resumes = [];
  channel.port1.onmessage = () => resumes.shift()();
  function yieldToPage() {
    return new Promise((resolve) => {
      resumes.push(resolve);
      channel.port2.postMessage(0);
    });
  }

  let canvas = null;
  let context = null;
  function theCanvas() {
    if (!canvas) {
      canvas = document.querySelector('canvas');
      context = canvas.getContext('2d', { alpha: false, desynchronized: true });
    }
    return canvas;
  }

  // The canvas is as many pixels as the picture and shown at that many
  // device pixels, so the browser scales nothing.
  function setCanvasSize(width, height) {
    const c = theCanvas();
    c.width = width;
    c.height = height;
    const ratio = window.devicePixelRatio || 1;
    c.style.width = width / ratio + 'px';
    c.style.height = height / ratio + 'px';
  }

  function showRows(pixels, width, first, end) {
    theCanvas();
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels + first * width * 4,
                                        (end - first) * width * 4);
    context.putImageData(new ImageData(bytes, width, end - first), 0, first);
  }

  function say(text) {
    if (Module.onSay) Module.onSay(text);
  }

  // Drive C:. The folder is filled from IndexedDB once; after that every
  // change the PC makes there is written back, a moment after the changes
  // stop (at most MAX_DELAY_MS after the first), and when the page goes.
  const QUIET_MS = 300;
  const MAX_DELAY_MS = 2000;
  let savedFolder = null;
  let dirtySince = 0;
  let saveTimer = null;
  let saving = false;
  let again = false;

  function driveState(state) {
    if (Module.onDrive) Module.onDrive(state);
  }

  function syncfs(populate) {
    return new Promise((resolve, reject) => FS.syncfs(populate, (e) => (e ? reject(e) : resolve())));
  }

  async function mountSavedFolder(folder) {
    FS.mkdir(folder);
    try {
      if (typeof indexedDB === 'undefined') throw new Error('this page has no IndexedDB');
      FS.mount(IDBFS, {}, folder);
      await syncfs(true);
    } catch (e) {
      try { FS.unmount(folder); } catch (ignored) { /* it was not mounted */ }
      // The files list still hears of the PC's changes.
      watchChanges(folder);
      driveState('memory');
      return 'Drive C: lives in memory only and is lost with the page: the browser keeps ' +
             'no files for it (' + (e && e.message ? e.message : e) + ').';
    }
    savedFolder = folder;
    watchChanges(folder);
    addEventListener('pagehide', saveFolderNow);
    addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'hidden') saveFolderNow();
    });
    driveState('saved');
    return '';
  }

  // Every file-system call that can change a file, wrapped to note changes
  // under `folder`: by path, or by the open file's path.
  function watchChanges(folder) {
    const inside = (path) => typeof path === 'string' &&
        (path === folder || path.startsWith(folder + '/'));
    const byPath = ['mkdir', 'rmdir', 'unlink', 'rename', 'chmod', 'truncate', 'utime', 'symlink'];
    const byFd = ['fchmod', 'ftruncate'];
    const wrap = (name, changed) => {
      const original = FS[name];
      FS[name] = function (...args) {
        const result = original.apply(this, args);
        if (changed(...args)) noteChange();
        return result;
      };
    };
    for (const name of byPath) wrap(name, (path, other) => inside(path) || inside(other));
    wrap('write', (stream) => stream && inside(stream.path));
    for (const name of byFd) wrap(name, (fd) => { const s = FS.getStream(fd); return s && inside(s.path); });
    // A file opened to be created or emptied changes the folder too.
    const open = FS.open;
    FS.open = function (path, flags, ...rest) {
      const stream = open.call(this, path, flags, ...rest);
      const creates = typeof flags === 'number' && (flags & (64 | 512)) !== 0;  // O_CREAT, O_TRUNC
      if (creates && inside(stream.path)) noteChange();
      return stream;
    };
  }

  function noteChange() {
    const now = Date.now();
    if (!dirtySince) dirtySince = now;
    if (savedFolder) driveState('waiting');
    clearTimeout(saveTimer);
    const delay = Math.max(0, Math.min(QUIET_MS, dirtySince + MAX_DELAY_MS - now));
    saveTimer = setTimeout(saveFolderNow, delay);
  }

  async function saveFolderNow() {
    if (!dirtySince) return;
    if (!savedFolder) {
      // Nothing to save: the drive is as it stays.
      dirtySince = 0;
      driveState('memory');
      return;
    }
    if (saving) {
      again = true;
      return;
    }
    clearTimeout(saveTimer);
    saving = true;
    dirtySince = 0;
    driveState('saving');
    try {
      await syncfs(false);
    } catch (e) {
      say('Drive C: could not be saved in the browser: ' + (e && e.message ? e.message : e));
    }
    saving = false;
    if (again || dirtySince) {
      again = false;
      dirtySince = dirtySince || Date.now();
      saveFolderNow();
      return;
    }
    driveState('saved');
  }

  // A benchmark may set Module.onHostTiming(what) to hear when the PC takes
  // an event ('take'), starts to wait ('wait') and hands the page a turn
  // while busy ('yield', then 'resume').
  const timing = (what) => Module.onHostTiming && Module.onHostTiming(what);
  function take() {
    const event = queue.shift();
    if (event) timing('take');
    return event;
  }
  function timedWait(ms) {
    timing('wait');
    return wait(ms);
  }
  async function timedYield() {
    timing('yield');
    await yieldToPage();
    timing('resume');
  }

  Module.post = post;
  return {
    take, wait: timedWait, yield: timedYield, setCanvasSize, showRows, say,
    mountSavedFolder, saveFolderNow,
  };
})();
