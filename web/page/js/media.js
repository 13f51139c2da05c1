// SPDX-License-Identifier: MIT
// The board beyond the screen it was laid out for: a narrow touch screen, and
// the printed page.
import {kContract} from './contract.js';

// The client area's size as designed, in CSS pixels.
const kDesign = kContract.design;

// A touch screen, known by its touch points: an iPad reports them with a
// trackpad or a keyboard case attached too, when its pointer is fine and
// hovers like a desktop's. A coarse pointer among the device's pointers
// says the same where the touch points are not told.
function touchScreen() {
  return navigator.maxTouchPoints > 0 || window.matchMedia('(any-pointer: coarse)').matches;
}

// The screen's width across, as it is held now, in CSS pixels. Which way it
// is held is the screen's own orientation, never the viewport's shape: an
// on-screen keyboard leaves a viewport wider than high on an upright
// screen. Other systems give the screen's size as turned, iOS as held
// upright however it is turned: turned to landscape, its longer side is
// across.
function screenAcross() {
  const type = screen.orientation?.type;
  const landscape = type                     ? type.startsWith('landscape') :
      typeof window.orientation === 'number' ? Math.abs(window.orientation) === 90 :
                                               window.matchMedia('(orientation: landscape)').matches;
  return landscape ? Math.max(screen.width, screen.height) : screen.width;
}

// Whether the board is laid out at the design width for the browser to fit
// to the screen.
let fitted = false;

// A touch screen narrower than the design (an iPad in portrait) gets the
// board laid out at the design width, and the browser fits that to the
// screen: the resize rule never runs narrower than the design there, where
// "終了" would come over the product. A screen turned to be wide enough
// keeps the device's width and the resize rule; so does a desktop window
// however narrow, for it stands on a wider screen (and a desktop browser
// takes no viewport meta tag anyway). Decided again on every change of the
// viewport or of the screen's orientation. The device's width comes with
// no initial scale: one written after the load is taken by Chromium as a
// zoom to keep, and a turn to landscape then ends zoomed in past the
// board's right edge (1.033); without one the browser fits the board's
// width, which is then the device's.
export function fitNarrowTouchScreen() {
  const meta = document.querySelector('meta[name="viewport"]');
  if (!meta) {
    return;
  }
  fitted = touchScreen() && screenAcross() < kDesign.width;
  const content = fitted ? `width=${kDesign.width}` : 'width=device-width';
  if (meta.content !== content) {
    meta.content = content;
  }
}

// The viewport the board is laid out for, in CSS pixels. Fitted, it is the
// layout viewport the meta tag made (the root's client box): the window's
// inner size grows with a board wider than it, as a mobile browser zooms
// out to show it whole, and would keep the board as wide as it last was
// (turned to landscape and back, 1080 px on a screen fitted for 837). A
// desktop browser, on a touch screen too, takes no viewport meta tag: its
// root's client box is then not the design width, and the board follows
// the window's inner size as everywhere else.
export function boardViewport() {
  const root = document.documentElement;
  if (fitted && root.clientWidth === kDesign.width) {
    return {width: root.clientWidth, height: root.clientHeight};
  }
  return {width: window.innerWidth, height: window.innerHeight};
}

// Printed, the board is made small enough for the printed page's box (one
// landscape A4 page inside its margins), whatever size the screen gave it,
// an element the resize rule put past the client area included; never
// larger than it is. Measured only when printing starts, so that no resize
// waits for a layout.
const kPrintArea = kContract.print;
export function fitPrint() {
  const form = document.getElementById('Form1');
  const width = Math.max(form.offsetWidth, form.scrollWidth);
  const height = Math.max(form.offsetHeight, form.scrollHeight);
  if (width > 0 && height > 0) {
    form.style.setProperty('--print-scale', String(Math.min(1, kPrintArea.width / width, kPrintArea.height / height)));
  }
}
