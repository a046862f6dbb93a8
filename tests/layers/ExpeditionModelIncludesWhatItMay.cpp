// What the expedition's rules may use builds: the check above fails for the include alone.
#include "expedition/model/Expedition.h"
#include "expedition/model/ExpeditionSave.h"
#include "platform/store/Store.h"
#include "state/SaveKeys.h"
