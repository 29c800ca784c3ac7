#pragma once
// The program speaks Spanish (Spain) everywhere: numbers and dates of the
// standard widgets, and the texts of Qt's own dialogs and buttons (Yes/No,
// OK/Cancel, the file and print dialogs), from Qt's Spanish translations.
class QCoreApplication;

namespace jub {

// Sets the Spanish (Spain) locale as the default and installs Qt's Spanish
// translations on the application. False when the translations could not
// be found (the dialogs then keep Qt's own English texts).
bool HablarEspanol(QCoreApplication& app);

}  // namespace jub
