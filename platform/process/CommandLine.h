#pragma once

// Splitting of a Windows-style command line into program and arguments.
#include <string>
#include <vector>

// Splits a command line the way the Windows C run-time builds argv from it:
// - the first token (the program) ends at a blank or tab outside double quotes; quotes
//   only switch quoting on and off there and backslashes are plain characters;
// - in every later token, 2n backslashes before a quote give n backslashes and the quote
//   switches quoting; 2n+1 backslashes before a quote give n backslashes and a literal
//   quote; backslashes before anything else are literal;
// - inside quotes, two quotes in a row give one literal quote and quoting goes on;
// - "" outside quotes is an empty argument.
// Leading blanks are skipped; a line of blanks gives no tokens at all.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);
