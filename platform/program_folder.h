#pragma once

#include <string>

namespace zarv {

// The folder of the program's executable with one trailing separator. The program is
// portable: everything it reads and writes lives there.
std::string programFolderPath();

}  // namespace zarv
