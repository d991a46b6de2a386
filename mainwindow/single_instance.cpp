#include "mainwindow/single_instance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>

namespace zarv {

SingleInstance::SingleInstance(const QString& key, const QString& folder)
    // A name with a folder is used as the socket's path as it stands.
    : socketPath_(QDir(folder).filePath(key)),
      lock_(QDir(folder).filePath(key + QStringLiteral(".lock"))) {
    lock_.setStaleLockTime(0);  // a lock of a copy that died is taken over
}

QString SingleInstance::runtimeFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime;
    return QDir::tempPath();
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim() {
    if (!lock_.tryLock(0)) {
        QLocalSocket socket;
        socket.connectToServer(socketPath_);
        if (socket.waitForConnected(1000)) {
            socket.write("activate\n");
            socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
        }
        return false;
    }
    QLocalServer::removeServer(socketPath_);  // left over from a copy that died
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] {
        while (QLocalSocket* s = server_->nextPendingConnection()) {
            QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            if (handler_) handler_();
        }
    });
    server_->listen(socketPath_);
    return true;
}

}  // namespace zarv
