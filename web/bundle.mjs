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

async function main() {
  const {values} = parseArgs({options: {page: {type: 'string'}, contract: {type: 'string'}, out: {type: 'string'}}});
  if (!values.page || !values.contract || !values.out) {
    throw new Error('usage: node bundle.mjs --page DIR --contract page-contract.json --out page.js');
  }
  const contract = JSON.parse(fs.readFileSync(values.contract, 'utf8'));
  const {code, map} = await bundlePage({contract, page: path.resolve(values.page)});
  fs.writeFileSync(values.out, code);
  fs.writeFileSync(values.out + '.map', map);
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  main().catch((error) => {
    console.error(`bundle.mjs: ${error.message}`);
    process.exit(1);
  });
}
