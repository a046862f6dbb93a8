/*
 * Construction only; PopUpClip supplies the behaviour, with a BorderText3 as `_in`.
 */
#include "ui/DMigi.h"

DMigi::DMigi() = default;
