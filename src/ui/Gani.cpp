/*
 * Construction only; PopUpClip supplies the behaviour, with a BorderText as `_in`.
 */
#include "ui/Gani.h"

Gani::Gani() = default;
