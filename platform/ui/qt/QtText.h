#pragma once

// The Qt edge of the system's texts. Texts of the model are bytes of the Windows Latin code page
// (platform/text/CodePage.h) and paths are the file system's own bytes; Qt speaks UTF-16. Edits
// show line breaks as "\n" while the model may hold "\r\n": the positions inside an edit's text are
// mapped between the two forms.
#include <string>

#include <QString>

namespace ui {

QString ToQString(const std::string& text);
// Characters that the code page cannot hold become "?".
std::string TextFromQString(const QString& text);

QString PathToQString(const std::string& path);
std::string PathFromQString(const QString& path);

// A label's text without its mnemonic marks: "&&" shows "&", a single "&" is dropped.
QString WithoutMnemonics(const QString& text);

// A model text as a multi-line edit shows it ("\r\n" becomes "\n").
QString EditTextToQString(const std::string& modelText);
// An edit's text in the model's form: "\r\n" line breaks when the model's text used them.
std::string EditTextFromQString(const QString& text, bool crlf);
// Positions: the model's byte offset for an offset into the shown text, and back.
int ModelOffsetOf(const std::string& modelText, int shownOffset);
int ShownOffsetOf(const std::string& modelText, int modelOffset);

}  // namespace ui
