#include "ui/ItemAni.h"

ItemAni::ItemAni() : PopUpClip("ItemAni") {}
