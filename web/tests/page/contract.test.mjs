// SPDX-License-Identifier: MIT
// The page's side of its contract with the module (pageCheck.mjs), on the
// page's sources as they are; and the contract the C++ side prints, against
// the copy kept in the repository so that a change to it shows in review.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {describe, it} from 'node:test';
import {fileURLToPath} from 'node:url';

import {checkPage, kContractFile, readContract} from './pageCheck.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const kKept = path.resolve(here, '../../page-contract.json');

describe('the page and the module', () => {
  it('agree on every value they hand each other', async () => {
    assert.deepEqual(await checkPage(), []);
  });

  it('the printed contract is the one kept in the repository', () => {
    assert.deepEqual(
        readContract(), JSON.parse(fs.readFileSync(kKept, 'utf8')),
        `the C++ side now prints another contract: review the change, then copy ${kContractFile} to ${kKept}`);
  });
});
