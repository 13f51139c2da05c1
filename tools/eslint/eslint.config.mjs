// SPDX-License-Identifier: MIT
// ESLint's recommended rules over the project's JavaScript, each file in the
// world it runs in. Layout is clang-format's (.clang-format), not ESLint's.
// scripts/lint.sh runs it from the project's root.
import js from '@eslint/js';
import globals from 'globals';

export default [
  js.configs.recommended,
  {
    linterOptions: {reportUnusedDisableDirectives: 'error'},
    rules: {
      eqeqeq: 'error',
      'no-var': 'error',
      'prefer-const': 'error',
    },
  },
  {
    // The page: a classic script, loaded before the module. Its globals are
    // for others: FomiruPage for the module's glue, and Module, which
    // emscripten's loader finds only as a var on the global object.
    files: ['web/page/page.js'],
    languageOptions: {sourceType: 'script', globals: globals.browser},
    rules: {
      'no-unused-vars': ['error', {varsIgnorePattern: '^(FomiruPage|Module)$'}],
      'no-var': 'off',
    },
  },
  {
    files: ['web/page/sw.js'],
    languageOptions: {sourceType: 'script', globals: globals.serviceworker},
  },
  {
    // The browser tests run under Node; the functions they hand to
    // page.evaluate() run in the page, hence the browser's names too.
    files: ['web/tests/browser/**/*.mjs'],
    languageOptions: {sourceType: 'module', globals: {...globals.node, ...globals.browser, FomiruPage: 'readonly'}},
  },
  {
    files: ['tools/eslint/*.mjs'],
    languageOptions: {sourceType: 'module', globals: globals.node},
  },
];
