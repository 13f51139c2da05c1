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
    // The page: modules the build bundles into one classic script
    // (web/bundle.mjs), so each is checked as the module it is written as.
    files: ['web/page/page.js', 'web/page/js/*.js'],
    languageOptions: {sourceType: 'module', globals: globals.browser},
  },
  {
    // What emscripten's loader reads: Module, which it finds only as a var
    // on the global object, for others to use.
    files: ['web/page/module-settings.js'],
    languageOptions: {sourceType: 'script', globals: globals.browser},
    rules: {
      'no-unused-vars': ['error', {varsIgnorePattern: '^Module$'}],
      'no-var': 'off',
    },
  },
  {
    files: ['web/page/sw.js'],
    languageOptions: {sourceType: 'script', globals: globals.serviceworker},
  },
  {
    // The web tests run under Node; the functions the browser tests hand to
    // page.evaluate() run in the page, hence the browser's names too.
    files: ['web/tests/**/*.mjs'],
    languageOptions: {sourceType: 'module', globals: {...globals.node, ...globals.browser, FomiruPage: 'readonly'}},
  },
  {
    files: ['tools/eslint/*.mjs', 'web/*.mjs'],
    languageOptions: {sourceType: 'module', globals: globals.node},
  },
];
