// Marks on suspicious rows: what a table from a phone may hold but an editor
// should point out. Marks never stop a save.
#pragma once

#include "platform/StringGrid.h"
#include "providers/ProviderDatabase.h"

#include <QString>

#include <unordered_map>
#include <vector>

// What is suspicious about each marked entry, by sequence number; each text
// says what is wrong, one line per problem.
//  - two or more rows with one MCC-MNC code (naming the other rows' numbers),
//  - PLMN digits that are not decimal (nibbles A-F other than the MNC filler),
//  - MCC 000,
//  - a name still "???".
using RowProblems = std::unordered_map<int, QString>;
RowProblems FindProblems(const TStringGridModel& grid);

// The next marked row after grid row `after` (wrapping round), or 0.
int NextMarkedRow(const TStringGridModel& grid, const RowProblems& problems, int after);

// The lighter marks: entries whose MCC-MNC the providers database does not
// know, by sequence number (UnknownMcc: no country has the MCC, a likely
// typo; UnknownMnc: a country's MCC with an MNC no operator lists, a hint
// only). Apart from the problems above; an empty database marks nothing.
using UnknownCodes = std::unordered_map<int, CodeKnowledge>;
UnknownCodes FindUnknownCodes(const TStringGridModel& grid, const ProviderDatabase& database);
