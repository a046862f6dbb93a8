/*
 * Construction only; PopUpClip supplies the behaviour, with a BorderText5 as `_in`.
 */
#include "ui/Ishiani.h"

Ishiani::Ishiani() = default;
