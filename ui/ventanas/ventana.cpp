// The common base of the wizard's windows (its meta-object is built here).
#include "ui/ventanas/ventana.h"
