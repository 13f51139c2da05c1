// SPDX-License-Identifier: MIT
// What emscripten's loader reads before it starts the module: a global of
// this name, so a var of the classic script the page loads (web/bundle.mjs
// puts it after the bundle of the page's modules).
// The module prints nothing the page needs; its errors go to the console.
var Module = {
  print: () => undefined,
  printErr: (text) => console.error(text),
};
