#include "mainwindow/single_instance.h"

#include <QDir>
#include <QLocalSocket>

namespace zarv {

SingleInstance::SingleInstance(const QString& key)
    : key_(key), lock_(QDir::temp().filePath(key + QStringLiteral(".lock"))) {
    lock_.setStaleLockTime(0);  // a lock of a copy that died is taken over
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim() {
    if (!lock_.tryLock(0)) {
        QLocalSocket socket;
        socket.connectToServer(key_);
        if (socket.waitForConnected(1000)) {
            socket.write("activate\n");
            socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
        }
        return false;
    }
    QLocalServer::removeServer(key_);  // left over from a copy that died
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] {
        while (QLocalSocket* s = server_->nextPendingConnection()) {
            QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            if (handler_) handler_();
        }
    });
    server_->listen(key_);
    return true;
}

}  // namespace zarv
