#include "ui/DHidari.h"

DHidari::DHidari() : PopUpClip("DHidari") {}
