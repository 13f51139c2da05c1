// SPDX-License-Identifier: MIT
// What the module and the page share, printed by the build from the C++
// side (web/PageTable.cpp, web/PageContract.h; its current form is
// web/page-contract.json): the element kinds and event kinds by name, the
// Enter key, the order of the values the module hands over, the element
// table, the spoken texts, the reading order, the design size and the
// printed page. The bundler writes it in for FOMIRU_CONTRACT
// (web/bundle.mjs).
/* global FOMIRU_CONTRACT */
export const kContract = FOMIRU_CONTRACT;
export const Kind = kContract.kinds;
export const Event = kContract.events;
export const kEnterKey = kContract.enterKey;
