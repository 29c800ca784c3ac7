#pragma once
// The start of the program with its working database: prepared
// (startup/inicio.h), opened, checked whole, upgraded, checked for the
// current layout; and its end.
#include "startup/inicio.h"

namespace jub {

// Everything the program does before its first window: PrepararInicio,
// then opening, checking and upgrading the database, NumSupuestoActual = 0.
// True when the program can go on; false when it must end (its messages
// were shown and TerminarPrograma already ran).
bool Main(const OpcionesInicio& opciones);

// The end of the program: closes the connection and releases the lock of
// the session.
void TerminarPrograma();

}  // namespace jub
