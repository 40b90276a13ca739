#pragma once

// Texts for file errors and the line re-formatter.
#include <cstdint>
#include <string>

class CFileException;

// The English text for the exception's cause, without a full stop; empty for a cause
// outside the known range (and for no exception at all).
std::string FileExceptionText(const CFileException* exception);
std::string FileExceptionText(const CFileException& exception);

// Rewrites text line by line: each line becomes prefix + line + suffix + lineEnd, where a
// line break is CR, LF, CR LF or LF CR. A last line without a break gets only the prefix.
// Returns the number of line breaks plus one (1 for an empty text, which stays empty).
int32_t FormatLines(std::string& text, const std::string& lineEnd, const std::string& prefix,
                    const std::string& suffix);
