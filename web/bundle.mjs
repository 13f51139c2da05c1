// SPDX-License-Identifier: MIT
// The page's script: page/page.js and the modules it imports, bundled by
// esbuild into the one classic script the page loads (as fast to start as a
// single file), the C++ side's contract written in for FOMIRU_CONTRACT.
// The bundle's exports are the global FomiruPage, what the module calls;
// after it comes page/module-settings.js, the global emscripten's loader
// reads. Minified, with a source map beside it for a developer reading the
// page in a browser's tools.
//
// The site's build runs it (build_site.py):
//   node web/bundle.mjs --page web/page --contract page-contract.json --out page.js
// writes page.js and page.js.map; the page's own checks bundle the sources
// the same way, with faults planted in them (bundlePage).
import * as esbuild from 'esbuild';
import {JSDOM} from 'jsdom';
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {parseArgs} from 'node:util';

export const kPage = path.join(path.dirname(fileURLToPath(import.meta.url)), 'page');

// Chromium's compile hint first, as it must be: every function of the
// script is compiled with it, off the main thread, rather than each on its
// first call, as nearly all of them run while the board is first built.
// Then strict mode, which the modules were written in.
const kBanner = '//# allFunctionsCalledOnLoad\n\'use strict\';';

// The bundle of the page's modules as {code, map}, the code without a
// pointer to its map. `contract` is what FOMIRU_CONTRACT stands for: the
// printed contract (an object), or the name of a global that holds it.
// `edits` rewrites source files on their way into the bundle, by their
// path in the page's folder: {'js/board.js': (text) => text}.
export async function bundlePage({contract, page = kPage, edits = {}, minify = true}) {
  const settings = fs.readFileSync(path.join(page, 'module-settings.js'), 'utf8');
  const editing = {
    name: 'edits',
    setup(build) {
      build.onLoad({filter: /\.js$/}, (args) => {
        const name = path.relative(page, args.path).split(path.sep).join('/');
        if (!(name in edits)) {
          return undefined;
        }
        return {contents: edits[name](fs.readFileSync(args.path, 'utf8')), loader: 'js'};
      });
    },
  };
  const result = await esbuild.build({
    absWorkingDir: page,
    entryPoints: ['page.js'],
    outfile: 'page.js',
    bundle: true,
    format: 'iife',
    globalName: 'FomiruPage',
    define: {FOMIRU_CONTRACT: typeof contract === 'string' ? contract : JSON.stringify(contract)},
    banner: {js: kBanner},
    footer: {js: settings},
    minify,
    sourcemap: 'external',
    charset: 'utf8',
    legalComments: 'none',
    write: false,
    logLevel: 'silent',
    plugins: [editing],
  });
  const text = (suffix) => result.outputFiles.find((file) => file.path.endsWith(suffix)).text;
  return {code: text('.js'), map: text('.js.map')};
}

// A selector for `node` as specific as the page's style sheet needs: it
// outranks every rule of fomiru.css that is not important, as the node's
// own style would, and yields to the important ones as that does.
function selectorOf(node) {
  if (node.id) {
    return '#Form1 #' + node.id.replace(/[^\w-]/g, (c) => '\\' + c);
  }
  return `${selectorOf(node.parentElement)} > :nth-child(${[...node.parentElement.children].indexOf(node) + 1})`;
}

// The board as the page's markup holds it, {html, css}: its elements made
// by the page's own code (makeAll, js/board.js) under jsdom. Their colours
// and layers move from each node into a rule of the style sheet, for the
// page's policy takes no style in its markup.
export async function boardMarkup({contract, page = kPage}) {
  const result = await esbuild.build({
    absWorkingDir: page,
    stdin: {contents: 'import {makeAll} from \'./js/board.js\';\nglobalThis.makeAll = makeAll;\n', resolveDir: page},
    bundle: true,
    format: 'iife',
    define: {FOMIRU_CONTRACT: JSON.stringify(contract)},
    charset: 'utf8',
    write: false,
    logLevel: 'silent',
  });
  const {window} = new JSDOM('<!DOCTYPE html><body><div id="Form1"></div>', {runScripts: 'outside-only'});
  // The event queue's channel, which nothing is posted to while the board
  // is made.
  window.MessageChannel = class {
    port1 = {};
    port2 = {postMessage() {}};
  };
  try {
    window.eval(result.outputFiles[0].text);
    const form = window.document.getElementById('Form1');
    window.makeAll(form);
    const rules = [];
    for (const node of form.querySelectorAll('[style]')) {
      rules.push(`${selectorOf(node)} { ${node.style.cssText} }`);
      node.removeAttribute('style');
    }
    return {html: form.innerHTML, css: rules.join('\n') + '\n'};
  } finally {
    window.close();
  }
}

async function main() {
  const {values} = parseArgs(
      {options: {page: {type: 'string'}, contract: {type: 'string'}, out: {type: 'string'}, markup: {type: 'string'}}});
  if (!values.page || !values.contract || !values.out || !values.markup) {
    throw new Error(
        'usage: node bundle.mjs --page DIR --contract page-contract.json --out page.js --markup board.json');
  }
  const contract = JSON.parse(fs.readFileSync(values.contract, 'utf8'));
  const {code, map} = await bundlePage({contract, page: path.resolve(values.page)});
  fs.writeFileSync(values.out, code);
  fs.writeFileSync(values.out + '.map', map);
  fs.writeFileSync(values.markup, JSON.stringify(await boardMarkup({contract, page: path.resolve(values.page)})));
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  main().catch((error) => {
    console.error(`bundle.mjs: ${error.message}`);
    process.exit(1);
  });
}
