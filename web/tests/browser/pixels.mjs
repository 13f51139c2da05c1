// SPDX-License-Identifier: MIT
// Pixels of what a browser drew, for the tests that look at the page as a
// pupil sees it: a page's screenshot, or a PDF the browser printed, turned
// into rows of RGB by Poppler's pdftoppm. A PNG is decoded by the browser
// itself, in a blank page, so no image library is needed.
import {execFile} from 'node:child_process';
import {mkdtemp, readFile, readdir, rm, writeFile} from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import {promisify} from 'node:util';

const run = promisify(execFile);

export class Picture {
  constructor(width, height, rgba) {
    this.width = width;
    this.height = height;
    this.rgba = rgba;
  }

  at(x, y) {
    const i = (Math.round(y) * this.width + Math.round(x)) * 4;
    return [this.rgba[i], this.rgba[i + 1], this.rgba[i + 2]];
  }

  // The share of the pixels of a box that are near a colour.
  share(box, colour, tolerance = 8) {
    let same = 0;
    let all = 0;
    for (let y = Math.ceil(box.top); y < Math.floor(box.top + box.height); ++y) {
      for (let x = Math.ceil(box.left); x < Math.floor(box.left + box.width); ++x) {
        all += 1;
        same += near(this.at(x, y), colour, tolerance) ? 1 : 0;
      }
    }
    return all === 0 ? 0 : same / all;
  }

  // The darkest grey of a box (a text's ink).
  darkest(box) {
    let darkest = 255;
    for (let y = Math.ceil(box.top); y < Math.floor(box.top + box.height); ++y) {
      for (let x = Math.ceil(box.left); x < Math.floor(box.left + box.width); ++x) {
        const [r, g, b] = this.at(x, y);
        darkest = Math.min(darkest, Math.round(0.299 * r + 0.587 * g + 0.114 * b));
      }
    }
    return darkest;
  }
}

export function near(a, b, tolerance = 8) {
  return a.every((value, i) => Math.abs(value - b[i]) <= tolerance);
}

// The page's viewport as it is painted now, one CSS pixel a pixel.
export async function screenshot(page) {
  const png = await page.screenshot({encoding: 'base64'});
  const decoder = await page.browser().newPage();
  try {
    const {width, height, data} = await decoder.evaluate(async (png) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + png;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.naturalWidth;
      canvas.height = image.naturalHeight;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
      let text = '';
      for (let i = 0; i < pixels.length; i += 0x8000) {
        text += String.fromCharCode(...pixels.subarray(i, i + 0x8000));
      }
      return {width: canvas.width, height: canvas.height, data: btoa(text)};
    }, png);
    return new Picture(width, height, Buffer.from(data, 'base64'));
  } finally {
    await decoder.close();
  }
}

// Every page of a PDF at `dpi`, as pictures.
export async function pdfPages(pdf, dpi = 50) {
  const folder = await mkdtemp(path.join(os.tmpdir(), 'fomiru-pdf-'));
  try {
    await writeFile(path.join(folder, 'print.pdf'), pdf);
    await run('pdftoppm', ['-r', String(dpi), path.join(folder, 'print.pdf'), path.join(folder, 'page')],
              {timeout: 60000});
    const names = (await readdir(folder)).filter((name) => name.endsWith('.ppm')).sort();
    return Promise.all(names.map(async (name) => fromPpm(await readFile(path.join(folder, name)))));
  } finally {
    await rm(folder, {recursive: true, force: true});
  }
}

// A binary PPM (P6, 8 bits): a header of four fields, then RGB rows.
function fromPpm(bytes) {
  const fields = [];
  let i = 0;
  while (fields.length < 4) {
    while (/\s/.test(String.fromCharCode(bytes[i]))) {
      i += 1;
    }
    let field = '';
    while (!/\s/.test(String.fromCharCode(bytes[i]))) {
      field += String.fromCharCode(bytes[i]);
      i += 1;
    }
    fields.push(field);
  }
  i += 1;
  const [magic, width, height] = [fields[0], Number(fields[1]), Number(fields[2])];
  if (magic !== 'P6' || fields[3] !== '255') {
    throw new Error(`not an 8-bit binary PPM: ${fields.join(' ')}`);
  }
  const rgba = Buffer.alloc(width * height * 4);
  for (let p = 0; p < width * height; ++p) {
    bytes.copy(rgba, p * 4, i + p * 3, i + p * 3 + 3);
    rgba[p * 4 + 3] = 255;
  }
  return new Picture(width, height, rgba);
}
