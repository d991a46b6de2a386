#include "platform/shell_opener.h"

#include <QDesktopServices>
#include <QUrl>

namespace zarv {

bool QtShellOpener::open(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    // Only web pages and mail addresses: nothing that could start a program.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "https" && scheme != "http" && scheme != "mailto"))
        return false;
    return QDesktopServices::openUrl(url);
}

}  // namespace zarv
