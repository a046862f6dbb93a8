/*
 * Construction only; PopUpClip supplies the behaviour, with a plain Clip as `_in`.
 */
#include "ui/ItemAni.h"

ItemAni::ItemAni() = default;
