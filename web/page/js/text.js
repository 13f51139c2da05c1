// SPDX-License-Identifier: MIT
// A text into the module and back with its length, every UTF-16 unit
// kept: UTF-8, and a lone surrogate (which a script may put in a field) as
// the three bytes of its code unit, which no valid character has, so the
// entry rules refuse it and it comes back as it went. Unlike emscripten's
// own conversion nothing stops at U+0000 and no lone surrogate swallows
// the character after it.
export function textBytes(text) {
  const bytes = new Uint8Array(text.length * 3);
  let n = 0;
  for (let i = 0; i < text.length; ++i) {
    let u = text.charCodeAt(i);
    if (u < 0x80) {
      bytes[n++] = u;
      continue;
    }
    if (u >= 0xd800 && u < 0xdc00 && i + 1 < text.length) {
      const low = text.charCodeAt(i + 1);
      if (low >= 0xdc00 && low < 0xe000) {
        u = 0x10000 + ((u - 0xd800) << 10) + (low - 0xdc00);
        ++i;
        bytes[n++] = 0xf0 | (u >> 18);
        bytes[n++] = 0x80 | ((u >> 12) & 63);
        bytes[n++] = 0x80 | ((u >> 6) & 63);
        bytes[n++] = 0x80 | (u & 63);
        continue;
      }
    }
    if (u < 0x800) {
      bytes[n++] = 0xc0 | (u >> 6);
    } else {
      bytes[n++] = 0xe0 | (u >> 12);
      bytes[n++] = 0x80 | ((u >> 6) & 63);
    }
    bytes[n++] = 0x80 | (u & 63);
  }
  return bytes.subarray(0, n);
}

export function textOf(heap, at, length) {
  let text = '';
  const end = at + length;
  while (at < end) {
    const b = heap[at++];
    let u;
    if (b < 0x80) {
      u = b;
    } else if (b < 0xe0) {
      u = ((b & 31) << 6) | (heap[at++] & 63);
    } else if (b < 0xf0) {
      u = ((b & 15) << 12) | ((heap[at++] & 63) << 6) | (heap[at++] & 63);
    } else {
      u = ((b & 7) << 18) | ((heap[at++] & 63) << 12) | ((heap[at++] & 63) << 6) | (heap[at++] & 63);
      text += String.fromCharCode(0xd800 + ((u - 0x10000) >> 10), 0xdc00 + ((u - 0x10000) & 0x3ff));
      continue;
    }
    text += String.fromCharCode(u);
  }
  return text;
}
