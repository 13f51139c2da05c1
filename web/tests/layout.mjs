// SPDX-License-Identifier: MIT
// Where every element must be, by the tests' own layout tables
// (testsupport/LayoutTables, printed as JSON by the layout_tables tool of
// the web build), for a viewport in CSS pixels: what the browser tests and
// the page's checks under Node hold the page to.
import {execFileSync} from 'node:child_process';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
export const buildWeb = path.resolve(process.env.FOMIRU_BUILD_WEB || path.join(here, '../../build-web'));
const layoutTool =
    path.resolve(process.env.FOMIRU_LAYOUT_TABLES || path.join(buildWeb, 'testsupport/tools/layout_tables.js'));
export const kTwipsPerPixel = 15;
// The window's frame, in twips, as the desktop window has it: the page's
// viewport is the client area inside it.
export const kFrameWidth = 240;
export const kFrameHeight = 570;

// The tables at an outer size in twips: {boxes, lines, minimum}.
function printed(width, height) {
  const output = execFileSync(
      'node', ['--no-experimental-fetch', layoutTool, String(width), String(height)],
      {encoding: 'utf8', timeout: 20000});
  return JSON.parse(output);
}

// The tables at a viewport (the client area): {boxes, lines}, in twips, and
// the window's least outer size.
export function tables(viewport) {
  return printed(viewport.width * kTwipsPerPixel + kFrameWidth, viewport.height * kTwipsPerPixel + kFrameHeight);
}

let minimum = null;

// The least client area in CSS pixels, below which the board keeps it and
// the page scrolls: the whole pixels that hold the tables' least outer size
// less the frame.
export function minimumClient() {
  minimum ??= printed(12795, 7995).minimum;
  return {
    width: Math.ceil((minimum.width - kFrameWidth) / kTwipsPerPixel),
    height: Math.ceil((minimum.height - kFrameHeight) / kTwipsPerPixel),
  };
}

// The board's size in CSS pixels at a viewport: the viewport, or at least
// the minimum client area.
export function boardSize(viewport) {
  const least = minimumClient();
  return {width: Math.max(viewport.width, least.width), height: Math.max(viewport.height, least.height)};
}

// What differs between the elements as found and the tables, each naming
// the element and the value: `found` is {name: {left, top, width, height,
// font (CSS pixels), x1, y1, x2, y2, lineWidth}}, positions in CSS pixels
// from the element's container. A box sized to its text, or whose font is
// set smaller to fit it, is not held to the table's size or font.
export function layoutDifferences(found, expected) {
  const wrong = [];
  const near = (value, table, what) => {
    if (!(Math.abs(value - table) <= 1)) {
      wrong.push(`${what}: ${value}, the layout tables say ${table}`);
    }
  };
  for (const box of expected.boxes) {
    const at = found[box.name];
    if (!at) {
      wrong.push(`${box.name} is not on the page`);
      continue;
    }
    near(at.left, Math.round(box.left / kTwipsPerPixel), `${box.name} left`);
    near(at.top, Math.round(box.top / kTwipsPerPixel), `${box.name} top`);
    if (!box.sizedToText) {
      near(at.width, Math.round(box.width / kTwipsPerPixel), `${box.name} width`);
      near(at.height, Math.round(box.height / kTwipsPerPixel), `${box.name} height`);
    }
    // Points to CSS pixels: 96 pixels to the inch, 72 points.
    if (box.font > 0 && !box.shrinksToFit && !(Math.abs(at.font - (box.font * 4) / 3) < 0.05)) {
      wrong.push(`${box.name} font: ${at.font} px, the layout tables say ${box.font} pt`);
    }
  }
  for (const line of expected.lines) {
    const at = found[line.name];
    if (!at) {
      wrong.push(`${line.name} is not on the page`);
      continue;
    }
    for (const end of ['x1', 'y1', 'x2', 'y2']) {
      near(at[end], line[end] / kTwipsPerPixel, `${line.name} ${end}`);
    }
    if (at.lineWidth !== line.width) {
      wrong.push(`${line.name} lineWidth: ${at.lineWidth}, the layout tables say ${line.width}`);
    }
  }
  return wrong;
}
