// SPDX-License-Identifier: MIT
// What the module and the page share, printed by the build from the C++
// side (web/PageTable.cpp, web/PageContract.h): the element kinds and event
// kinds by name, the Enter key, the order of the values the module hands
// over, the element table, the spoken texts, the reading order and the
// design size. Written in by build_site.py in place of the string, which
// keeps this file JavaScript for the formatter and the linter.
export const kContract = '@CONTRACT@';
export const Kind = kContract.kinds;
export const Event = kContract.events;
export const kEnterKey = kContract.enterKey;
