/*
 * Construction only; the behaviour comes from PopUpClip around a BorderText3 label.
 */
#include "ui/DHidari.h"

DHidari::DHidari() = default;
