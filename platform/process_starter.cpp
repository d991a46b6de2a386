#include "platform/process_starter.h"

#include <QProcess>

namespace zarv {

bool QtProcessStarter::start(const std::string& program, const std::string& workingFolder) {
    // The program is given as a path, never through a shell; its window is the new
    // process's own, placed and focused as the window manager allows.
    QProcess process;
    process.setProgram(QString::fromStdString(program));
    process.setWorkingDirectory(QString::fromStdString(workingFolder));
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached();
}

}  // namespace zarv
