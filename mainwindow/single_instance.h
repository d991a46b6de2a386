// One copy of the program per login: a second copy hands over to the first and ends.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <functional>
#include <memory>

namespace zarv {

class SingleInstance {
public:
    // The lock file and the socket are `key` + ".lock" and `key` in `folder`.
    explicit SingleInstance(const QString& key, const QString& folder = runtimeFolder());
    ~SingleInstance();

    // The user's runtime folder of this login (XDG_RUNTIME_DIR), else the temporary
    // folder, so that a copy in one login never answers a copy started in another.
    static QString runtimeFolder();

    // True when this is the only copy. Otherwise asks the running copy to come to the
    // front and returns false.
    bool claim();
    // Called in the running copy when another copy was started.
    void onActivationRequest(std::function<void()> handler) { handler_ = std::move(handler); }

private:
    QString socketPath_;
    QLockFile lock_;
    std::unique_ptr<QLocalServer> server_;
    std::function<void()> handler_;
};

}  // namespace zarv
