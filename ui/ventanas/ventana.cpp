// The common base of the wizard's windows (its meta-object is generated
// from the header).
#include "ui/ventanas/ventana.h"
