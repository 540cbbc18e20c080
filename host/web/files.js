// SPDX-License-Identifier: MIT
// Drive C:'s files for the page's files list (web/files.js), as
// Module.files: the files and their bytes, read straight from the folder;
// their dots as pictures; and what only the running PC's file desk
// (host/web/file_desk.h) may do, because DOS must agree: bringing a file in
// under its 8.3 name, removing and renaming. The desk is there while the PC
// runs; Module.onFiles(ready) hears when it comes and goes.
//
// The calls into C++ run while the PC waits for the page (Asyncify has
// unwound it at a safe point), so they never meet DOS halfway through a
// call; none of them waits itself.

var velloFiles = (() => {
  const FOLDER = '/c';
  const MESSAGE_BYTES = 512;
  const OUTCOMES = ['done', 'refused', 'picture'];
  let desk = 0;

  function setDesk(pointer) {
    desk = pointer;
    if (Module.onFiles) Module.onFiles(desk !== 0);
  }

  // Names of files being made (host/dos: staged files) are DOS's own.
  const hidden = (name) => name.startsWith('.~vello-');

  // Every file on the drive, folders walked, as { path, size, modified }
  // with `path` relative to the drive and '/' between its parts.
  function list() {
    const files = [];
    const walk = (folder, prefix) => {
      for (const name of FS.readdir(folder).sort()) {
        if (name === '.' || name === '..' || hidden(name)) continue;
        const stat = FS.lstat(folder + '/' + name);
        if (FS.isDir(stat.mode)) {
          walk(folder + '/' + name, prefix + name + '/');
        } else if (FS.isFile(stat.mode)) {
          files.push({ path: prefix + name, size: stat.size, modified: new Date(stat.mtime) });
        }
      }
    };
    try {
      walk(FOLDER, '');
    } catch (e) {
      return [];  // no drive yet
    }
    return files;
  }

  const read = (path) => FS.readFile(FOLDER + '/' + path);

  // A text argument on the C++ heap for the length of `use`.
  function withText(text, use) {
    const size = lengthBytesUTF8(text) + 1;
    const pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    try {
      return use(pointer);
    } finally {
      _free(pointer);
    }
  }

  // Bytes on the C++ heap for the length of `use`.
  function withBytes(bytes, use) {
    const pointer = _malloc(Math.max(bytes.length, 1));
    if (!pointer) throw new Error('the page has no memory for ' + bytes.length + ' bytes');
    HEAPU8.set(bytes, pointer);
    try {
      return use(pointer);
    } finally {
      _free(pointer);
    }
  }

  // Calls `call(message, size)` with a buffer for the answer's text:
  // { outcome, ok, text }, outcome by the number the call gave.
  function answered(call) {
    const message = _malloc(MESSAGE_BYTES);
    HEAPU8[message] = 0;
    try {
      const outcome = OUTCOMES[call(message, MESSAGE_BYTES)] || 'refused';
      return { outcome, ok: outcome === 'done', text: UTF8ToString(message) };
    } finally {
      _free(message);
    }
  }

  const noDesk = { outcome: 'refused', ok: false,
                   text: 'The PC is not running: reload the page to change drive C:.' };

  // Brings `bytes`, named `name` on the user's computer, into C: under an
  // 8.3 name: { outcome, text } with what became of it. A PNG or JPEG
  // picture has the outcome 'picture' and is not brought in: decode it and
  // use bringInPicture.
  function bringIn(name, bytes) {
    if (!desk) return noDesk;
    return withText(name, (n) => withBytes(bytes, (b) =>
      answered((message, size) => _vello_files_bring_in(desk, n, b, bytes.length, message, size))));
  }

  // The converter's options as the C calls take them (after the pixels'
  // pointer, width and height). `options`: { fit, crop, aspect, threshold
  // (0..100), dither ('none' | 'bayer' | 'floyd') }.
  function pictureArguments(options) {
    const dithers = { none: 0, bayer: 1, floyd: 2 };
    return [options.fit ? 1 : 0, options.crop ? 1 : 0, options.aspect ? 1 : 0,
            options.threshold === undefined ? 50 : options.threshold, dithers[options.dither] || 0];
  }

  // A picture decoded by the browser (`width` x `height`, R G B A) into C:
  // as a page file named after `name`.
  function bringInPicture(name, rgba, width, height, options) {
    if (!desk) return noDesk;
    return withText(name, (n) => withBytes(rgba, (pixels) => answered((message, size) =>
      _vello_files_bring_in_picture(desk, n, pixels, width, height, ...pictureArguments(options),
                                    message, size))));
  }

  // The dots of the page that picture makes: { picture } or { error }.
  function picturePreview(rgba, width, height, options) {
    return withBytes(rgba, (pixels) => picture((sizes, message, size) =>
      _vello_picture_preview(pixels, width, height, ...pictureArguments(options), sizes, message, size)));
  }

  function remove(path) {
    if (!desk) return noDesk;
    return withText(path, (p) => answered((message, size) => _vello_files_remove(desk, p, message, size)));
  }

  function rename(path, name) {
    if (!desk) return noDesk;
    return withText(path, (p) => withText(name, (n) =>
      answered((message, size) => _vello_files_rename(desk, p, n, message, size))));
  }

  // A picture made by C++ at `pointer` (0 when there is none):
  // { width, height, pixels } with pixels R G B A, freed here.
  function takePicture(pointer, sizes) {
    if (!pointer) return null;
    const width = HEAP32[sizes >> 2];
    const height = HEAP32[(sizes >> 2) + 1];
    const pixels = new Uint8ClampedArray(HEAPU8.subarray(pointer, pointer + width * height * 4));
    _free(pointer);
    return { width, height, pixels };
  }

  // The converter's picture of a page, screen or icon file: the dots ink
  // black on white paper, rows repeated to their true proportion when
  // `aspect`. { picture } or { error }.
  function filePicture(path, aspect) {
    return withText(FOLDER + '/' + path, (p) => picture((sizes, message, size) =>
      _vello_file_picture(p, aspect ? 1 : 0, sizes, message, size)));
  }

  // The dots the PC shows now, as a screen file's picture.
  function screenPicture(aspect) {
    if (!desk) return { error: noDesk.text };
    return picture((sizes, message, size) => _vello_screen_picture(desk, aspect ? 1 : 0, sizes, message, size));
  }

  function picture(make) {
    const sizes = _malloc(8);
    try {
      let pointer = 0;
      const answer = answered((message, size) => {
        pointer = make(sizes, message, size);
        return pointer ? 0 : 1;
      });
      return answer.ok ? { picture: takePicture(pointer, sizes) } : { error: answer.text };
    } finally {
      _free(sizes);
    }
  }

  Module.files = {
    list, read, bringIn, bringInPicture, picturePreview, remove, rename, filePicture, screenPicture,
    running: () => desk !== 0,
    maxBytes: () => _vello_files_max_bytes(),
  };
  return { setDesk };
})();
