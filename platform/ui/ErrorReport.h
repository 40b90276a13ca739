#pragma once

// Turning a failure into the text the user sees: framework texts with a file name in them,
// and the message for an exception that reached the framework.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>

class CException;

namespace ui {

// A path as texts show it (in the code page, as every text of the model).
std::string DisplayPath(const std::filesystem::path& path);
// The framework or program string with argument where its first "%s" stands.
std::string TextWithArgument(uint32_t stringId, const std::string& argument);

// What the exception means to the user: a file error with its file, "Unexpected file
// format." for a damaged archive, and so on. Empty for CUserException (already reported).
std::string ExceptionMessage(const CException& exception);

// Shows the message of the exception caught last (call it inside a catch block): the
// framework's exceptions by ExceptionMessage, others with what they say. Nothing for
// CUserException. The caller still deletes a caught CException.
void ReportCaughtException(std::exception_ptr caught);

}  // namespace ui
