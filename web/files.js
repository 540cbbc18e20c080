// SPDX-License-Identifier: MIT
// The page's files: drive C:'s files listed with their sizes and dates,
// each a download link, kept current as the PC writes; files brought in
// from the user's computer through the file picker or by dropping them on
// the page; PNG and JPEG pictures made page files in the picture dialog,
// with a preview of the dots; page, screen and icon files and the PC's
// screen as PNG pictures; delete and rename, which DOS refuses while a
// program has the file open.
//
// The browser's own codecs do the pictures (createImageBitmap decodes,
// the canvas encodes PNG); the converter's rules (host/web, through
// Module.files of host/web/files.js) make the dots.
'use strict';

(() => {
  const DOT_PICTURES = /\.(pag|scn|icn)$/i;

  const panel = document.getElementById('files');
  const table = panel.querySelector('tbody');
  const note = document.getElementById('files-note');
  const picker = document.getElementById('files-picker');
  const aspect = document.getElementById('files-aspect');
  const screenLink = document.getElementById('files-screen');
  const dialog = document.getElementById('picture-dialog');

  const files = () => window.Module.files;
  const ready = () => files() && files().running();

  // What became of the files of one pick or drop, a line each.
  let batch = null;
  function tell(text, ok = true) {
    if (batch) {
      batch.push(text);
      if (!ok) batch.failed = true;
    }
    note.textContent = batch ? batch.join('\n') : text;
    note.dataset.ok = ok && !(batch && batch.failed) ? 'yes' : 'no';
  }

  // PNG pictures of C++ pictures, through the canvas's own encoder.
  async function pngOf(picture) {
    const canvas = new OffscreenCanvas(picture.width, picture.height);
    canvas.getContext('2d').putImageData(new ImageData(picture.pixels, picture.width, picture.height), 0, 0);
    return canvas.convertToBlob({ type: 'image/png' });
  }

  // The download links made for a file, kept while it is unchanged.
  const links = new Map();  // path -> { stamp, url, png, aspect }
  function forget(path) {
    const kept = links.get(path);
    if (!kept) return;
    URL.revokeObjectURL(kept.url);
    if (kept.png) URL.revokeObjectURL(kept.png);
    links.delete(path);
  }

  async function linksOf(file) {
    const stamp = file.size + ':' + file.modified.getTime();
    let kept = links.get(file.path);
    if (kept && kept.stamp === stamp && kept.aspect === aspect.checked) return kept;
    forget(file.path);
    kept = { stamp, aspect: aspect.checked, png: null,
             url: URL.createObjectURL(new Blob([files().read(file.path)])) };
    if (DOT_PICTURES.test(file.path)) {
      const made = files().filePicture(file.path, aspect.checked);
      if (made.picture) kept.png = URL.createObjectURL(await pngOf(made.picture));
      else kept.pngError = made.error;
    }
    links.set(file.path, kept);
    return kept;
  }

  const baseName = (path) => path.slice(path.lastIndexOf('/') + 1);
  const dosPath = (path) => path.replace(/\//g, '\\');

  function sizeText(bytes) {
    return bytes < 10000 ? bytes + ' bytes' : Math.round(bytes / 1024) + ' KB';
  }

  function dateText(date) {
    const two = (n) => String(n).padStart(2, '0');
    return date.getFullYear() + '-' + two(date.getMonth() + 1) + '-' + two(date.getDate()) + ' ' +
           two(date.getHours()) + ':' + two(date.getMinutes());
  }

  function element(tag, properties = {}, children = []) {
    const e = Object.assign(document.createElement(tag), properties);
    for (const child of children) e.append(child);
    return e;
  }

  function link(text, href, download, title) {
    return element('a', { textContent: text, href, download, title });
  }

  function button(text, title, action) {
    const b = element('button', { type: 'button', textContent: text, title });
    b.addEventListener('click', action);
    return b;
  }

  // A row's actions give way to a question or a name field while asked.
  // The row is marked meanwhile, so that a list made again as the PC
  // writes files keeps it, and a name half typed is not lost.
  function ask(cell, parts) {
    const tr = cell.closest('tr');
    const before = [...cell.childNodes];
    cell.replaceChildren(...parts);
    if (tr) tr.dataset.asking = 'yes';
    return () => {
      if (tr) delete tr.dataset.asking;
      cell.replaceChildren(...before);
    };
  }

  function deleteAction(file, cell) {
    return () => {
      const back = ask(cell, [
        element('span', { textContent: 'Delete ' + baseName(file.path) + '? ' }),
        button('Delete', 'Delete it from drive C:', () => {
          back();
          answer(files().remove(file.path));
        }),
        button('Keep', 'Do not delete it', () => back()),
      ]);
    };
  }

  function renameAction(file, cell) {
    return () => {
      const field = element('input', { type: 'text', value: baseName(file.path), size: 12, maxLength: 12,
                                        spellcheck: false, ariaLabel: 'New name' });
      const done = () => {
        const to = field.value.trim();
        back();
        answer(files().rename(file.path, to));
      };
      field.addEventListener('keydown', (e) => {
        if (e.key === 'Enter') done();
        if (e.key === 'Escape') back();
      });
      const back = ask(cell, [field, button('Rename', 'Give it this name', done),
                              button('Cancel', 'Keep its name', () => back())]);
      field.focus();
      field.select();
    };
  }

  // What the PC's desk answered, said, and the list shown again.
  function answer(result) {
    tell(result.text, result.ok);
    refresh();
    return result;
  }

  async function row(file) {
    const kept = await linksOf(file);
    const actions = element('td', { className: 'actions' });
    actions.append(button('Rename', 'Give it another 8.3 name', renameAction(file, actions)),
                   button('Delete', 'Delete it from drive C:', deleteAction(file, actions)));
    const name = baseName(file.path);
    const downloads = element('td', {}, [link('Download', kept.url, name, 'The file as it is on C:')]);
    if (kept.png) {
      downloads.append(' ', link('PNG', kept.png, name + '.png', 'Its dots as a PNG picture'));
    } else if (kept.pngError) {
      downloads.append(element('span', { className: 'damaged', textContent: ' no picture',
                                         title: kept.pngError }));
    }
    const tr = element('tr', {}, [
      element('td', { className: 'name', textContent: dosPath(file.path) }),
      element('td', { className: 'size', textContent: sizeText(file.size) }),
      element('td', { className: 'date', textContent: dateText(file.modified) }),
      downloads, actions,
    ]);
    tr.dataset.path = file.path;
    return tr;
  }

  // Lists the drive again; rows are made one after another, and a list
  // asked for while one is being made waits for it and follows.
  let listing = null;
  let again = false;
  async function refresh() {
    if (!files()) return;
    if (listing) {
      again = true;
      return listing;
    }
    listing = (async () => {
      do {
        again = false;
        const all = files().list();
        const present = new Set(all.map((f) => f.path));
        for (const path of [...links.keys()]) if (!present.has(path)) forget(path);
        const asked = new Map([...table.querySelectorAll('tr[data-asking]')].map((tr) => [tr.dataset.path, tr]));
        const rows = [];
        for (const file of all) {
          if (asked.has(file.path)) {
            rows.push(asked.get(file.path));
            continue;
          }
          try {
            rows.push(await row(file));
          } catch (e) {
            // Gone or unreadable meanwhile: the change that did it lists the drive again.
          }
        }
        if (rows.length === 0) {
          rows.push(element('tr', {}, [element('td', { colSpan: 5, className: 'empty',
                                                       textContent: 'Drive C: has no files.' })]));
        }
        table.replaceChildren(...rows);
        panel.dataset.count = String(all.length);
      } while (again);
    })();
    try {
      await listing;
    } finally {
      listing = null;
    }
  }

  // The PC's screen as a PNG, made when the link is used.
  screenLink.addEventListener('click', async (e) => {
    if (screenLink.dataset.made === 'yes') {
      screenLink.dataset.made = '';
      return;
    }
    e.preventDefault();
    if (!ready()) return tell('The PC is not running.', false);
    const made = files().screenPicture(aspect.checked);
    if (!made.picture) return tell('No picture of the screen: ' + made.error, false);
    if (screenLink.href.startsWith('blob:')) URL.revokeObjectURL(screenLink.href);
    screenLink.href = URL.createObjectURL(await pngOf(made.picture));
    screenLink.dataset.made = 'yes';
    screenLink.click();
  });
  aspect.addEventListener('change', refresh);

  // What the desk said of a file brought in, and the list shown again.
  function broughtIn(result) {
    tell(result.text, result.ok);
    refresh();
    return result;
  }

  // Files one at a time: a picture waits for its dialog to close.
  async function take(list) {
    if (!ready()) return tell('The PC is not running: reload the page to bring files in.', false);
    batch = [];
    try {
      for (const file of list) {
        if (file.size > files().maxBytes()) {
          tell(file.name + ' was not brought in: it is larger than ' + files().maxBytes() / 1048576 +
               ' MB, more than a drive of the PC takes.', false);
          continue;
        }
        try {
          const result = files().bringIn(file.name, new Uint8Array(await file.arrayBuffer()));
          if (result.outcome === 'picture') await pictureDialog(file);
          else broughtIn(result);
        } catch (e) {
          tell(file.name + ' was not brought in: ' + e.message, false);
        }
      }
    } finally {
      batch = null;
    }
  }

  picker.addEventListener('change', async () => {
    await take([...picker.files]);
    picker.value = '';
  });

  // Files dropped anywhere on the page.
  let dragDepth = 0;
  const carriesFiles = (e) => e.dataTransfer && [...e.dataTransfer.types].includes('Files');
  addEventListener('dragenter', (e) => {
    if (!carriesFiles(e)) return;
    e.preventDefault();
    if (dragDepth++ === 0) document.body.classList.add('dropping');
  });
  addEventListener('dragleave', () => {
    if (dragDepth > 0 && --dragDepth === 0) document.body.classList.remove('dropping');
  });
  addEventListener('dragover', (e) => {
    if (!carriesFiles(e)) return;
    e.preventDefault();
    e.dataTransfer.dropEffect = 'copy';
  });
  addEventListener('drop', (e) => {
    if (!carriesFiles(e)) return;
    e.preventDefault();
    dragDepth = 0;
    document.body.classList.remove('dropping');
    panel.open = true;
    take([...e.dataTransfer.files]);
  });

  // The picture dialog: how a PNG or JPEG becomes the dots of a page, with
  // the dots shown before the page file is kept.
  const form = dialog.querySelector('form');
  const preview = dialog.querySelector('canvas');
  const problem = document.getElementById('picture-problem');
  const keep = document.getElementById('picture-keep');

  // The browser's decoder, as the file holds it: no colour management,
  // alpha not multiplied in (the converter lays the pixel over the paper).
  async function decode(file) {
    const bitmap = await createImageBitmap(file, { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    bitmap.close();
    return { width: canvas.width, height: canvas.height, rgba: new Uint8Array(data.buffer) };
  }

  function chosen() {
    const f = new FormData(form);
    const how = f.get('how');
    return {
      threshold: how === 'threshold' ? Number(f.get('threshold')) : undefined,
      dither: how === 'threshold' ? 'none' : how,
      fit: f.get('large') === 'fit',
      crop: f.get('large') === 'crop',
      aspect: f.get('aspect') === 'on',
    };
  }

  function showPreview(picture) {
    preview.width = picture.width;
    preview.height = picture.height;
    preview.getContext('2d').putImageData(new ImageData(picture.pixels, picture.width, picture.height), 0, 0);
  }

  function pictureDialog(file) {
    return new Promise((resolve) => {
      let decoded = null;
      let made = null;
      const update = () => {
        form.elements.threshold.disabled = chosen().dither !== 'none';
        if (!decoded) return;
        try {
          made = files().picturePreview(decoded.rgba, decoded.width, decoded.height, chosen());
        } catch (e) {
          made = { error: e.message };
        }
        problem.textContent = made.error ? 'This makes no page: ' + made.error : '';
        keep.disabled = !made.picture;
        if (made.picture) showPreview(made.picture);
        else preview.getContext('2d').clearRect(0, 0, preview.width, preview.height);
      };
      const close = (kept) => {
        form.removeEventListener('input', update);
        dialog.close();
        if (kept && made && made.picture) {
          try {
            broughtIn(files().bringInPicture(file.name, decoded.rgba, decoded.width, decoded.height, chosen()));
          } catch (e) {
            tell(file.name + ' was not brought in: ' + e.message, false);
          }
        } else {
          tell(file.name + ' was not brought in.', false);
        }
        resolve();
      };
      form.addEventListener('input', update);
      keep.onclick = (e) => { e.preventDefault(); close(true); };
      document.getElementById('picture-cancel').onclick = (e) => { e.preventDefault(); close(false); };
      dialog.oncancel = (e) => { e.preventDefault(); close(false); };
      document.getElementById('picture-name').textContent = file.name;
      problem.textContent = 'Reading the picture…';
      keep.disabled = true;
      dialog.showModal();
      decode(file).then((d) => {
        decoded = d;
        // A picture larger than the page is shrunk to fit unless the user
        // says otherwise.
        form.elements.large.value = 'fit';
        update();
      }, (e) => {
        problem.textContent = 'The browser cannot read ' + file.name + ' as a picture (' + e.message + ').';
      });
    });
  }

  // The list follows the drive: when the desk comes, after each save of
  // what the PC wrote to the browser's storage, and when it is opened.
  const heard = window.Module.onDrive;
  window.Module.onDrive = (state) => {
    heard(state);
    if (state === 'saved' || state === 'memory') refresh();
  };
  // Heard while the PC's program is running: the list is made once the
  // page has its turn.
  window.Module.onFiles = (running) => {
    panel.dataset.running = running ? 'yes' : 'no';
    setTimeout(refresh, 0);
  };
  panel.addEventListener('toggle', () => { if (panel.open) refresh(); });

})();
