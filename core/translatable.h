// Marks a text that a window shows, in code that knows nothing of Qt, for the translation
// tools: lupdate reads ZARV_TRANSLATE_NOOP as it reads QT_TRANSLATE_NOOP (CMakeLists.txt
// tells it so). The program sees the text unchanged; the window that shows it looks up
// the translation (forms::tr).
#pragma once

#define ZARV_TRANSLATE_NOOP(context, text) text
