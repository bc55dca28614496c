#pragma once

// The Qt back end's translations of the layer's own texts and of the program's messages.

namespace vcl::qt {

/// Installs the translation for the desktop's language (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, as
/// QLocale::system() reads them), from the copies built into the program; English when there is
/// none for it. Needs the application object; a second call does nothing.
void installTranslations();

} // namespace vcl::qt
