// SPDX-License-Identifier: MIT
// The page's list of printouts. Every printout that LPT1 finishes comes
// from the program (host/web/printouts.cpp) as the runs of dots of its
// sheets; here each sheet is drawn as the printer's native renderers draw
// it (round dots of the pin's size, 1/72 in, in an ink that is not quite
// black, one coat per strike), at 300 dots an inch like the native PNG
// sheets, and the sheets become one PDF made by pdf-lib: each an image at
// true size on a letter page of 612 x 792 points, the same placement as
// the native PDF. PNG sheets come from the canvas's own PNG encoder, on
// request. Nothing goes to the browser's print dialog but by the Print
// button.
'use strict';

(() => {
  const UNITS_PER_INCH = 2160;
  const SHEET_UNITS = { width: UNITS_PER_INCH * 17 / 2, height: UNITS_PER_INCH * 11 };
  const PAGE_POINTS = { width: 612, height: 792 };
  const SHEET_DPI = 300;
  const VIEW_DPI = 100;
  const THUMB_DPI = 10;
  const DOT_RADIUS = UNITS_PER_INCH / 72 / 2;
  const INK = 'rgba(0, 0, 0, 0.78)';
  const MODELS = {
    ibm: 'IBM graphics printer',
    'epson-960': 'Epson, 960 dots a line',
    'epson-1920': 'Epson, 1920 dots a line',
    'gemini-10x': 'Gemini 10X',
  };

  const section = document.getElementById('printouts');
  const list = document.createElement('ol');
  list.id = 'printout-list';
  section.append(Object.assign(document.createElement('h2'), { textContent: 'Printouts' }), list);

  const say = (text) => window.Module.onSay && window.Module.onSay(text);
  const nextTurn = () => new Promise((resolve) => setTimeout(resolve, 0));
  const pixels = (units, dpi) => Math.round((units * dpi) / UNITS_PER_INCH);

  // The ink of `sheet` on `context` (cleared first), `dpi` dots an inch.
  // A run of dots is the stroke of a line with round ends, the shape the
  // native renderers stroke; all runs of a strike are filled at once, so
  // that dots that overlap within a strike are one coat of ink.
  function drawInk(context, sheet, dpi) {
    const scale = dpi / UNITS_PER_INCH;
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.clearRect(0, 0, context.canvas.width, context.canvas.height);
    context.setTransform(scale, 0, 0, scale, 0, 0);
    context.fillStyle = INK;
    const r = DOT_RADIUS;
    let run = 0;
    for (const end of sheet.strikeEnds) {
      context.beginPath();
      for (; run < end; ++run) {
        const x0 = sheet.runs[3 * run];
        const x1 = sheet.runs[3 * run + 1];
        const y = sheet.runs[3 * run + 2];
        context.moveTo(x1, y - r);
        context.arc(x1, y, r, -Math.PI / 2, Math.PI / 2);
        context.lineTo(x0, y + r);
        context.arc(x0, y, r, Math.PI / 2, (3 * Math.PI) / 2);
        context.closePath();
      }
      context.fill('nonzero');
    }
    context.setTransform(1, 0, 0, 1, 0, 0);
  }

  function paperUnder(context) {
    context.globalCompositeOperation = 'destination-over';
    context.fillStyle = '#fff';
    context.fillRect(0, 0, context.canvas.width, context.canvas.height);
    context.globalCompositeOperation = 'source-over';
  }

  function sheetCanvas(dpi, options) {
    const canvas = new OffscreenCanvas(pixels(SHEET_UNITS.width, dpi), pixels(SHEET_UNITS.height, dpi));
    return canvas.getContext('2d', options);
  }

  // One canvas at the sheets' resolution serves every PDF and PNG: 33 MB.
  let full = null;
  const fullSheet = () => (full = full || sheetCanvas(SHEET_DPI, { willReadFrequently: true }));

  // The sheet as 8-bit grey, white paper, one byte a pixel, as the native
  // PNG sheets are.
  function greyPixels(sheet) {
    const context = fullSheet();
    drawInk(context, sheet, SHEET_DPI);
    const rgba = context.getImageData(0, 0, context.canvas.width, context.canvas.height).data;
    const grey = new Uint8Array(rgba.length / 4);
    for (let i = 0; i < grey.length; ++i) grey[i] = 255 - rgba[4 * i + 3];
    return grey;
  }

  async function sheetPng(sheet) {
    const context = fullSheet();
    drawInk(context, sheet, SHEET_DPI);
    paperUnder(context);
    return context.canvas.convertToBlob({ type: 'image/png' });
  }

  // The printout as a PDF, one sheet a turn so that the PC runs on between.
  async function makePdf(printout) {
    const { PDFDocument, pushGraphicsState, popGraphicsState, concatTransformationMatrix, drawObject } = PDFLib;
    const doc = await PDFDocument.create();
    doc.setTitle(printout.title);
    doc.setCreator('Vellomatic');
    const width = pixels(SHEET_UNITS.width, SHEET_DPI);
    const height = pixels(SHEET_UNITS.height, SHEET_DPI);
    for (const sheet of printout.sheets) {
      await nextTurn();
      const image = doc.context.register(doc.context.flateStream(greyPixels(sheet), {
        Type: 'XObject', Subtype: 'Image', Width: width, Height: height,
        ColorSpace: 'DeviceGray', BitsPerComponent: 8,
      }));
      const page = doc.addPage([PAGE_POINTS.width, PAGE_POINTS.height]);
      const name = page.node.newXObject('Sheet', image);
      page.pushOperators(pushGraphicsState(),
                         concatTransformationMatrix(PAGE_POINTS.width, 0, 0, PAGE_POINTS.height, 0, 0),
                         drawObject(name), popGraphicsState());
    }
    return new Blob([await doc.save()], { type: 'application/pdf' });
  }

  function link(text, blob, file) {
    const a = document.createElement('a');
    a.textContent = text;
    a.download = file;
    a.href = URL.createObjectURL(blob);
    return a;
  }

  function button(text, title, act, name) {
    const b = document.createElement('button');
    b.type = 'button';
    if (name) b.dataset.act = name;
    b.textContent = text;
    b.title = title;
    b.addEventListener('click', act);
    return b;
  }

  function viewCanvas(sheet, dpi) {
    const ratio = window.devicePixelRatio || 1;
    const canvas = document.createElement('canvas');
    canvas.width = pixels(SHEET_UNITS.width, dpi * ratio);
    canvas.height = pixels(SHEET_UNITS.height, dpi * ratio);
    canvas.style.width = canvas.width / ratio + 'px';
    const context = canvas.getContext('2d');
    drawInk(context, sheet, dpi * ratio);
    paperUnder(context);
    return canvas;
  }

  // The view in the page: the sheets one under the other in a dialog.
  const view = document.createElement('dialog');
  view.id = 'printout-view';
  document.body.append(view);
  function showPrintout(printout) {
    const heading = Object.assign(document.createElement('h2'), { textContent: printout.title });
    const close = button('Close', 'Close the view (Esc)', () => view.close());
    const sheets = document.createElement('div');
    sheets.className = 'sheets';
    for (const sheet of printout.sheets) sheets.append(viewCanvas(sheet, VIEW_DPI));
    view.replaceChildren(heading, close, sheets);
    view.showModal();
  }

  // The browser's print dialog, on the Print button only: the sheets as
  // pictures of 8.5 x 11 in, one a page (printouts.css hides the rest).
  const printArea = document.createElement('div');
  printArea.id = 'print-sheets';
  document.body.append(printArea);
  addEventListener('afterprint', () => {
    for (const img of printArea.querySelectorAll('img')) URL.revokeObjectURL(img.src);
    printArea.replaceChildren();
  });
  async function printPrintout(printout) {
    const images = [];
    for (const sheet of printout.sheets) {
      const img = new Image();
      img.src = URL.createObjectURL(await sheetPng(sheet));
      images.push(img);
    }
    await Promise.all(images.map((img) => img.decode()));
    printArea.replaceChildren(...images);
    window.print();
  }

  async function pngLinks(printout, place) {
    place.replaceChildren('making PNG sheets…');
    const links = [];
    for (const sheet of printout.sheets) {
      await nextTurn();
      const file = `printout-${printout.number}-sheet-${sheet.number}.png`;
      links.push(link('sheet ' + sheet.number, await sheetPng(sheet), file));
    }
    place.replaceChildren('PNG: ', ...links);
    printout.urls.push(...links.map((a) => a.href));
  }

  function remove(printout, item) {
    for (const url of printout.urls) URL.revokeObjectURL(url);
    item.remove();
    if (!list.firstChild) section.hidden = true;
  }

  function sheetCount(n) {
    return n === 1 ? '1 sheet' : n + ' sheets';
  }

  function listItem(printout) {
    const item = document.createElement('li');
    item.className = 'printout';
    item.dataset.number = printout.number;
    item.dataset.sheets = printout.sheets.map((sheet) => sheet.number).join(' ');
    item.dataset.state = 'making';
    const thumb = viewCanvas(printout.sheets[0], THUMB_DPI);
    thumb.className = 'thumb';
    thumb.title = 'View';
    thumb.addEventListener('click', () => showPrintout(printout));
    const about = document.createElement('div');
    about.className = 'about';
    about.append(Object.assign(document.createElement('strong'), { textContent: printout.title }),
                 document.createElement('br'),
                 `${sheetCount(printout.sheets.length)} · ${MODELS[printout.model] || printout.model} · ` +
                 printout.time.toLocaleTimeString());
    const pdf = document.createElement('span');
    pdf.className = 'pdf';
    pdf.textContent = 'making the PDF…';
    const png = document.createElement('span');
    png.className = 'png';
    png.append(button('PNG sheets', 'Make the sheets as PNG pictures to download',
                      () => pngLinks(printout, png), 'png'));
    const actions = document.createElement('div');
    actions.className = 'actions';
    actions.append(pdf, png,
                   button('View', 'The sheets in the page', () => showPrintout(printout), 'view'),
                   button('Print', "The browser's print dialog", () => printPrintout(printout), 'print'),
                   button('Remove', 'Take it off the list', () => remove(printout, item), 'remove'));
    item.append(thumb, about, actions);
    return { item, pdf };
  }

  // Printouts are made one after another, so that one canvas serves all.
  let making = Promise.resolve();
  let count = 0;
  let coming = null;

  function finished(printout) {
    const { item, pdf } = listItem(printout);
    list.prepend(item);
    section.hidden = false;
    making = making.then(async () => {
      try {
        const blob = await makePdf(printout);
        const a = link('PDF', blob, `printout-${printout.number}.pdf`);
        printout.urls.push(a.href);
        pdf.replaceChildren(a);
        // How long the PDF took after the printout ended, for the benchmark.
        item.dataset.pdfMs = Math.round(performance.now() - printout.ended);
        item.dataset.state = 'ready';
        say(`${printout.title} is ready: ${sheetCount(printout.sheets.length)}, in the list of printouts.`);
      } catch (e) {
        pdf.textContent = 'no PDF: ' + (e && e.message ? e.message : e);
        item.dataset.state = 'failed';
      }
    });
  }

  window.Module.printouts = {
    begin(model) {
      coming = { number: ++count, model, sheets: [], urls: [], time: new Date() };
      coming.title = 'Printout ' + coming.number;
    },
    sheet(number, runs, strikeEnds) {
      coming.sheets.push({ number, runs, strikeEnds });
    },
    end() {
      const printout = coming;
      coming = null;
      printout.ended = performance.now();
      finished(printout);
    },
  };
})();
