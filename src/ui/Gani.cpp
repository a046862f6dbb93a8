#include "ui/Gani.h"

Gani::Gani() : PopUpClip("Gani") {}
