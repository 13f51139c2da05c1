// SPDX-License-Identifier: MIT
// Pixels of what a browser drew, for the tests that look at the page as a
// pupil sees it: a page's screenshot, or a PDF the browser printed, turned
// into rows of RGB by Poppler's pdftoppm. A PNG is decoded here with
// Node's zlib, so no image library is needed.
import {execFile} from 'node:child_process';
import {mkdtemp, readdir, readFile, rm, writeFile} from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import {promisify} from 'node:util';
import {inflateSync} from 'node:zlib';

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

  // The smallest box holding every pixel near a colour, or null.
  extent(colour, tolerance = 8) {
    let [left, top, right, bottom] = [Infinity, Infinity, -1, -1];
    for (let y = 0; y < this.height; ++y) {
      for (let x = 0; x < this.width; ++x) {
        if (near(this.at(x, y), colour, tolerance)) {
          left = Math.min(left, x);
          right = Math.max(right, x);
          top = Math.min(top, y);
          bottom = Math.max(bottom, y);
        }
      }
    }
    return right < 0 ? null : {left, top, width: right + 1 - left, height: bottom + 1 - top};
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

// The page's viewport as it is painted now, one CSS pixel a pixel, in any
// engine: its screenshot decoded here, so no browser has to decode it.
export async function screenshot(page) {
  return fromPng(Buffer.from(await page.screenshot()));
}

// A PNG as the engines write their screenshots: 8 bits a channel, grey or
// RGB, with or without alpha, not interlaced; its rows unfiltered as the
// format says.
export function fromPng(bytes) {
  if (bytes.readUInt32BE(0) !== 0x89504e47) {
    throw new Error('not a PNG');
  }
  let width = 0;
  let height = 0;
  let channels = 0;
  const data = [];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const [depth, colour, , , interlace] = body.subarray(8, 13);
      channels = {0: 1, 2: 3, 4: 2, 6: 4}[colour];
      if (depth !== 8 || !channels || interlace !== 0) {
        throw new Error(`a PNG of depth ${depth}, colour type ${colour}, interlace ${interlace}`);
      }
    } else if (type === 'IDAT') {
      data.push(body);
    } else if (type === 'IEND') {
      break;
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? rows[y * stride + x - channels] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      let predicted = 0;
      if (filter === 1) {
        predicted = a;
      } else if (filter === 2) {
        predicted = b;
      } else if (filter === 3) {
        predicted = (a + b) >> 1;
      } else if (filter === 4) {
        const p = a + b - c;
        const [pa, pb, pc] = [Math.abs(p - a), Math.abs(p - b), Math.abs(p - c)];
        predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      } else if (filter !== 0) {
        throw new Error(`PNG filter ${filter}`);
      }
      rows[y * stride + x] = (line[x] + predicted) & 0xff;
    }
  }
  const rgba = Buffer.alloc(width * height * 4);
  for (let p = 0; p < width * height; ++p) {
    const pixel = rows.subarray(p * channels, (p + 1) * channels);
    const [r, g, b] = channels >= 3 ? pixel : [pixel[0], pixel[0], pixel[0]];
    rgba.set([r, g, b, channels === 4 ? pixel[3] : channels === 2 ? pixel[1] : 255], p * 4);
  }
  return new Picture(width, height, rgba);
}

// Every page of a PDF at `dpi`, as pictures.
export async function pdfPages(pdf, dpi = 50) {
  const folder = await mkdtemp(path.join(os.tmpdir(), 'fomiru-pdf-'));
  try {
    await writeFile(path.join(folder, 'print.pdf'), pdf);
    await run(
        'pdftoppm', ['-r', String(dpi), path.join(folder, 'print.pdf'), path.join(folder, 'page')], {timeout: 60000});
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
