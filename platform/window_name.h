// A top-level window's title, written straight to the X server.
#pragma once

class QString;
class QWidget;

namespace zarv {

// Writes `name` as the title of `window`: the name window managers read now and the
// older one, a request each, sent together, without the toolkit's conversions and its
// second request. The toolkit's own idea of the title is left as it was. Returns false
// where this cannot be done (not X11, no native window yet, a name the older property
// cannot hold as Latin-1 text): the caller sets the title through the toolkit then.
bool writeWindowName(const QWidget& window, const QString& name);

}  // namespace zarv
