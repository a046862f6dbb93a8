// What the expedition's rules may use builds: the check above fails for the include alone.
#include "expedition/model/Expedition.h"
#include "platform/store/Store.h"
#include "state/ExpeditionSave.h"
#include "state/SaveKeys.h"
