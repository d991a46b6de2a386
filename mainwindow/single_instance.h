// One copy of the program per user: a second copy hands over to the first and ends.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <functional>
#include <memory>

namespace zarv {

class SingleInstance {
public:
    explicit SingleInstance(const QString& key);
    ~SingleInstance();

    // True when this is the only copy. Otherwise asks the running copy to come to the
    // front and returns false.
    bool claim();
    // Called in the running copy when another copy was started.
    void onActivationRequest(std::function<void()> handler) { handler_ = std::move(handler); }

private:
    QString key_;
    QLockFile lock_;
    std::unique_ptr<QLocalServer> server_;
    std::function<void()> handler_;
};

}  // namespace zarv
