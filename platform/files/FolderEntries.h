#pragma once

// Listing a folder that is open by descriptor.
#include <string>
#include <system_error>
#include <vector>

// The names of the entries of the open folder, "." and ".." left out. The folder's own
// descriptor stays where it is (the listing reads through a descriptor of its own). On
// failure error tells why and the list is empty.
std::vector<std::string> FolderEntryNames(int folderFd, std::error_code& error);
