// SPDX-License-Identifier: MIT
// What the module and the page share, as the C++ side printed it
// (web/PageTable.cpp names its members; web/page-contract.json is its
// current form), written in by the bundler for FOMIRU_CONTRACT
// (web/bundle.mjs).
/* global FOMIRU_CONTRACT */
export const kContract = FOMIRU_CONTRACT;
export const Kind = kContract.kinds;
export const Event = kContract.events;
export const kEnterKey = kContract.enterKey;
