#include "ui/Ishiani.h"

Ishiani::Ishiani() : PopUpClip("Ishiani") {}
