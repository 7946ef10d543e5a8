#pragma once
// DOS file names on a Linux file system. The game names its files as the original did ("Info\Audio.cfg",
// "Texture\Tex05.raw"); here a backslash separates folders and every part of the name matches case-insensitively,
// relative to the data folder (by default the folder of the executable).

#include <cstdio>
#include <string>

namespace host {

// Opens a data file with a C stdio mode ("rb", "rt", "wb", ...; the text flag is dropped). Returns nullptr when the
// file cannot be opened, as fopen does.
std::FILE* openDataFile(const char* name, const char* mode);

// The path a DOS name resolves to: the existing file when one matches, else the name with slashes under the folder.
std::string resolveDataPath(const char* name);

const std::string& dataFolder();
void setDataFolder(const std::string& folder);

// The folder holding the running executable ("." when it cannot be found).
std::string executableFolder();

// Turns a C stdio mode with DOS text flags into one Linux accepts ("rt" -> "r", "at+" -> "a+").
std::string posixMode(const char* mode);

}  // namespace host
