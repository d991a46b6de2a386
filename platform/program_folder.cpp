#include "platform/program_folder.h"

#include <QCoreApplication>

#include "core/text.h"

namespace zarv {

std::string programFolderPath() {
    return withTrailingSeparator(QCoreApplication::applicationDirPath().toStdString());
}

}  // namespace zarv
