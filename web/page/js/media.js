// SPDX-License-Identifier: MIT
// The board beyond the screen it was laid out for: a narrow touch screen, and
// the printed page.
import {kContract} from './contract.js';

// The client area's size as designed, in CSS pixels.
const kDesign = kContract.design;

// A touch screen narrower than the design (an iPad in portrait) gets the
// board laid out at the design width, and the browser fits that to the
// screen: the resize rule never runs narrower than the design there, where
// "終了" would come over the product. A screen turned to be wide enough,
// and every desktop browser, keep the device's width and the resize rule.
export function fitNarrowTouchScreen() {
  const meta = document.querySelector('meta[name="viewport"]');
  if (!meta || !window.matchMedia('(hover: none) and (pointer: coarse)').matches) {
    return;
  }
  const portrait = window.matchMedia('(orientation: portrait)').matches;
  const across = portrait ? Math.min(screen.width, screen.height) : Math.max(screen.width, screen.height);
  const content = across < kDesign.width ? `width=${kDesign.width}` : 'width=device-width, initial-scale=1';
  if (meta.content !== content) {
    meta.content = content;
  }
}

// Printed, the board fills the printed page's box (one landscape A4 page
// inside its margins) in one direction, its proportions kept, whatever size
// the screen gave it, an element the resize rule put past the client area
// included: made larger as well as smaller, so that a worksheet laid out on
// a narrow screen prints as large as one laid out at the design size.
// Measured only when printing starts, so that no resize waits for a layout.
const kPrintArea = kContract.print;
export function fitPrint() {
  const form = document.getElementById('Form1');
  const width = Math.max(form.offsetWidth, form.scrollWidth);
  const height = Math.max(form.offsetHeight, form.scrollHeight);
  if (width > 0 && height > 0) {
    form.style.setProperty('--print-scale', String(Math.min(kPrintArea.width / width, kPrintArea.height / height)));
  }
}
