#include "ui/DMigi.h"

DMigi::DMigi() : PopUpClip("DMigi") {}
